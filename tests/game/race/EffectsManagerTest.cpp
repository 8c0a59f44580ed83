/*
 * Checks that EffectsManager serves requests from effects already placed in the scene, showing and
 * hiding them instead of making new ones. A request picks objects by their index in one of four
 * lists, and the EffectObject on each one times its end, so the tests make a request, run the
 * scene for a while and look at which objects are active.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/race/EffectObject.h"
#include "game/race/EffectsManager.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

class EffectsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager is created while the scene is being built, so m is set only once LoadScene
        // has run this callback.
        t.LoadScene("Playing", [this](eng::Scene& s) { m = &sb::EffectsManager::Create(s); });
    }
    static bool Shown(const eng::Handle<eng::GameObject>& h) { return h->activeInHierarchy(); }

    TestEngine t{"effects"};
    sb::EffectsManager* m = nullptr;
};

TEST_F(EffectsManagerTest, PrePlacedEffectsStartHidden) {
    EXPECT_EQ(sb::EffectsManager::instance, m);
    EXPECT_EQ(m->effects.size(), 4u);
    EXPECT_EQ(m->effectsRipple.size(), 8u);
    EXPECT_EQ(m->effectWins.size(), 2u);
    EXPECT_EQ(m->EffectTrails.size(), 8u);
    for (auto* list : {&m->effects, &m->effectsRipple, &m->effectWins, &m->EffectTrails})
        for (auto& h : *list) {
            EXPECT_FALSE(Shown(h));
            EXPECT_NE(h->GetComponent<sb::EffectObject>(), nullptr);
        }
}

// Each request shows its effects (placed where asked) and each effect ends on its own.
TEST_F(EffectsManagerTest, EffectsShowAndEndOnTheirOwn) {
    const glm::vec3 pos{1, 4.2f, 7};
    struct Case {
        const char* what;
        std::function<void()> call;
        std::vector<eng::Handle<eng::GameObject>> shown;
        bool placed;
    };
    // The cases run one after another in the same scene; each waits until its effects are over
    // before the next begins.
    const std::vector<Case> cases = {
        {"burst", [&] { m->CreateEffect(2, pos); }, {m->effects[2]}, true},
        {"ripple", [&] { m->CreateEffectRipple(5, pos); }, {m->effectsRipple[5]}, true},
        {"win", [&] { m->CreateEffWin(); }, {m->effectWins[0], m->effectWins[1]}, false},
        {"trail", [&] { m->EffectTrail(2, 3); }, {m->EffectTrails[2], m->EffectTrails[3]}, false},
    };
    for (const auto& c : cases) {
        c.call();
        float life = 0;
        for (auto& h : c.shown) {
            EXPECT_TRUE(Shown(h)) << c.what;
            if (c.placed) {
                EXPECT_EQ(h->transform().position(), pos) << c.what;
            }
            // The last effect's lifetime stands for all in the case, so effects shown together are
            // expected to last equally long.
            life = h->GetComponent<sb::EffectObject>()->lifetime;
        }
        EXPECT_GT(life, 0.0f) << c.what;
        // Looks 0.1 s before and 0.1 s after the end: a lifetime of 1 s would be checked at 0.9 s
        // and 1.1 s.
        t.Run(life - 0.1f);
        for (auto& h : c.shown) EXPECT_TRUE(Shown(h)) << c.what << " still plays";
        t.Run(0.2f);
        for (auto& h : c.shown) EXPECT_FALSE(Shown(h)) << c.what << " ended on its own";
    }
}

TEST_F(EffectsManagerTest, SecondBurstReusesTheObjectAndPlaysAgain) {
    auto burst = m->effects[0];
    m->CreateEffect(0, {0, 4.2f, 4});
    t.Run(0.6f);
    // Asked for while the first burst still plays: the same object moves to z 20 and its age
    // starts again from zero, so it is still shown 1.2 s after the first request and gone 1.1 s
    // after the second.
    m->CreateEffect(0, {0, 4.2f, 20});
    EXPECT_EQ(burst->transform().position().z, 20.0f);
    EXPECT_NEAR(burst->GetComponent<sb::EffectObject>()->age(), 0.0f, 1e-6f);
    t.Run(0.6f);  // past the first burst's end
    EXPECT_TRUE(Shown(burst));
    t.Run(0.5f);
    EXPECT_FALSE(Shown(burst));
    int hiddenBursts = 0;
    for (auto& h : m->effects) hiddenBursts += Shown(h) ? 0 : 1;
    EXPECT_EQ(hiddenBursts, 4) << "no other burst object was used";
}

TEST_F(EffectsManagerTest, EndRippleHidesBothAtOnce) {
    m->CreateEffectRipple(0, {0, 0, 10});
    m->CreateEffectRipple(1, {2, 0, 10});
    t.Run(0.5f);
    // No time runs between this call and the checks, so the ripples cannot have ended by their own
    // timers in between.
    m->EndEffectRipple(0, 1);
    EXPECT_FALSE(Shown(m->effectsRipple[0]));
    EXPECT_FALSE(Shown(m->effectsRipple[1]));
}

TEST_F(EffectsManagerTest, IndexOutsideItsArrayIsReported) {
    eng::LogCapture log;
    // Index 4 is one past the last of the four effects; below, -1 and 8 miss the eight ripples on
    // either side, and each bad index gets its own message.
    m->CreateEffect(4, {0, 0, 0});
    m->EndEffectRipple(-1, 8);
    m->EffectTrail(0, 9);
    EXPECT_TRUE(log.Contains("effects has no element 4"));
    EXPECT_TRUE(log.Contains("effectsRipple has no element -1"));
    EXPECT_TRUE(log.Contains("effectsRipple has no element 8"));
    EXPECT_TRUE(log.Contains("EffectTrails has no element 9"));
    EXPECT_TRUE(Shown(m->EffectTrails[0])) << "the valid half still runs";
}

}  // namespace
