/*
 * Plays dressed effects and an emoji in a test engine and judges them by what their shapes do over
 * time. Each test builds its scene through the manager and the dressing, triggers a playback,
 * takes a reading after one frame and compares it with later readings. The limits are ratios or
 * broad distances, so the animation can be retuned a little without breaking them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/content/art/EffectDressing.h"
#include "game/race/EffectsManager.h"
#include "game/race/Emojj.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

// How far the effect's shapes have spread from its origin, at most.
float Spread(eng::GameObject& effect) {
    // Local positions leave out where the effect was placed, so playing at z = 20 and then at z =
    // 40 gives comparable numbers. An effect without renderers gives 0.
    float far = 0;
    for (auto* r : effect.GetComponentsInChildren<eng::MeshRenderer>(true))
        far = std::max(far, glm::length(r->transform().localPosition()));
    return far;
}

// Takes the first renderer whose object has this name; -1 means there is none.
float Alpha(eng::GameObject& effect, const std::string& part) {
    for (auto* r : effect.GetComponentsInChildren<eng::MeshRenderer>(true))
        if (r->gameObject().name() == part) return r->color.a;
    return -1;
}

}  // namespace

// Every effect has shapes that play from its age: a burst's shreds fly out while its flash fades, the
// confetti rises and falls, a ripple's rings spread; asking again plays it again from the start.
TEST(EffectDressingTest, EffectsPlayTheirShapes) {
    TestEngine t("effects");
    sb::EffectsManager* fx = nullptr;
    t.LoadScene("Fx", [&](eng::Scene& s) {
        fx = &sb::EffectsManager::Create(s);
        sb::EffectDressing::DressEffects(s, *fx);
    });
    for (auto* list : {&fx->effects, &fx->effectsRipple, &fx->effectWins, &fx->EffectTrails})
        for (auto& e : *list)
            EXPECT_FALSE(e->GetComponentsInChildren<eng::MeshRenderer>(true).empty()) << e->name();

    eng::GameObject& burst = *fx->effects[0];
    fx->CreateEffect(0, {0, 5, 20});
    // One frame has to pass before the reading, so that the shapes show the start of this
    // playback.
    t.Frame();
    const float flash0 = Alpha(burst, "Flash");
    t.Run(0.4f);
    EXPECT_GT(Spread(burst), 2.0f) << "shreds flew out";
    // A flash that starts at alpha 1 must be below 0.6 after 0.4 s.
    EXPECT_LT(Alpha(burst, "Flash"), flash0 * 0.6f) << "the flash fades";
    fx->CreateEffect(0, {0, 5, 40});
    t.Frame();
    // The replay begins while the shreds are still more than 2 out, so a spread below 1 shows that
    // the age was reset.
    EXPECT_LT(Spread(burst), 1.0f) << "played again from the start";

    eng::GameObject& ring = fx->effectsRipple[0]->transform().GetChild(0)->gameObject();
    fx->CreateEffectRipple(0, {0, 0, 60});
    t.Frame();
    const float r0 = ring.transform().localScale().x;
    t.Run(0.5f);
    EXPECT_GT(ring.transform().localScale().x, r0 * 1.5f) << "the ring spreads";

    eng::GameObject& win = *fx->effectWins[0];
    fx->CreateEffWin();
    t.Run(0.5f);
    float highest = 0;
    // Only direct children are measured, and the maximum starts at 0, so pieces below the origin
    // never lower it.
    for (auto* c : win.transform().children()) highest = std::max(highest, c->localPosition().y);
    EXPECT_GT(highest, 1.5f) << "confetti thrown up";
    // This brings the playback to about 3 s, against 0.5 s for the first height.
    t.Run(2.5f);
    float highestLater = 0;
    for (auto* c : win.transform().children()) highestLater = std::max(highestLater, c->localPosition().y);
    EXPECT_LT(highestLater, highest) << "and falling";
}

// The emoji's bubble and faces turn to whichever camera draws: the race camera behind the player, then a
// finish camera in front.
TEST(EffectDressingTest, EmojiFacesTheCamera) {
    TestEngine t("emoji");
    sb::Emojj* emoji = nullptr;
    eng::GameObject* behind = nullptr;
    eng::GameObject* front = nullptr;
    t.LoadScene("Emoji", [&](eng::Scene& s) {
        emoji = &sb::Emojj::Create(s);
        sb::EffectDressing::DressEmoji(s, *emoji);
        behind = &s.CreateObject("Race camera");
        behind->AddComponent<eng::Camera>();
        behind->transform().setPosition({0, 8, -15});
        front = &s.CreateObject("Finish camera");
        // The finish camera starts inactive, so the first check has only the race camera to turn
        // to.
        front->AddComponent<eng::Camera>().depth = 2;
        front->transform().setPosition({3, 4, 12});
        front->SetActive(false);
    });
    for (auto& icon : emoji->Icons1)
        EXPECT_GE(icon->GetComponentsInChildren<eng::MeshRenderer>(true).size(), 3u)
            << "a face with eyes and a mouth";
    emoji->HappyIcons();
    eng::GameObject& face = *emoji->Icons1[static_cast<size_t>(emoji->index)];
    t.Frame();
    // A forward z below -0.9 lies within about 26 degrees of -z, the side where the race camera
    // stands at z = -15.
    EXPECT_LT(face.transform().forward().z, -0.9f) << "towards the race camera";
    front->SetActive(true);
    t.Frame();
    // The race camera is still active at this point, so the face must have chosen the finish
    // camera, at z = 12 with depth 2, over it.
    EXPECT_GT(face.transform().forward().z, 0.9f) << "towards the finish camera";
}
