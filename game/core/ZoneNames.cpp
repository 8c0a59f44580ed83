/*
 * Packs numbers into object names and parses them back without throwing; malformed text gives
 * nullopt.
 */
#include "game/core/ZoneNames.h"

#include <cctype>

namespace sb {

std::optional<int> ZoneNames::TwoDigitsAfter(const std::string& name, char letter) {
    size_t at = name.find(letter);
    // Two more characters must follow the letter: "L7" has one, so it is refused before name[at +
    // 2] is read.
    if (at == std::string::npos || at + 2 >= name.size()) return std::nullopt;
    unsigned char a = static_cast<unsigned char>(name[at + 1]);
    unsigned char b = static_cast<unsigned char>(name[at + 2]);
    if (!std::isdigit(a) || !std::isdigit(b)) return std::nullopt;
    return (a - '0') * 10 + (b - '0');
}

std::optional<int> ZoneNames::SectionIndex(const std::string& name) {
    std::optional<int> index;
    // Later matches overwrite index, so "P03 s1 pond s4 water" gives 4.
    for (size_t at = name.find(" s"); at != std::string::npos; at = name.find(" s", at + 1)) {
        size_t end = at + 2;
        int n = 0;
        // The bound on n stops digits being added before int can overflow.
        while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end])) && n < 100000)
            n = n * 10 + (name[end++] - '0');
        // Needs at least one digit and a word end: " s4x" and " stone" are skipped.
        if (end > at + 2 && (end == name.size() || name[end] == ' ')) index = n;
    }
    return index;
}

// Keeps the last two decimal digits, so 107 gives "07".
std::string ZoneNames::Prefix(char letter, int id) {
    std::string s(1, letter);
    s += static_cast<char>('0' + (id / 10) % 10);
    s += static_cast<char>('0' + id % 10);
    return s;
}

}  // namespace sb
