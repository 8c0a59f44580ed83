#pragma once
// Terrain: the topography ids of the track sections and their names as level files spell them.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

namespace sb {

class Terrain {
public:
    static constexpr int Road = 0;
    static constexpr int Stairs = 1;
    static constexpr int Dirt = 2;
    static constexpr int Lake = 3;
    static constexpr int Meadow = 4;
    static constexpr int Chasm = 5;
    static constexpr int Cliff = 6;
    static constexpr int Ramp = 7;
    static constexpr int Stones = 8;
    static constexpr int Trail = 9;
    static constexpr int Wall = 10;
    static constexpr int Snow = 11;
    static constexpr int Sea = 12;
    static constexpr int Swamp = 13;
    static constexpr int Count = 14;

    // A set of topography ids, for the sections a vehicle treats alike.
    class Set {
    public:
        constexpr Set(std::initializer_list<int> ids) {
            for (int id : ids) bits_ |= 1u << id;
        }
        constexpr bool Has(int id) const { return id >= 0 && id < Count && ((bits_ >> id) & 1u) != 0; }
        constexpr bool Empty() const { return bits_ == 0; }

    private:
        uint32_t bits_ = 0;
    };

    // "road", "stairs", … "swamp"; an empty string for ids outside 0..13.
    static std::string Name(int id);
    // The id of a name (exact, lower case), or nullopt.
    static std::optional<int> IdOf(const std::string& name);
    // All names in id order, comma separated (for error messages).
    static std::string NameList();

    static bool IsWater(int id) { return id == Lake || id == Sea; }
    // Sections that only the helicopter passes: the bots are forced into it there.
    static bool IsHelicopterOnly(int id) { return id == Chasm || id == Wall; }
};

}  // namespace sb
