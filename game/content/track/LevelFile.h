#pragma once
// LevelFile: a level's track as read from resources/Level/Level N.json (format: docs/levels.md), parsed
// and checked. Every content error is a std::runtime_error whose message names the file and the element,
// e.g. "Level/Level 3.json: sections[4].topography: 15 is not a terrain id (0..13)".
#include <array>
#include <string>
#include <vector>

#include "game/content/track/LevelSection.h"

namespace eng {
class Resources;
}

namespace sb {

class LevelFile {
public:
    static constexpr int kLanes = 4;
    static constexpr int kMaxFlyPaths = 4;

    std::string source;  // "Level/Level 3.json", used in every message
    int number = 0;      // N of "Level N"; 0 when parsed from text alone
    std::string name;
    std::array<float, kLanes> lanes{-4.0f, 4.0f, -12.0f, 12.0f};  // x of each racer's lane; 0 = player
    float waypointStep = 10.0f;
    float runout = 30.0f;  // track past the finish line
    std::vector<LevelSection> sections;

    // Parses and checks a level's JSON text; `source` names it in messages. Throws the first problem.
    static LevelFile Parse(const std::string& text, const std::string& source);
    // The same, noting every problem of the file in `problems` instead of throwing (the lint prints them
    // all); returns what could be read.
    static LevelFile Parse(const std::string& text, const std::string& source,
                           std::vector<std::string>& problems);
    // Reads "Level/Level <n>.json" from the resources folder and parses it.
    static LevelFile Load(const eng::Resources& resources, int n);
    // "Level/Level <n>.json".
    static std::string FileOf(int n);
    // The shortest section the format allows for a topography (a lake or a ramp needs room to play out).
    static double MinLength(int t);
    // True when the level file of n exists in the resources folder.
    static bool Exists(const eng::Resources& resources, int n);

    // Where section i starts along z, and the finish line (the end of the last section).
    float SectionStart(int i) const;
    float FinishZ() const;
    // Index of the ramp among the level's ramps (0-based), or -1 when section i is no ramp.
    int FlySlotOf(int i) const;

private:
    static void ParseInto(LevelFile& level, const std::string& text, std::vector<std::string>& problems);
};

}  // namespace sb
