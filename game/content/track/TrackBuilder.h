#pragma once
// TrackBuilder: turns a level file into scene objects: the track (ground, trigger zones, obstacles and
// waypoint markers) and the level's path set (a main path per racer, fly paths, finish points). The
// built objects belong to the scene; the builder keeps nothing.
#include "game/content/track/LevelFile.h"
#include "game/content/track/TrackHooks.h"
#include "game/content/track/TrackProfile.h"

namespace eng {
class GameObject;
class Scene;
class Transform;
}  // namespace eng

namespace sb {

class PathManagerInLevel;

class TrackBuilder {
public:
    // `level` must be checked (LevelFile::Parse) and outlive the builder.
    explicit TrackBuilder(const LevelFile& level, TrackHooks hooks = {});

    // Root "Level N" with the groups "Ground", "Zones", "Obstacles" and "Markers" (the last carries
    // LevelManager; one child "Point" per waypoint index, on the player's lane, layer TrackLayers::Marker).
    // Throws std::runtime_error naming the file and section for content it cannot build.
    eng::GameObject& BuildTrack(eng::Scene& scene, eng::Transform* parent = nullptr) const;

    // Root "Level N paths" carrying PathManagerInLevel, with children "Path lane k" (the main paths, the
    // same waypoint count and z on every lane), "Fly r lane k" (one ListPath per ramp, in track order),
    // "Finish lane k" and "Slopes" (an empty SlopePathManager). Returns the root's PathManagerInLevel.
    PathManagerInLevel& BuildPathSet(eng::Scene& scene, eng::Transform* parent = nullptr) const;

    const TrackProfile& profile() const { return profile_; }

private:
    const LevelFile& level_;
    TrackHooks hooks_;
    TrackProfile profile_;
};

}  // namespace sb
