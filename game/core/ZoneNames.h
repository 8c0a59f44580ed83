#pragma once
// ZoneNames: reads the numbers that track objects carry in their names: the two digits after the first
// "L" (section zones) or "P" (landing lines), and the section index.
#include <optional>
#include <string>

namespace sb {

class ZoneNames {
public:
    // The two characters right after the first `letter` as a number, or nullopt when the letter is
    // missing or not followed by two digits.
    static std::optional<int> TwoDigitsAfter(const std::string& name, char letter);
    // The section index of a track object's name: the number of its last " s<i>" word ("P03 pond s4 water",
    // "L03 pond s4 lane0"), or nullopt.
    static std::optional<int> SectionIndex(const std::string& name);
    // "L07", "P12": the letter and the id in two digits.
    static std::string Prefix(char letter, int id);
};

}  // namespace sb
