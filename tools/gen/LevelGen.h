#pragma once
// LevelGen: draws random levels that the lint accepts: a level file (docs/levels.md) and its buttons, using
// every section kind, obstacle and option of the format across its range, in every order the rules allow
// (water after water, a wall after a chasm, a ramp after any ground), each level with buttons that make it
// raceable by the lint's rules (LevelRules). The same seed gives the same levels.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/Random.h"
#include "game/vehicles/ButtonLevel.h"
#include "tools/lint/LevelRules.h"

namespace sb {

class LevelGen {
public:
    struct Level {
        nlohmann::json file;  // the level file's content
        ButtonLevel buttons;  // its element of the level list
    };

    LevelGen(uint64_t seed, LevelRules::SpeedOf speed);
    // Level n (from 1): drawn until the format and LevelRules accept it.
    Level Make(int n);
    // How often each kind, obstacle and option was drawn in the levels made so far, by name.
    const std::map<std::string, int>& drawn() const { return drawn_; }

    // The vehicle label of a VehicleId, as the level list spells it.
    static std::string Label(int vehicle);

private:
    std::vector<int> DrawVehicles();
    // One try at level n with these vehicles; false when it cannot be placed (the caller draws again).
    bool TryLevel(int n, const std::vector<int>& vehicles, Level& out);
    bool Allowed(int topography, const std::vector<int>& vehicles) const;
    nlohmann::json Section(int topography, const std::vector<int>& vehicles, float& height, float minLength);
    float Length(int topography);
    void Count(const std::string& what, int n = 1) { pending_[what] += n; }

    eng::Random random_;
    LevelRules::SpeedOf speed_;
    std::map<std::string, int> drawn_;
    std::map<std::string, int> pending_;
    int drawnSections_ = 0;  // sections drawn for the level being made  // counts of the level being drawn,
                             // kept once it is accepted
};

}  // namespace sb
