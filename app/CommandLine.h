#pragma once
// CommandLine: the game executable's options, read strictly: an unknown option, a missing value or a
// malformed number is refused with one line naming it (exit status 2).
#include <optional>
#include <string>
#include <vector>

namespace sb::app {

struct CommandLine {
    bool headless = false;
    bool help = false;
    long frames = -1;  // -1: run until quit
    int width = 540;
    int height = 960;
    std::string dataDir;  // empty: the user's data folder
    unsigned long long seed = 1;
    int level = 0;  // 0: the saved level
    std::string screenshot;
    std::vector<std::string> presses;  // "T:ACTION", in the order given
    bool stats = false;                // print frame figures at exit

    // Reads argv; on an error returns nothing and sets `error` to the line to print.
    static std::optional<CommandLine> Parse(int argc, char** argv, std::string& error);
    // The text of --help.
    static const char* Usage();
};

}  // namespace sb::app
