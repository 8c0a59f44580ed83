#pragma once
// TrackDressing: gives the track's and the scenery's objects their look. Every object carrying a
// TrackVisual gets child shapes (MeshRenderers) drawn from its kind, box and terrain: ground slabs in their
// terrain's colour with lane marks, kerbs, steps, a ramp's wedge, a cliff's ledges; water translucent over
// a lake bed with a light rim; walls, rocks, balloons, hurdles, the finish arch, trees and hills. The
// shapes belong to the scene, under the object they dress, so they hide and move with it.
#include <glm/glm.hpp>
#include <vector>

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace sb {

class TrackProfile;
class TrackVisual;

class TrackDressing {
public:
    // How far lake water reaches to each side of the track's centre line; the sea and the land beside the
    // track reach past the fog.
    static constexpr float kLakeHalfWidth = 70.0f;
    static constexpr float kSeaHalfWidth = 700.0f;
    static constexpr float kLandHalfWidth = 700.0f;
    // The land beside the track lies this far below the track's surface, so the track's edge shows.
    static constexpr float kLandBelowTrack = 0.25f;

    // The colour of a terrain look (0..13) on the track, and of the land beside it.
    static glm::vec4 GroundColor(int terrain);
    static glm::vec4 LandColor(int terrain);
    // How far the water reaches to each side for a water look (3 lake, 12 sea); 0 for other looks.
    static float WaterHalfWidth(int terrain);

    // Dresses every TrackVisual under a level's root and builds the land beside the track ("Landscape",
    // which also settles the scenery onto that land when the scene starts).
    static void DressTrack(eng::Scene& scene, eng::GameObject& levelRoot, const TrackProfile& profile);
    // Dresses the trees and hills under the scenery's root.
    static void DressScenery(eng::Scene& scene, eng::GameObject& sceneryRoot);
    // Dresses one object. `laneX` are the lanes' x in the object's parent space (lane marks on ground).
    static void Dress(eng::Scene& scene, TrackVisual& visual, const std::vector<float>& laneX = {});
};

}  // namespace sb
