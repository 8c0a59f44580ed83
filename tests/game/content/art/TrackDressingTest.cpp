/*
 * Builds the shipped levels and the scenery from their templates and measures the geometry that
 * results. The fixture registers the templates and opens an empty scene, and Make instantiates
 * into it. One test goes through every TrackVisual and checks its shapes by kind and terrain; the
 * other compares the land's heights with a profile computed from the level file, then checks the
 * trees against that land.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/content/ContentTemplates.h"
#include "game/content/art/TrackDressing.h"
#include "game/content/track/LevelFile.h"
#include "game/content/track/SceneryGround.h"
#include "game/content/track/TrackProfile.h"
#include "game/content/track/TrackVisual.h"
#include "game/core/Terrain.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

std::vector<eng::MeshRenderer*> Shapes(eng::GameObject& o) {
    return o.GetComponentsInChildren<eng::MeshRenderer>(true);
}

// Matches the exact name of the object that carries the renderer. The result is empty when nothing
// matches, so callers check the size before they index it.
std::vector<eng::MeshRenderer*> Named(eng::GameObject& o, const std::string& name) {
    std::vector<eng::MeshRenderer*> out;
    for (auto* r : Shapes(o))
        if (r->gameObject().name() == name) out.push_back(r);
    return out;
}

// Compares only the up direction, so a turn about the vertical axis still counts as level. A tilt
// of one degree already moves the tip of the up vector by about 0.017, far over the limit.
bool Level(const eng::MeshRenderer& r) {
    return glm::length(r.transform().up() - glm::vec3(0, 1, 0)) < 1e-3f;
}

class TrackDressingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration has to come before any Make call, which looks templates up by path.
        sb::ContentTemplates::Register(t.engine->resources());
        scene = &t.LoadScene("Track", [](eng::Scene&) {});
    }
    eng::GameObject& Make(const std::string& path) {
        eng::GameObject* o = t.engine->resources().Instantiate(path, *scene);
        // ADD_FAILURE marks the test as failed but does not stop it, so an empty placeholder
        // object keeps the returned reference valid.
        if (!o) ADD_FAILURE() << path << ": " << t.engine->resources().lastError();
        return o ? *o : scene->CreateObject("missing");
    }
    TestEngine t{"dressing"};
    eng::Scene* scene = nullptr;
};

}  // namespace

// Every drawn object of the shipped levels and the scenery gets visible shapes; water is translucent and
// spreads past the track, steps and the ramp's wedge stand level while their slab is tilted, and each
// step's tread meets the slope.
TEST_F(TrackDressingTest, EveryTrackObjectGetsItsShapes) {
    std::vector<eng::GameObject*> roots{&Make(sb::ContentTemplates::kScenery)};
    for (int n = 1; n <= sb::ContentTemplates::LevelCount(t.engine->resources()); ++n)
        roots.push_back(&Make(sb::ContentTemplates::kLevelPrefix + std::to_string(n)));
    // Counts of what was really checked. Without them the test would pass even if no water, steps
    // or ramp ever came up in the loop.
    int water = 0, stairs = 0, ramps = 0;
    for (eng::GameObject* root : roots)
        for (sb::TrackVisual* v : root->GetComponentsInChildren<sb::TrackVisual>(true)) {
            eng::GameObject& o = v->gameObject();
            SCOPED_TRACE(o.name());
            std::vector<eng::MeshRenderer*> shapes = Shapes(o);
            ASSERT_FALSE(shapes.empty()) << "nothing drawn";
            for (auto* r : shapes) EXPECT_GT(r->color.a, 0.0f);
            if (v->kind == sb::TrackVisual::Kind::Water) {
                ++water;
                auto surface = Named(o, "Water");
                ASSERT_EQ(surface.size(), 1u);
                EXPECT_LT(surface[0]->color.a, 1.0f) << "see-through";
                // The bounds must span both half widths of the lake, with 1 unit of slack over the
                // whole width.
                EXPECT_GE(surface[0]->bounds().size().x, 2.0f * sb::TrackDressing::kLakeHalfWidth - 1.0f);
                EXPECT_FALSE(Named(o, "Shore foam").empty()) << "a light rim";
            }
            if (v->kind == sb::TrackVisual::Kind::Ground && v->terrain == sb::Terrain::Stairs) {
                auto steps = Named(o, "Step");
                if (steps.empty()) continue;  // a flat stair look is drawn as plain ground
                ++stairs;
                EXPECT_GE(steps.size(), 3u);
                for (auto* s : steps) {
                    EXPECT_TRUE(Level(*s));
                    // The tread crosses the slab's top line (the path) at the step's middle.
                    const glm::vec3 mid = s->bounds().center + glm::vec3(0, s->bounds().extents.y, 0);
                    // The middle of the step's top face is found in world space and taken back
                    // into the tilted slab's own space, where the slope is a constant height. For
                    // a slab centred at y = -3 and 6 high that height is 0, so the tread may lie
                    // from -0.35 to 0.35.
                    const glm::vec3 local = o.transform().InverseTransformPoint(mid);
                    EXPECT_NEAR(local.y, v->center.y + v->size.y * 0.5f, 0.35f);
                }
            }
            if (v->kind == sb::TrackVisual::Kind::Ground && v->terrain == sb::Terrain::Ramp) {
                ++ramps;
                auto wedge = Named(o, "Ramp wedge");
                ASSERT_EQ(wedge.size(), 1u);
                EXPECT_EQ(wedge[0]->mesh, eng::MeshKind::Wedge);
                EXPECT_TRUE(Level(*wedge[0]));
                // Its top edge is the ramp's top.
                const glm::vec3 top = o.transform().TransformPoint({0, 0, v->size.z * 0.5f});
                // The point half the slab's length along its own z axis is turned into world space
                // for its height. For a ramp 20 long that is the point 10 ahead, and the wedge's
                // highest point must match it within 0.05.
                EXPECT_NEAR(wedge[0]->bounds().max().y, top.y, 0.05f);
            }
        }
    EXPECT_GT(water, 0);
    EXPECT_GT(stairs, 0);
    EXPECT_GT(ramps, 0);
}

// The land beside the track lies just under its surface section by section, gives way to water beside
// lakes, and the scenery is settled onto it when the scene starts: trees stand on the land (after a cliff
// too), none stands in the water.
TEST_F(TrackDressingTest, LandFollowsTheTrackAndSceneryStandsOnIt) {
    eng::GameObject& nui = Make(sb::ContentTemplates::kScenery);
    Make("Level/Level 1");
    // Scenery and level must both exist before this first frame, because the settling happens as
    // the scene starts.
    t.Frame();
    sb::SceneryGround* land = scene->FindObjectOfType<sb::SceneryGround>();
    ASSERT_NE(land, nullptr);

    // The expected heights come from the level file and not from the built objects, so the land is
    // checked against an independent source.
    sb::LevelFile level = sb::LevelFile::Load(t.engine->resources(), 1);
    sb::TrackProfile profile(level);
    const float below = sb::TrackDressing::kLandBelowTrack;
    bool sawLake = false, sawHigh = false;
    for (int i = 0; i < static_cast<int>(level.sections.size()); ++i) {
        const auto& s = level.sections[static_cast<size_t>(i)];
        // The middle of the section keeps the sample away from its borders, where a neighbour's
        // height could apply: a section from z = 100 to 140 is sampled at 120.
        const float z = (profile.SectionStart(i) + profile.SectionEnd(i)) * 0.5f;
        SCOPED_TRACE("section " + std::to_string(i));
        if (sb::Terrain::IsWater(s.topography)) {
            sawLake = true;
            // HeightAt returns an empty optional over water. At 30 to the side the point must
            // still be in the lake, while 10 beyond the lake's half width there must be land
            // again, just below the section's start height.
            EXPECT_FALSE(land->HeightAt(land->centerX + 30.0f, z)) << "water beside a lake";
            ASSERT_TRUE(land->HeightAt(land->centerX + sb::TrackDressing::kLakeHalfWidth + 10.0f, z));
            EXPECT_NEAR(*land->HeightAt(land->centerX + sb::TrackDressing::kLakeHalfWidth + 10.0f, z),
                        s.startHeight - below, 1e-3f)
                << "the shore";
            continue;
        }
        // The ASSERT has to come first, since reading an empty optional is undefined behaviour.
        ASSERT_TRUE(land->HeightAt(land->centerX + 40.0f, z));
        EXPECT_NEAR(*land->HeightAt(land->centerX + 40.0f, z), profile.GroundAt(z) - below, 1e-3f);
        // Stays true once set. Water sections never get this far, so only dry ones count.
        sawHigh = sawHigh || s.startHeight > 10.0f;
    }
    EXPECT_TRUE(sawLake);
    EXPECT_TRUE(sawHigh) << "level 1 climbs a cliff";

    int standing = 0, hidden = 0;
    // The true argument brings in inactive objects as well; the hidden trees counted below depend
    // on it.
    for (sb::TrackVisual* v : nui.GetComponentsInChildren<sb::TrackVisual>(true)) {
        if (v->kind != sb::TrackVisual::Kind::Tree) continue;
        const glm::vec3 p = v->transform().position();
        std::optional<float> ground = land->HeightAt(p.x, p.z);
        // Hiding must agree with the land in both directions: an inactive tree may only be where
        // there is no ground, and an active one must have ground within 0.2 of its base height.
        if (!v->gameObject().activeSelf()) {
            ++hidden;
            EXPECT_FALSE(ground) << v->gameObject().name() << " hidden on dry land";
            continue;
        }
        ++standing;
        ASSERT_TRUE(ground) << v->gameObject().name() << " stands in the water";
        EXPECT_NEAR(p.y, *ground, 0.2f) << v->gameObject().name();
    }
    EXPECT_GT(standing, 100);
    EXPECT_GT(hidden, 0) << "some trees would have stood in the lake";
}
