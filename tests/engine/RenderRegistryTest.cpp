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

// The registry answers region questions from a grid of the shapes that stand still. Whatever moves, and
// however (itself, through a parent, shown, hidden, destroyed, coming to rest again), the answers stay
// those of a walk over every shape, and a still shape's kept matrix is its transform's.
TEST(RenderRegistryTest, QuestionsAnsweredFromTheGridFollowEveryMove) {
    TestEngine t;
    std::vector<eng::MeshRenderer*> row;
    eng::Transform* carrier = nullptr;
    eng::MeshRenderer* wide = nullptr;
    eng::Scene& scene = t.LoadScene("S", [&](eng::Scene& s) {
        for (int i = 0; i < 40; ++i) {
            auto& r = s.CreateObject("Box").AddComponent<eng::MeshRenderer>();
            r.gameObject().setLayer(2);
            r.transform().setPosition(
                {static_cast<float>(i % 4) * 5.0f - 7.0f, 0.0f, static_cast<float>(i) * 3.0f});
            r.transform().setLocalScale({3, 1, 2});
            row.push_back(&r);
        }
        // A moving parent with two shapes, and a ground wider than the grid bins.
        carrier = &s.CreateObject("Carrier").transform();
        for (float x : {-1.0f, 1.0f}) {
            auto& part = s.CreateObject("Part").AddComponent<eng::MeshRenderer>();
            part.gameObject().setLayer(2);
            part.transform().setParent(carrier);
            part.transform().setLocalPosition({x, 0.5f, 0});
        }
        wide = &s.CreateObject("Ground").AddComponent<eng::MeshRenderer>();
        wide->gameObject().setLayer(2);
        wide->transform().setPosition({0, -1, 60});
        wide->transform().setLocalScale({900, 0.5f, 900});
    });
    const eng::RenderRegistry& reg = eng::RenderRegistry::Of(*t.engine);
    const uint32_t mask = 1u << 2;

    auto check = [&](int frame) {
        const auto& all = reg.renderers();
        const std::vector<const eng::MeshRenderer*> every(all.begin(), all.end());
        for (size_t i = 0; i < all.size(); ++i) {
            if (const glm::mat4* m = reg.StillWorld(i)) {
                EXPECT_EQ(*m, all[i]->transform().localToWorldMatrix())
                    << "frame " << frame << " shape " << i;
            }
        }
        for (float z = -4.0f; z < 130.0f; z += 9.5f)
            for (const glm::vec3& d :
                 {glm::vec3(0, 0, 1), glm::normalize(glm::vec3(0.4f, -0.3f, 1)), glm::vec3(0, -1, 0)}) {
                const glm::vec3 origin(-2.0f + 0.1f * z, 3.0f, z);
                EXPECT_EQ(reg.Raycast(origin, d, 20.0f, mask),
                          eng::RenderRegistry::Raycast(every, origin, d, 20.0f))
                    << "frame " << frame << " z " << z;
            }
        const eng::Bounds region{{0, 0, 50}, {6, 4, 20}};
        std::vector<const eng::MeshRenderer*> meeting;
        for (const eng::MeshRenderer* r : every)
            if (r->bounds().Intersects(region)) meeting.push_back(r);
        EXPECT_EQ(reg.ShapesMeeting(region, mask), meeting) << "frame " << frame;
    };

    check(0);
    for (int frame = 1; frame <= 45; ++frame) {
        // The carrier drives along the row every frame; one box moves once and then rests; another jumps
        // every ten frames; one is hidden for a while; one is destroyed.
        carrier->setPosition({0, 0, static_cast<float>(frame) * 2.5f});
        if (frame == 3) row[5]->transform().setPosition({2, 0, 90});
        if (frame % 10 == 0) row[9]->transform().Translate({0, 0, 17});
        if (frame == 6) row[12]->gameObject().SetActive(false);
        if (frame == 20) row[12]->gameObject().SetActive(true);
        if (frame == 8) wide->transform().setLocalScale({90, 0.5f, 90});
        if (frame == 30) scene.Destroy(row[20]->gameObject());
        check(frame);
        reg.SettleIndex();  // what each drawn frame does
        t.Frame();
        check(frame);
    }
}
