// switchback-lint: checks a resources folder and prints each problem as "file: element: what is wrong".
// Exit code 0 when the content is clean, 1 when there is a problem, 2 for a bad command line.
#include <cstdio>
#include <string>

#include "engine/app/Log.h"
#include "tools/lint/ContentLint.h"

namespace {
void Usage(std::FILE* out) {
    std::fputs(
        "usage: switchback-lint [RESOURCES_DIR]\n"
        "  checks the speed table, the level list, every level file, the factory map and the services\n"
        "  config of RESOURCES_DIR (default: resources) and prints one line per problem\n",
        out);
}
}  // namespace

int main(int argc, char** argv) {
    std::string dir = "resources";
    if (argc > 2) {
        Usage(stderr);
        return 2;
    }
    if (argc == 2) {
        std::string a = argv[1];
        if (a == "--help" || a == "-h") {
            Usage(stdout);
            return 0;
        }
        if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "switchback-lint: unknown option %s\n", a.c_str());
            Usage(stderr);
            return 2;
        }
        dir = a;
    }
    eng::Log::SetEcho(false);  // the game's own log lines would repeat the problems
    const auto problems = sb::ContentLint::Check(dir);
    for (const auto& p : problems) std::printf("%s\n", p.c_str());
    if (problems.empty()) {
        std::printf("%s: no problems\n", dir.c_str());
        return 0;
    }
    std::fflush(stdout);
    std::fprintf(stderr, "switchback-lint: %zu problem%s in %s\n", problems.size(),
                 problems.size() == 1 ? "" : "s", dir.c_str());
    return 1;
}
