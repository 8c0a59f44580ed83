#pragma once
// TrackFloor: the lowest surface a racer may stand on at a point of a level's track (ground, a chasm's
// floor, a lake's water), from the level file. A racer well below it has fallen through the world.
#include <vector>

namespace sb {
class LevelFile;
}

namespace sb::sim {

class TrackFloor {
public:
    // How far under the floor a racer's position may be before it counts as fallen (its body, a boat's
    // draught, a landing that sinks for a frame).
    static constexpr float kMargin = 4.0f;

    explicit TrackFloor(const LevelFile& level);
    // The lowest surface within a few units along z of `z` (so section edges, drops and cliffs count the
    // lower side); before the start and past the finish, the first and last section's.
    float LowestAt(float z) const;
    bool Below(float z, float y) const { return y < LowestAt(z) - kMargin; }

private:
    struct Span {
        float z0, z1, low;
    };
    std::vector<Span> spans_;
};

}  // namespace sb::sim
