#pragma once
// Const: the string constants the game's classes share (settings keys, tags, name prefixes, scene names,
// animation parameters, analytics prefixes) and the game's two random helpers.
#include <array>
#include <string>

#include "game/core/VehicleId.h"

namespace eng {
class Random;
}

namespace sb {

class Const {
public:
    // Settings keys.
    inline static const std::string CurrentVehicle = "CurrentVehicle";
    inline static const std::string Topographic = "Topographic";
    inline static const std::string OldTopographic = "OldTopographic";
    inline static const std::string OldVehicle = "OldVehicle";
    inline static const std::string NewVehicle = "NewVehicle";
    inline static const std::string Level = "Level";
    inline static const std::string CurrentLv = "CurrentLv";
    inline static const std::string CountWin = "CountWin";
    inline static const std::string Coin = "Coin";
    inline static const std::string PlayerWin = "PlayerWin";
    inline static const std::string Bot1Win = "Bot1Win";
    inline static const std::string Bot2Win = "Bot2Win";
    inline static const std::string Bot3Win = "Bot3Win";
    inline static const std::string SetMussic = "SetMussic";
    inline static const std::string SetSfx = "SetSfx";
    // Upgrade level keys by VehicleId: "Veh" followed by id + 1.
    inline static const std::array<std::string, VehicleId::Count> DataUpdates = {
        "Veh1", "Veh2", "Veh3", "Veh4", "Veh5", "Veh6", "Veh7", "Veh8", "Veh9", "Veh10"};
    inline static const std::string IdFactory = "IdFactory";
    inline static const std::string IdFactoryBuild = "IdFactoryBuild";
    inline static const std::string IdMap = "IdMap";
    inline static const std::string MoneyPlayer = "MoneyPlayer";
    inline static const std::string MoneyMap = "MoneyMap";
    inline static const std::string MoneyFactory = "MoneyFactory";

    // Tags of track objects.
    inline static const std::string Player = "Player";
    inline static const std::string None = "None";
    inline static const std::string Untagged = "Untagged";
    inline static const std::string Win2 = "win2";
    inline static const std::string Win = "Win";
    inline static const std::string LockRotation = "LockRotation";
    inline static const std::string LockRotationY = "LockRotationY";
    inline static const std::string CheckBalloon = "CheckBalloon";
    inline static const std::string balloon = "balloon";
    inline static const std::string Lake = "Lake";
    inline static const std::string line = "line";
    inline static const std::string lineHuman = "lineHuman";
    inline static const std::string train = "train";
    inline static const std::string WayPoint = "WayPoint";
    inline static const std::string Respawn = "Respawn";
    inline static const std::string checkHuman = "checkHuman";
    inline static const std::string Rock = "Rock";
    inline static const std::string wall = "wall";
    inline static const std::string WallHelicopter = "WallHelicopter";

    // Object-name prefixes: section zones, landing lines, waypoint markers.
    inline static const std::string L = "L";
    inline static const std::string P = "P";
    inline static const std::string W = "W";

    // Animation parameters.
    inline static const std::string status = "status";
    inline static const std::string Check = "Check";

    // Scene names.
    inline static const std::string Playing = "Playing";
    inline static const std::string MiniGame = "MiniGame";

    // Delayed-call names.
    inline static const std::string MoveToNextPoint = "MoveToNextPoint";

    // Analytics event-name prefixes; a number (or a vehicle tag and a number) follows.
    inline static const std::string WIN_LEVEL_ = "WIN_LEVEL_";
    inline static const std::string LOSE_LEVEL_ = "LOSE_LEVEL_";
    inline static const std::string START_LEVEL_ = "START_LEVEL_";
    inline static const std::string PLAY_LEVEL_ = "PLAY_LEVEL_";
    inline static const std::string BUILD_FACTORY = "BUILD_FACTORY_";
    inline static const std::string UPDGRADE_VEHICLE = "UPDGRADE_VEHICLE_";
    inline static const std::string WATCHADS_NEXTLV = "WATCHADS_NEXTLV_";
    inline static const std::string BTN_TRYAGAIN = "BTN_TRYAGAIN_";

    // Vehicle labels of VehicleId 0..5; the last character is the id.
    inline static const std::array<std::string, 6> pathString = {"Human 0",       "Car 1",  "Helicopter 2",
                                                                 "Paragliding 3", "Cano 4", "Armored car 5"};

    // Uniform float in [start, finish], both ends included.
    static float RandomInt(float start, float finish);
    // Uniform integer in [start, finish), upper end excluded; start when finish <= start.
    static int RandomInt2(int start, int finish);

    // The random source both helpers draw from. The game points it at the engine's Random on start-up
    // (not owned; pass nullptr before that Random goes away). Without one, a source seeded with 1 is used.
    static void SetRandom(eng::Random* random);
    static eng::Random& GetRandomSource();
};

}  // namespace sb
