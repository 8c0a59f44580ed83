#pragma once
// Pref: the game's saved progress. Every read and write of the settings store goes through these static
// accessors; a key that was never written reads as its default.
#include <string>

#include "engine/store/SettingsTransaction.h"

namespace eng {
class SettingsStore;
}

namespace sb {

class Pref {
public:
    // Opens (or creates) "settings.db" in dataFolder and uses it from now on; also tells PathSave the data
    // folder. Opening again closes the previous store first.
    static void Open(const std::string& dataFolder);
    // Closes the store. Later accessors use a store in memory until the next Open.
    static void Close();
    // The store in use. Before Open it is a store in memory (reported once in the log). Owned by Pref.
    static eng::SettingsStore& Store();
    static bool IsOpen();
    // Commits the writes held since the last flush (the game holds a frame's writes until its end), and
    // retries the file while progress is kept in memory.
    static void Flush();
    // False while the saved progress cannot be written and this run's progress is kept in memory.
    static bool CanSave();
    // How many times this run's progress had to be kept in memory (the notice shows once for each).
    static int SaveRefusals();
    // True once for each such time: the UI tells the player (SaveNotice).
    static bool TakeSaveNotice();
    // While one lives, the writes through Pref are saved together when it ends: after a kill the store
    // holds all of them or none. For keys that move in step (both level counters; a plot's last payment
    // and its completion). Must end before Pref::Open or Close.
    class Transaction {
    public:
        Transaction() : group_(Store()) {}

    private:
        eng::SettingsTransaction group_;
    };

    // "Level": the template level, 1-based.
    static int GetLevel();
    static void SetLevel(int level);
    // "CurrentLv": the display level.
    static int GetCurrentLevel();
    static void SetCurrentLevel(int level);
    // "CurrentVehicle": the label of the player's vehicle.
    static std::string GetVehiclePref();
    static void SetVehiclePref(const std::string& vehicle);
    // "NewVehicle" / "OldVehicle": VehicleIds of the current and the previous vehicle.
    static int GetNewVehicle();
    static void SetNewVehicle(int newVehicle);
    static int GetOldVehicle();
    static void SetOldVehicle(int old);
    // "Topographic" / "OldTopographic": the player's topography and the previous one.
    static int GetTopographicPref();
    static void SetTopographicPref(int idPath);
    static int GetOldTopographicPref();
    static void SetOldTopographicPref(int idPath);

    // "CountWin": racers through the finish in this race. SetCountWin() adds 1, SetCountWin(x) sets x.
    static int GetCountWin();
    static void SetCountWin();
    static void SetCountWin(int x);
    // Places by racer index: 0 "PlayerWin", 1..3 "Bot1Win".."Bot3Win". Other indexes write nothing / read 0.
    static int GetWin(int index);
    static void SetWin(int pos, int index);
    // Clears the four places (not "CountWin").
    static void Reset();

    // "Coin". SetCoin(coin) sets; SetCoin(coin, index) adds coin (index is not used), unclamped.
    static int GetCoin();
    static void SetCoin(int coin);
    static void SetCoin(int coin, int index);

    // "SetMussic" / "SetSfx": 1 on, 0 off.
    static int GetMussic();
    static void Fn_SetMussic(int status);
    static int GetSfx();
    static void Fn_SetSfx(int status);

    // "Veh1".."Veh10": upgrade level of VehicleId id (0..9). SetVehUpdate adds 1 and reports the new level
    // to analytics. An id outside 0..9 is logged; it reads 0 and writes nothing.
    static int GetVehUpdate(int id);
    static void SetVehUpdate(int id);

    // Mini-game keys.
    static int GetIdMapGame();
    static void SetIdMapGame(int id);
    static int GetIdFactoryGame();
    static void SetIdFactoryGame(int id);
    static int GetIdFactoryBuildGame();
    static void SetIdFactoryBuildGame(int id);
    static int GetMoneyPlayer();
    static void SetMoneyPlayer(int Money);
    static int GetMoneyMapStart();
    static void SetMoneyMapStart(int Money);
    // Adds a race reward to "MoneyMap".
    static void SetDolad(int dolad);
    static int GetMoneyFactory();
    static void SetMoneyFactory(int Money);

    // "START_LEVEL_" + lv: 1 once the start of display level lv has been reported.
    static int GetStartLv(int lv);
    static void SetStartLv(int lv);

    // Race start: vehicle "Human 0" (id 0), topography 0 (the old one saved). Returns GetSfx().
    static int StartGame();
    // Saves the current topography as the old one and path as the current one; returns path.
    static int SetWayPointParading(int path);
    static void SetVehicel(int oldVehicle, int idPlayer, const std::string& player);
    // Uniform integer in [x1, x2), from the game's random source.
    static int GetRandom(int x1, int x2);

private:
    static int GetInt(const std::string& key, int def);
    static void SetInt(const std::string& key, int value);
    // The place key of a racer index, or nullptr when the index is not 0..3.
    static const std::string* WinKey(int index);
};

}  // namespace sb
