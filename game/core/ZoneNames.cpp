#include "game/core/ZoneNames.h"

#include <cctype>

namespace sb {

std::optional<int> ZoneNames::TwoDigitsAfter(const std::string& name, char letter) {
    size_t at = name.find(letter);
    if (at == std::string::npos || at + 2 >= name.size()) return std::nullopt;
    unsigned char a = static_cast<unsigned char>(name[at + 1]);
    unsigned char b = static_cast<unsigned char>(name[at + 2]);
    if (!std::isdigit(a) || !std::isdigit(b)) return std::nullopt;
    return (a - '0') * 10 + (b - '0');
}

std::string ZoneNames::Prefix(char letter, int id) {
    std::string s(1, letter);
    s += static_cast<char>('0' + (id / 10) % 10);
    s += static_cast<char>('0' + id % 10);
    return s;
}

}  // namespace sb
