/*
 * Fits trees and hills built for flat ground to the land beside the track: Start finds the
 * scenery, and Settle asks HeightAt for each object's ground, hiding the object where there is
 * none.
 */
#include "game/content/track/SceneryGround.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/content/ContentTemplates.h"
#include "game/content/track/TrackVisual.h"

namespace sb {

std::optional<float> SceneryGround::HeightAt(float x, float z) const {
    if (bands.empty()) return kSceneryGroundY;
    const Band* b = &bands.front();
    if (z >= bands.back().z0) b = &bands.back();
    for (const Band& band : bands)
        if (z >= band.z0 && z < band.z1) {
            b = &band;
            break;
        }
    // Trees stand a little way back from the water's edge.
    if (b->waterHalfWidth > 0 && std::fabs(x - centerX) < b->waterHalfWidth + 4.0f) return std::nullopt;
    const float span = b->z1 - b->z0;
    // Clamping holds the end heights outside the bands, and a band without length gives y0. From y
    // 0 to 10 over z 0 to 100, z = 25 gives 2.5.
    const float t = span > 0 ? std::clamp((z - b->z0) / span, 0.0f, 1.0f) : 0.0f;
    return b->y0 + (b->y1 - b->y0) * t;
}

// Run once per object: heights are read relative to the flat ground, so with land at 3 a tree at
// -2 moves to 2.9, but a second pass would lift it to 7.8.
void SceneryGround::Settle(eng::GameObject& sceneryRoot) const {
    for (TrackVisual* v : sceneryRoot.GetComponentsInChildren<TrackVisual>(true)) {
        if (v->kind != TrackVisual::Kind::Tree && v->kind != TrackVisual::Kind::Hill) continue;
        eng::Transform& t = v->transform();
        glm::vec3 p = t.position();
        std::optional<float> y = HeightAt(p.x, p.z);
        if (!y) {
            v->gameObject().SetActive(false);
            continue;
        }
        // Keep how far the builder sank the object into its flat ground (hills sit deeper than trees).
        p.y = *y + (p.y - kSceneryGroundY) - 0.1f;
        t.setPosition(p);
    }
}

void SceneryGround::Start() {
    if (eng::GameObject* nui = scene().Find(ContentTemplates::kScenery)) Settle(*nui);
}

}  // namespace sb
