/*
 * Keeps the name table behind Terrain's lookups between topography ids and level-file spellings.
 * An id is the index of its name, and the lookups bound it by Count.
 */
#include "game/core/Terrain.h"

#include <array>

namespace sb {

namespace {
// The order must match the id constants in Terrain.h: "lake" stands at index 3 because Lake is 3.
const std::array<const char*, Terrain::Count> kNames = {"road",  "stairs", "dirt", "lake",   "meadow",
                                                        "chasm", "cliff",  "ramp", "stones", "trail",
                                                        "wall",  "snow",   "sea",  "swamp"};
}

std::string Terrain::Name(int id) { return id >= 0 && id < Count ? kNames[static_cast<size_t>(id)] : ""; }

std::optional<int> Terrain::IdOf(const std::string& name) {
    for (int i = 0; i < Count; ++i)
        if (name == kNames[static_cast<size_t>(i)]) return i;
    // Unknown spellings end here, so id 0 stays a real result.
    return std::nullopt;
}

std::string Terrain::NameList() {
    std::string out;
    for (int i = 0; i < Count; ++i) {
        if (i) out += ", ";
        out += kNames[static_cast<size_t>(i)];
    }
    return out;
}

}  // namespace sb
