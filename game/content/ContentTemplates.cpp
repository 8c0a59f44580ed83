/*
 * Supplies the resource system with templates that build scenery, waypoint sets and levels from
 * code and level files. Register installs two fixed templates and a provider that recognises level
 * paths by their number. Nothing is built at that point; the work happens when a template is run
 * with a scene and a parent. Waypoints cover all counted levels at once, while a level template
 * loads and builds just its own.
 */
#include "game/content/ContentTemplates.h"

#include <cctype>
#include <cstdint>

#include "engine/app/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/content/art/TrackDressing.h"
#include "game/content/track/LevelFile.h"
#include "game/content/track/TrackBuilder.h"
#include "game/content/track/TrackVisual.h"
#include "game/core/PathManagerInLevel.h"
#include "game/core/PoolLevel.h"
#include "game/core/TrackLayers.h"

namespace sb {

namespace {
// Scenery reaches this far along the track, which covers the longest levels.
constexpr float kSceneryFrom = -80.0f;
constexpr float kSceneryTo = 2600.0f;

// A small fixed generator, so the scenery is the same on every run and platform.
struct Lcg {
    uint32_t state;
    float Next() {
        // Unsigned arithmetic wraps at 2^32 by definition, which the generator relies on.
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result is at
        // least 0 and below 1. A state of 2^31 gives 8388608 / 16777216 = 0.5.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};
}  // namespace

// Accepts the prefix followed by one to six digits without a leading zero, so each level has a
// single spelling: after the prefix, "12" gives 12, while "012", "0" and "12a" give nothing. The
// six-digit limit keeps the value at 999999 or less, so stoi cannot overflow.
std::optional<int> ContentTemplates::LevelNumberOf(const std::string& path) {
    const std::string prefix = kLevelPrefix;
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    std::string digits = path.substr(prefix.size());
    if (digits.size() > 6 || digits[0] == '0') return std::nullopt;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return std::stoi(digits);
}

// Counts up from level 1 and stops at the first gap: with files 1, 2 and 4 the result is 2.
int ContentTemplates::LevelCount(const eng::Resources& resources) {
    int n = 0;
    while (LevelFile::Exists(resources, n + 1)) ++n;
    return n;
}

eng::GameObject& ContentTemplates::BuildScenery(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject& root = scene.CreateObject(kScenery, parent);
    // One generator serves both sides in turn, so a draw added or removed anywhere shifts the
    // scenery placed after it.
    Lcg rng{20240601u};
    // The counters run on across both sides, which keeps the object names unique.
    int trees = 0, hills = 0;
    for (int side : {-1, 1}) {
        // Rows of trees close to the track, hills further out.
        for (float z = kSceneryFrom; z < kSceneryTo; z += rng.Range(14.0f, 30.0f)) {
            float x = static_cast<float>(side) * rng.Range(24.0f, 60.0f);
            auto& t = scene.CreateObject("Tree " + std::to_string(trees++), &root.transform());
            t.setLayer(TrackLayers::Scenery);
            t.transform().setLocalPosition(glm::vec3(x, -2.0f, z));
            float h = rng.Range(5.0f, 10.0f);
            // The visual is lifted by half its height so that its foot is at the object's origin:
            // a height of 8 gives a size of 3.6 by 8 by 3.6 and a lift of 4.
            t.AddComponent<TrackVisual>(TrackVisual::Kind::Tree, -1, glm::vec3(h * 0.45f, h, h * 0.45f),
                                        glm::vec3(0.0f, h * 0.5f, 0.0f));
        }
        for (float z = kSceneryFrom; z < kSceneryTo; z += rng.Range(90.0f, 160.0f)) {
            float x = static_cast<float>(side) * rng.Range(80.0f, 140.0f);
            auto& h = scene.CreateObject("Hill " + std::to_string(hills++), &root.transform());
            h.setLayer(TrackLayers::Scenery);
            h.transform().setLocalPosition(glm::vec3(x, -6.0f, z));
            glm::vec3 size(rng.Range(50.0f, 90.0f), rng.Range(15.0f, 45.0f), rng.Range(60.0f, 120.0f));
            h.AddComponent<TrackVisual>(TrackVisual::Kind::Hill, -1, size,
                                        glm::vec3(0.0f, size.y * 0.5f, 0.0f));
        }
    }
    TrackDressing::DressScenery(scene, root);
    return root;
}

eng::GameObject& ContentTemplates::BuildWaypoints(const eng::Resources& resources, const TrackHooks& hooks,
                                                  eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject& root = scene.CreateObject(kWaypoints, parent);
    // Level n is stored at index n - 1, as the loop below appends in order from 1. Without level
    // files the root is still returned, with an empty pool.
    auto& pool = root.AddComponent<PoolLevel>();
    const int count = LevelCount(resources);
    if (count == 0)
        eng::Log::Warning(std::string(kWaypoints) + ": no level files in " + resources.PathOf("Level"));
    for (int n = 1; n <= count; ++n) {
        LevelFile level = LevelFile::Load(resources, n);
        PathManagerInLevel& set = TrackBuilder(level, hooks).BuildPathSet(scene, &root.transform());
        set.gameObject().SetActive(false);  // the game controller shows the current level's
        pool.levels.push_back(&set);
    }
    return root;
}

eng::GameObject& ContentTemplates::BuildLevel(const eng::Resources& resources, const TrackHooks& hooks, int n,
                                              eng::Scene& scene, eng::Transform* parent) {
    LevelFile level = LevelFile::Load(resources, n);
    TrackBuilder builder(level, hooks);
    eng::GameObject& root = builder.BuildTrack(scene, parent);
    // Dressing follows the build because it needs the finished track root and the builder's
    // profile.
    TrackDressing::DressTrack(scene, root, builder.profile());
    return root;
}

// The hooks are copied into each closure because the parameter ends with this call. The resources
// are captured by reference, so the object must stay in place for as long as its templates can
// run.
void ContentTemplates::Register(eng::Resources& resources, TrackHooks hooks) {
    resources.Register(kScenery, [](eng::Scene& scene, eng::Transform* parent) -> eng::GameObject& {
        return BuildScenery(scene, parent);
    });
    resources.Register(kWaypoints,
                       [&resources, hooks](eng::Scene& scene, eng::Transform* parent) -> eng::GameObject& {
                           return BuildWaypoints(resources, hooks, scene, parent);
                       });
    resources.AddProvider(
        [&resources, hooks](const std::string& path) -> std::optional<eng::Resources::Template> {
            // A path that is no level path yields no template here. The level's file is not looked
            // for at this point; it is loaded when the template runs.
            auto n = LevelNumberOf(path);
            if (!n) return std::nullopt;
            int number = *n;
            return eng::Resources::Template(
                [&resources, hooks, number](eng::Scene& scene, eng::Transform* parent) -> eng::GameObject& {
                    return BuildLevel(resources, hooks, number, scene, parent);
                });
        });
}

}  // namespace sb
