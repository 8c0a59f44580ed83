#pragma once
// InforPlayer: the speed table and the level list, parsed from their JSON resources when the component
// awakes. The tables are owned by the component and live as long as it does; readers take references.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/VehicleId.h"
#include "game/vehicles/ButtonLevel.h"
#include "game/vehicles/Infor.h"
#include "game/vehicles/ListLevel.h"

namespace eng {
class Resources;
}

namespace sb {

class InforPlayer : public eng::Component {
public:
    // The instance that awoke last; cleared when it goes.
    inline static InforPlayer* Instance = nullptr;

    // Resource paths (relative to the resources folder) of the speed table and the level list.
    std::string PlayerJson = "Data/player.json";
    std::string LevelJson = "Data/levels.json";
    Infor MyInforPlayer;
    ListLevel listLevels;

    ~InforPlayer() override;

    // Sets Instance, then loads both resources through the engine's Resources.
    void Awake() override;
    void OnDestroy() override;

    // Loads both tables from the resource files. On any content error both tables stay empty, the error
    // is logged and kept in Error(); returns whether loading succeeded.
    bool LoadFromResources(const eng::Resources& resources);
    // The same from texts already read (the file names are PlayerJson and LevelJson).
    bool LoadFromText(const std::string& playerText, const std::string& levelText);
    bool IsLoaded() const { return loaded_; }
    // The content error that stopped loading, naming the file and the element; empty when loaded.
    const std::string& Error() const { return error_; }

    // Speed arrays by vehicle, indexed by topography id.
    const std::vector<Path_Speed_Player>& HumanPlayer() const { return MyInforPlayer.human.humanInfors; }
    const std::vector<Path_Speed_Player>& CarPlayer() const { return MyInforPlayer.car.carInfors; }
    const std::vector<Path_Speed_Player>& Helicopter() const {
        return MyInforPlayer.helicopter.helicopterInfors;
    }
    const std::vector<Path_Speed_Player>& Paragliding() const {
        return MyInforPlayer.Paragliding.ParaglidingInfors;
    }
    const std::vector<Path_Speed_Player>& Cano() const { return MyInforPlayer.Cano.CanoInfors; }
    const std::vector<Path_Speed_Player>& Armored_car() const {
        return MyInforPlayer.Armored_car.Armored_carInfors;
    }
    const std::vector<Path_Speed_Player>& Bicycle() const { return MyInforPlayer.Bicycle.BicycleInfors; }
    const std::vector<Path_Speed_Player>& SnowMobile() const {
        return MyInforPlayer.SnowMobile.SnowMobileInfors;
    }
    const std::vector<Path_Speed_Player>& Kayak() const { return MyInforPlayer.Kayak.KayakInfors; }
    const std::vector<Path_Speed_Player>& Drilling() const { return MyInforPlayer.Drilling.DrillingInfors; }
    // The array of a VehicleId (the ten above in id order); an empty array for an id outside 0..9.
    const std::vector<Path_Speed_Player>& Speeds(int vehicleId) const;
    // The level list; element n - 1 is template level n.
    const std::vector<ButtonLevel>& LevelPlayer() const { return listLevels.buttonLevel; }

    // Parsers, usable without a component. fileName only names the file in the error message. On a
    // content error they return none and set *error to "<fileName>: <element>: <what is wrong>".
    static std::optional<Infor> ParseSpeedTable(const std::string& text, const std::string& fileName,
                                                std::string* error);
    static std::optional<ListLevel> ParseLevelList(const std::string& text, const std::string& fileName,
                                                   std::string* error);

private:
    bool Fail(std::string error);

    bool loaded_ = false;
    std::string error_;
};

}  // namespace sb
