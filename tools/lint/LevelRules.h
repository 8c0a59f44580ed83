#pragma once
// LevelRules: what a level needs, beyond a file the game can read, for every racer to finish it: its
// sections against its buttons' vehicles and the speed table (each section passable, a way off the water,
// rocks with the drilling machine, every offered vehicle worth taking, nothing needed on a button the first
// level hides) and the layouts the racers cannot get through (docs/levels.md says why for each). Used by
// the lint on every level and by the level generator on every level it draws.
#include <functional>
#include <string>
#include <vector>

namespace sb {

class LevelFile;
struct ButtonLevel;
struct Infor;

class LevelRules {
public:
    // Base speed of a VehicleId on a topography.
    using SpeedOf = std::function<int(int vehicle, int topography)>;

    // The speed table's lookup by VehicleId, as the game indexes it; the table must outlive the result.
    static SpeedOf Speeds(const Infor& table);

    // Problems of `level` raced with `buttons` (element `index` of Data/levels.json), one line each,
    // "file: element: what is wrong"; empty when the level is raceable.
    static std::vector<std::string> Check(const LevelFile& level, const ButtonLevel& buttons, int index,
                                          const SpeedOf& speed);
    // Only the layout rules, which need no buttons.
    static std::vector<std::string> CheckLayout(const LevelFile& level);
};

}  // namespace sb
