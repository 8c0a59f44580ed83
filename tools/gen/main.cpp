// switchback-gen: writes a resources folder of random levels that the lint accepts, for racing them with
// switchback-sim and checking them with switchback-lint (both take the folder with their resources option).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/Log.h"
#include "tools/gen/GenSet.h"

namespace {

const char* kUsage =
    "usage: switchback-gen --seed S --count N --resources DIR [--from SOURCE]\n"
    "  writes N random level files (Level 1..N) and their level list into DIR, with a copy of the rest of\n"
    "  SOURCE (default: the game's resources folder), checks DIR with the lint and prints what was drawn\n";

// Reads a decimal number that must use up the whole text and be at least min; otherwise it prints
// a message and ends the program with 2. For example "12x" is refused because parsing stops at the
// x, and 0 is refused for --count, whose least value is 1.
long WholeNumber(const std::string& option, const char* value, long min) {
    char* end = nullptr;
    const long v = std::strtol(value, &end, 10);
    if (!*value || *end != '\0' || v < min) {
        std::fprintf(stderr, "switchback-gen: %s wants a whole number from %ld, got \"%s\"\n", option.c_str(),
                     min, value);
        std::exit(2);
    }
    return v;
}

}  // namespace

// Exit codes: 0 when the lint found nothing (or help was asked for), 1 when it found problems or
// writing threw, 2 for a wrong command line.
int main(int argc, char** argv) {
    long seed = 1, count = 0;
    std::string dir, source;
#ifdef SWITCHBACK_RESOURCES
    source = SWITCHBACK_RESOURCES;
#else
    source = "resources";
#endif
    // Options come in pairs, so the loop takes the value along with its option. An option given
    // twice keeps the last value.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (i + 1 >= argc || (a != "--seed" && a != "--count" && a != "--resources" && a != "--from")) {
            std::fprintf(stderr, "switchback-gen: %s %s\n%s", a.c_str(),
                         i + 1 >= argc ? "needs a value" : "is not an option", kUsage);
            return 2;
        }
        const char* v = argv[++i];
        if (a == "--seed") seed = WholeNumber(a, v, 0);
        if (a == "--count") count = WholeNumber(a, v, 1);
        if (a == "--resources") dir = v;
        if (a == "--from") source = v;
    }
    // A given count is at least 1, so 0 can only mean that --count was left out.
    if (count == 0 || dir.empty()) {
        std::fprintf(stderr, "switchback-gen: --count N and --resources DIR are needed\n%s", kUsage);
        return 2;
    }
    eng::Log::SetEcho(false);
    try {
        const sb::GenSet::Result r =
            sb::GenSet::Write(source, dir, static_cast<uint64_t>(seed), static_cast<int>(count));
        std::printf("%s\n", r.summary.dump(2).c_str());
        // Lint lines go to stderr, apart from the JSON summary on stdout. The written folder stays
        // in place even when there are problems.
        for (const std::string& p : r.problems) std::fprintf(stderr, "switchback-gen: lint: %s\n", p.c_str());
        return r.problems.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "switchback-gen: %s\n", e.what());
        return 1;
    }
}
