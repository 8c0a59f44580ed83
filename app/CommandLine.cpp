/*
 * Reads the program's arguments into a CommandLine in one pass from left to right, stopping at the
 * first bad one with a message in `error`. Parse starts from the struct's defaults and overwrites
 * a field for each option it meets, with two local helpers that fetch a value and read it as a
 * number through ReadWhole. Rules that tie options together, such as --screenshot needing
 * --frames, are left to main.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace sb::app {

namespace {

// A whole decimal number in [low, high], nothing before or after it.
bool ReadWhole(const std::string& text, long long low, long long high, long long& out) {
    // strtoll skips a leading space and accepts a plus sign, so both are turned away here; a minus
    // sign gets through and is left to the range check.
    if (text.empty() || text[0] == ' ' || text[0] == '+') return false;
    // strtoll sets errno on overflow but never clears it, so a value left by an earlier call would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // Overflow needs the errno test: 9223372036854775808 comes back as the largest long long,
    // which the range of --seed would accept. "12x" stops at the x and fails on *end. `out` is
    // written only on success.
    if (errno != 0 || end == text.c_str() || *end != '\0' || v < low || v > high) return false;
    out = v;
    return true;
}

}  // namespace

// The option names and defaults repeat Parse and the struct's fields by hand, so a change there
// has to be made here as well.
const char* CommandLine::Usage() {
    return "usage: switchback [options]\n"
           "\n"
           "Options:\n"
           "  --level N          play level N (template and display level) in a scratch data folder that is\n"
           "                     removed at exit, so the saved progress is left alone; with --data-dir the\n"
           "                     level is saved in that folder\n"
           "  --data-dir DIR     keep the saved progress in DIR (default: $XDG_DATA_HOME/switchback, or\n"
           "                     ~/.local/share/switchback)\n"
           "  --window WxH       window size in pixels (default 540x960)\n"
           "  --seed N           seed of the race's random draws (default 1)\n"
           "  --frames N         run N frames and exit\n"
           "  --headless         run without a window, GL or audio device\n"
           "  --screenshot FILE  with --frames N: run N frames on scripted time (1/60 s each) and write the\n"
           "                     last one to FILE as PNG; runs in a scratch data folder unless --data-dir\n"
           "                     is given\n"
           "  --press T:ACTION   at T seconds after launch (scripted time, with --screenshot or "
           "--headless),\n"
           "                     do ACTION; may be given many times. ACTION is a key (1, 2, 3, space,\n"
           "                     enter, escape, l), button:NAME (press the shown button of that name,\n"
           "                     e.g. button:Btn_NoThanks), click:X,Y (a click at X,Y as fractions of the\n"
           "                     window, 0,0 top left) or ad (close the ad on screen)\n"
           "  --stats            at exit, print frame figures as JSON: the first frame's end after start "
           "(ms),\n"
           "                     own CPU per frame (ms, without the GL driver's share), wall time per frame\n"
           "                     (ms) and draw calls: mean, p50, p90, p99, max\n"
           "  -h, --help         print this help\n"
           "\n"
           "Keys:\n"
           "  1, 2, 3            the vehicle buttons, left to right\n"
           "  Space, Enter       the main button of the screen (start, continue, no thanks ...)\n"
           "  L                  show the app-open ad (for testing)\n"
           "  Escape             quit at once (so does closing the window)\n"
           "  Mouse              press any button; in the mini-game drag the stick to walk\n"
           "\n"
           "Saved progress lives in $XDG_DATA_HOME/switchback (default ~/.local/share/switchback). To start\n"
           "over, quit the game and delete that folder.\n";
}

// A repeated option keeps its last value, except --press, which adds up. --help doesn't end the
// scan, so a bad option after it is still refused.
std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, std::string& error) {
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        std::string value;
        // Moves the loop's own `i` on to the value, so the loop doesn't read it as an option. The
        // value is taken as it stands, even when it begins with dashes.
        auto next = [&]() {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        // A missing value keeps the message from next(); this one is for a value that is malformed
        // or out of range.
        auto whole = [&](long long low, long long high, const char* what, long long& out) {
            if (!next()) return false;
            if (ReadWhole(value, low, high, out)) return true;
            error = a + " wants " + what + ", got \"" + value + "\"";
            return false;
        };
        long long n = 0;
        if (a == "--headless") {
            c.headless = true;
        } else if (a == "--stats") {
            c.stats = true;
        } else if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--frames") {
            // The upper limit fits a 32-bit long, so the cast loses nothing, and a given count
            // can't be mistaken for the default -1.
            if (!whole(1, 1000000000LL, "a whole number of frames from 1", n)) return std::nullopt;
            c.frames = static_cast<long>(n);
        } else if (a == "--level") {
            // 0 is refused because it stands for the saved level; main checks the number against
            // the levels that exist.
            if (!whole(1, 100000, "a level number from 1", n)) return std::nullopt;
            c.level = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!whole(0, 0x7fffffffffffffffLL, "a whole number from 0", n)) return std::nullopt;
            c.seed = static_cast<unsigned long long>(n);
        } else if (a == "--data-dir") {
            if (!next()) return std::nullopt;
            c.dataDir = value;
        } else if (a == "--screenshot") {
            if (!next()) return std::nullopt;
            c.screenshot = value;
        } else if (a == "--press") {
            if (!next()) return std::nullopt;
            c.presses.push_back(value);
        } else if (a == "--window") {
            if (!next()) return std::nullopt;
            // "540x960" splits into "540" and "960"; "1x2x3" leaves "2x3" for the height and is
            // refused.
            const size_t x = value.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ReadWhole(value.substr(0, x), 1, 16384, w) ||
                !ReadWhole(value.substr(x + 1), 1, 16384, h)) {
                error = "--window wants WxH in pixels, got \"" + value + "\"";
                return std::nullopt;
            }
            c.width = static_cast<int>(w);
            c.height = static_cast<int>(h);
        } else {
            error = "unknown option " + a + " (see --help)";
            return std::nullopt;
        }
    }
    return c;
}

}  // namespace sb::app
