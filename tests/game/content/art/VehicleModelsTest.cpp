#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/content/PlayerRacer.h"
#include "game/content/art/ModelPose.h"
#include "game/content/art/VehicleModels.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

struct Model {
    eng::GameObject* root = nullptr;
    eng::Animator* animator = nullptr;
    eng::GameObject* pose() const {
        return root->transform().Find("Pose") ? &root->transform().Find("Pose")->gameObject() : nullptr;
    }
    eng::GameObject* puff() const {
        return root->transform().Find("Puff") ? &root->transform().Find("Puff")->gameObject() : nullptr;
    }
};

// A racer named `racer` with the ten models, as the racers' builders make them (Animator first).
std::vector<Model> Racer(eng::Scene& s, const std::string& racer, bool isPlayer, float x) {
    auto& root = s.CreateObject(racer);
    root.transform().setPosition({x, 0, 0});
    std::vector<Model> out;
    for (int id = 0; id < 10; ++id) {
        auto& m = s.CreateObject(sb::PlayerRacer::ModelName(id), &root.transform());
        auto& a = m.AddComponent<eng::Animator>();
        a.setController(sb::PlayerRacer::VehicleAnimations());
        sb::BuildVehicleModel(s, m.transform(), id, isPlayer);
        out.push_back({&m, &a});
    }
    return out;
}

// The box around every visible shape of the model's pose.
eng::Bounds Extent(const Model& m) {
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (auto* r : m.pose()->GetComponentsInChildren<eng::MeshRenderer>(true)) {
        lo = glm::min(lo, r->bounds().min());
        hi = glm::max(hi, r->bounds().max());
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// The colours of the model's shapes, in build order.
std::vector<glm::vec4> Paint(const Model& m) {
    std::vector<glm::vec4> out;
    for (auto* r : m.pose()->GetComponentsInChildren<eng::MeshRenderer>(true)) out.push_back(r->color);
    return out;
}

}  // namespace

// Ten models with silhouettes of their own, each with one shadow-casting body; the player's colours
// differ from a bot's, and the bots' from each other.
TEST(VehicleModelsTest, TenDistinctModelsAndThePlayerStandsOut) {
    TestEngine t("models");
    std::vector<Model> player, bot1, bot2;
    t.LoadScene("Models", [&](eng::Scene& s) {
        player = Racer(s, "Player", true, 0);
        bot1 = Racer(s, "Bot 1", false, 20);
        bot2 = Racer(s, "Bot 2", false, 40);
    });
    std::vector<glm::vec3> sizes;
    for (int id = 0; id < 10; ++id) {
        SCOPED_TRACE(sb::PlayerRacer::ModelName(id));
        ASSERT_NE(player[id].pose(), nullptr);
        int casters = 0;
        for (auto* r : player[id].pose()->GetComponentsInChildren<eng::MeshRenderer>(true))
            casters += r->castsBlobShadow;
        EXPECT_EQ(casters, 1);
        const glm::vec3 size = Extent(player[id]).size();
        EXPECT_GT(size.y, 1.0f);
        EXPECT_LT(size.y, 7.0f) << "fits above the racer's collider height";
        EXPECT_LT(size.z, 8.0f);
        for (size_t k = 0; k < sizes.size(); ++k)
            EXPECT_GT(glm::length(size - sizes[k]), 0.3f)
                << "same outline as " << sb::PlayerRacer::ModelName(static_cast<int>(k));
        sizes.push_back(size);
        EXPECT_NE(Paint(player[id]), Paint(bot1[id]));
        EXPECT_NE(Paint(bot1[id]), Paint(bot2[id])) << "team colours";
    }

    eng::Scene& s = *t.engine->scenes().activeScene();
    auto& nothing = s.CreateObject("Unknown");
    sb::BuildVehicleModel(s, nothing.transform(), 10, true);
    EXPECT_EQ(nothing.transform().childCount(), 0);
}

// The animator's clips show on the shapes: a transformation squashes the model and puffs smoke, the win
// spins it, and running bobs it above the ground; a model shown again pops up to its size.
TEST(VehicleModelsTest, AnimatorPosesMoveTheModel) {
    TestEngine t("poses");
    std::vector<Model> racer;
    t.LoadScene("Poses", [&](eng::Scene& s) { racer = Racer(s, "Player", true, 0); });
    const Model& car = racer[1];
    eng::Transform& pose = car.pose()->transform();
    t.Run(0.5f);
    EXPECT_FLOAT_EQ(pose.localScale().y, 1.0f) << "the pop-in is over";

    car.animator->SetInteger("status", 1);
    t.Run(sb::PlayerRacer::kTransformClip * 0.5f);
    EXPECT_LT(pose.localScale().y, 0.7f) << "squashed half-way";
    EXPECT_GT(pose.localScale().x, 1.1f) << "keeping its volume";
    EXPECT_GT(pose.localPosition().y, 0.0f) << "hopping";
    ASSERT_NE(car.puff(), nullptr);
    EXPECT_TRUE(car.puff()->activeSelf()) << "smoke while transforming";

    car.animator->SetInteger("status", 10);
    t.Frame();
    const glm::quat before = pose.localRotation();
    t.Run(0.25f);
    EXPECT_LT(std::fabs(glm::dot(before, pose.localRotation())), 0.9f) << "the win spins";
    EXPECT_FALSE(car.puff()->activeSelf());

    car.animator->SetInteger("status", 0);
    float lowest = 1e9f;
    for (int i = 0; i < 60; ++i) {
        t.Frame();
        lowest = std::min(lowest, pose.localPosition().y);
    }
    EXPECT_GE(lowest, -1e-4f) << "the running bob never sinks into the ground";

    car.root->SetActive(false);
    car.root->SetActive(true);
    t.Frame();
    EXPECT_LT(pose.localScale().y, 0.9f) << "popping up when shown";
    EXPECT_FLOAT_EQ(sb::ModelPose::PopScale(sb::ModelPose::kPopSeconds), 1.0f);
}
