#pragma once
// Landscape: the land on both sides of a level's track, following the track's sections: fields at the
// track's height (rising with stairs and cliffs, a gorge across a chasm, the shores of a lake, nothing
// but water beside the sea), banks where the land steps up or down, and the SceneryGround that settles
// the trees and hills onto it. Built once with the level; the objects belong to the scene.
namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace sb {

class SceneryGround;
class TrackProfile;

class Landscape {
public:
    // Adds the group "Landscape" under the level's root and returns its SceneryGround.
    static SceneryGround& Build(eng::Scene& scene, eng::GameObject& levelRoot, const TrackProfile& profile);
};

}  // namespace sb
