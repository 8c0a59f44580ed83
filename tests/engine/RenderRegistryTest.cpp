#include <gtest/gtest.h>

#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

// Many rays inside one region are cast among the shapes that meet it: the same answers as casting
// against every shape, without the shapes that cannot be hit.
TEST(RenderRegistryTest, RaysAmongTheShapesMeetingARegionHitWhatRaysAmongAllShapesHit) {
    TestEngine t;
    std::vector<eng::MeshRenderer*> shapes;
    t.LoadScene("S", [&](eng::Scene& s) {
        // A row of boxes along z on layer 2, a tilted slab, a box on layer 5, and one far away.
        for (int i = 0; i < 6; ++i) {
            auto& r = s.CreateObject("Box").AddComponent<eng::MeshRenderer>();
            r.gameObject().setLayer(2);
            r.transform().setPosition(
                {0.3f * static_cast<float>(i), 1.0f, 4.0f + 3.0f * static_cast<float>(i)});
            r.transform().setLocalScale({2, 2, 1});
            shapes.push_back(&r);
        }
        auto& slab = s.CreateObject("Slab").AddComponent<eng::MeshRenderer>();
        slab.gameObject().setLayer(2);
        slab.transform().setPosition({0, 3, 10});
        slab.transform().setEulerAngles({0, 0, 35});
        slab.transform().setLocalScale({6, 0.5f, 2});
        shapes.push_back(&slab);
        auto& other = s.CreateObject("OtherLayer").AddComponent<eng::MeshRenderer>();
        other.gameObject().setLayer(5);
        other.transform().setPosition({0, 1, 7});
        shapes.push_back(&other);
        auto& far = s.CreateObject("Far").AddComponent<eng::MeshRenderer>();
        far.gameObject().setLayer(2);
        far.transform().setPosition({0, 1, 400});
        shapes.push_back(&far);
    });
    const eng::RenderRegistry& reg = eng::RenderRegistry::Of(*t.engine);
    const uint32_t mask = 1u << 2;
    const eng::Bounds region{{0, 4, 12}, {4, 6, 14}};

    const std::vector<const eng::MeshRenderer*> near = reg.ShapesMeeting(region, mask);
    ASSERT_EQ(near.size(), 7u);  // the row and the slab, in the registry's order
    for (const eng::MeshRenderer* r : near) {
        EXPECT_NE(r, shapes[7]) << "another layer";
        EXPECT_NE(r, shapes[8]) << "outside the region";
    }
    size_t at = 0;
    for (const eng::MeshRenderer* r : reg.renderers())
        if (at < near.size() && r == near[at]) ++at;
    EXPECT_EQ(at, near.size()) << "not in the registry's order";

    const glm::vec3 origin(0, 1, 0);
    int hits = 0, rays = 0;
    for (float y : {-0.5f, 0.0f, 0.4f, 1.5f, 3.0f, 6.0f})
        for (float x : {-1.0f, 0.0f, 1.5f, 14.0f}) {
            const glm::vec3 to(x, y + 1.0f, 24.0f);
            const glm::vec3 d = glm::normalize(to - origin);
            const float length = glm::length(to - origin);
            const float all = reg.Raycast(origin, d, length, mask);
            EXPECT_EQ(eng::RenderRegistry::Raycast(near, origin, d, length), all) << x << " " << y;
            hits += all >= 0;
            ++rays;
        }
    EXPECT_GT(hits, 0);
    EXPECT_LT(hits, rays);
}
