#pragma once
// SimScript: a scripted player for the simulator: vehicle button presses at given times after the race
// start or on entering sections of given topographies. Format (docs/sim.md), one step a line, '#' starts
// a comment:
//   at 4.5 press 2          button 2, 4.5 s after the race start
//   on lake press Cano 4    the button giving "Cano 4", each time the player enters a lake section
//   on 6 press 1            topographies by name or id
#include <string>
#include <vector>

namespace sb::sim {

struct ScriptStep {
    enum class Kind { At, On };
    Kind kind = Kind::At;
    double at = 0;        // At: seconds after the race start
    int topography = -1;  // On: the topography entered
    int button = 0;       // 1..3, or 0 when given by label
    std::string label;    // the vehicle label, when given by label
    int line = 0;         // line in the file, for messages
};

class SimScript {
public:
    std::string path;
    std::vector<ScriptStep> steps;  // in file order

    // Reads and parses the file; throws SimError naming the file (and line) when it is missing or malformed.
    static SimScript Load(const std::string& path);
    static SimScript Parse(const std::string& text, const std::string& path);
};

}  // namespace sb::sim
