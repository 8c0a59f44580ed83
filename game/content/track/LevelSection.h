#pragma once
// LevelSection: one terrain section of a level file, with its defaults resolved (see docs/levels.md).
#include <string>
#include <vector>

namespace sb {

struct LevelSection {
    int topography = 0;       // game rules: 0..13 (Terrain)
    int terrain = 0;          // look only; defaults to the topography
    float length = 0;         // along +z
    float startHeight = 0;    // ground (path) height where the section starts
    float endHeight = 0;      // … and where it ends
    float depth = 0;          // lake/sea: water surface below the shore; chasm: floor below the rim
    float wallHeight = 0;     // wall: height of the wall above the ground
    bool climbToWall = true;  // wall: the helicopter also moves to the wall's z (zone name ends in "W")
    float drop = 0;           // ramp: how far below the ramp's top the next section starts
    float fly = 0;            // ramp: length of the glide (fly path) after the ramp's top
    std::string label;        // readable text in object names
    std::string zone;         // base name of the section's zones, "L" + two digits + text
    // Obstacles, as distances from the section's start.
    std::vector<float> balloons;
    std::vector<float> rocks;
    std::vector<float> hops;
    std::vector<float> trains;
};

}  // namespace sb
