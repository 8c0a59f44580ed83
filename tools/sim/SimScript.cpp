/*
 * Turns the text of a player script into a list of steps, or throws a SimError naming the script
 * and, for a bad line, its number. Load reads the whole file into memory and hands it to Parse,
 * which works on text alone: for each line it cuts the comment, splits the words, reads the
 * trigger and then the button. The first bad line ends the parse, so a caller gets a complete
 * script or none. Only the shape of a vehicle label is checked here, not whether a level offers
 * it.
 */
#include "tools/sim/SimScript.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/core/Terrain.h"
#include "tools/sim/SimError.h"

namespace sb::sim {

namespace {

// Walks an index in from each end; a blank string gives "". The casts are needed because
// std::isspace is undefined for negative char values, which non-ASCII bytes can have.
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Three digits at most, so the later atoi cannot overflow: "999" is refused by the range check,
// while "1000" goes on to the name lookup.
bool IsWholeNumber(const std::string& s) {
    if (s.empty() || s.size() > 3) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

SimScript SimScript::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SimError("script " + path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

SimScript SimScript::Parse(const std::string& text, const std::string& path) {
    SimScript script;
    script.path = path;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        const std::string where = "script " + path + ":" + std::to_string(number) + ": ";
        // Without a '#', find gives npos and the whole line stays. Trim also drops the '\r' of
        // Windows line ends, which the binary open leaves in.
        std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string kind, when, press;
        words >> kind >> when >> press;
        std::string button;
        // The rest of the line is the button, because labels hold spaces: "on lake press Cano 4"
        // leaves " Cano 4" here.
        std::getline(words, button);
        button = Trim(button);
        if ((kind != "at" && kind != "on") || press != "press" || button.empty())
            throw SimError(
                where + "expected \"at SECONDS press BUTTON\" or \"on TOPOGRAPHY press BUTTON\", found \"" +
                line + "\"");
        ScriptStep step;
        step.line = number;
        if (kind == "at") {
            step.kind = ScriptStep::Kind::At;
            char* end = nullptr;
            step.at = std::strtod(when.c_str(), &end);
            // Written as !(at >= 0) so that NaN, which strtod reads from "nan", is refused too;
            // the upper bound refuses "inf".
            if (end == when.c_str() || *end != '\0' || !(step.at >= 0) || step.at > 1e6)
                throw SimError(where + "\"" + when + "\" is not a time in seconds (a number from 0)");
        } else {
            step.kind = ScriptStep::Kind::On;
            if (IsWholeNumber(when)) {
                step.topography = std::atoi(when.c_str());
                if (step.topography >= Terrain::Count)
                    throw SimError(where + when + " is not a topography id (0.." +
                                   std::to_string(Terrain::Count - 1) + ")");
            } else if (auto id = Terrain::IdOf(when)) {
                step.topography = *id;
            } else {
                throw SimError(where + "\"" + when + "\" is not a topography (" + Terrain::NameList() +
                               " or 0..13)");
            }
        }
        if (button == "1" || button == "2" || button == "3") {
            step.button = button[0] - '0';
        } else if (std::isdigit(static_cast<unsigned char>(button.back())) && button.size() > 1) {
            // The last character must be a digit because VehicleOfLabel reads the vehicle id from
            // it. The length check keeps a lone "7" from passing as a label.
            step.label = button;
        } else {
            throw SimError(where + "\"" + button +
                           "\" is neither a button (1, 2, 3) nor a vehicle label such as \"Car 1\"");
        }
        script.steps.push_back(step);
    }
    return script;
}

}  // namespace sb::sim
