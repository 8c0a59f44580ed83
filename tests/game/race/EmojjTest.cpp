#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "game/race/Emojj.h"
#include "game/race/FollowTarget.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

// A race scene with the emoji over a plain player object and three plain bots tagged "bot".
struct EmojjRace {
    EmojjRace() {
        t.LoadScene("Playing", [this](eng::Scene& s) {
            player = &s.CreateObject("Player");
            e = &sb::Emojj::Create(s);
            e->Player = player;
            e->GetComponent<sb::FollowTarget>()->target = player;
            for (int k = 1; k <= 3; ++k) {
                auto& b = s.CreateObject("Bot " + std::to_string(k));
                b.setTag("bot");
                bots.push_back(&b);
                e->Bots.emplace_back(&b);
            }
        });
    }

    // The player's lead over bot k (1..3) in units of z.
    void Lead(int k, float lead) {
        player->transform().setPosition({0, 0, 100});
        bots[static_cast<size_t>(k - 1)]->transform().setPosition({0, 0, 100 - lead});
    }
    void Leaves(int k) { e->OnTriggerExit(*bots[static_cast<size_t>(k - 1)]); }
    static int Shown(const std::vector<eng::Handle<eng::GameObject>>& icons) {
        int n = 0;
        for (auto& h : icons) n += h->activeSelf() ? 1 : 0;
        return n;
    }
    int Happy() const { return Shown(e->Icons1); }
    int Sad() const { return Shown(e->Icons2); }
    bool Frame() const { return e->icon->activeSelf(); }

    TestEngine t{"emojj"};
    eng::GameObject* player = nullptr;
    std::vector<eng::GameObject*> bots;
    sb::Emojj* e = nullptr;
};

class EmojjTest : public ::testing::Test, protected EmojjRace {};

TEST_F(EmojjTest, BuiltWithFrameAndMatchingHiddenIcons) {
    EXPECT_EQ(sb::Emojj::Ins, e);
    EXPECT_FALSE(e->Check);
    EXPECT_GE(e->Icons1.size(), 2u);
    EXPECT_EQ(e->Icons1.size(), e->Icons2.size());
    EXPECT_FALSE(Frame());
    EXPECT_EQ(Happy() + Sad(), 0);
    // The zone travels with the player.
    player->transform().setPosition({1, 0, 42});
    t.Frame();
    EXPECT_EQ(e->transform().position(), player->transform().position());
}

TEST(EmojjGapTest, GapCheckOneSecondAfterTheBotLeaves) {
    struct Case {
        float lead;
        int happy, sad;
    };
    const Case cases[] = {{3.5f, 1, 0}, {-3.5f, 0, 1}, {3.0f, 0, 0}, {-3.0f, 0, 0}, {0.0f, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("lead " + std::to_string(c.lead));
        EmojjRace r;  // a fresh race: an even gap leaves its episode open
        r.Lead(2, c.lead);
        r.Leaves(2);
        EXPECT_TRUE(r.e->Check);
        r.t.Run(0.9f);
        EXPECT_EQ(r.Happy() + r.Sad(), 0) << "nothing before 1 s";
        r.t.Run(0.2f);
        EXPECT_EQ(r.Happy(), c.happy);
        EXPECT_EQ(r.Sad(), c.sad);
        EXPECT_EQ(r.Frame(), c.happy + c.sad > 0);
        EXPECT_TRUE(r.e->Check);
    }
}

TEST_F(EmojjTest, IconForTwoSecondsThenThreeOfQuiet) {
    Lead(1, 5);
    Leaves(1);
    t.Run(1.1f);
    ASSERT_EQ(Happy(), 1);
    t.Run(1.8f);  // 2.9 s
    EXPECT_EQ(Happy(), 1);
    t.Run(0.2f);  // 3.1 s
    EXPECT_EQ(Happy(), 0);
    EXPECT_FALSE(Frame());
    EXPECT_TRUE(e->Check);
    t.Run(2.8f);  // 5.9 s
    EXPECT_TRUE(e->Check);
    t.Run(0.2f);  // 6.1 s
    EXPECT_FALSE(e->Check);
}

TEST_F(EmojjTest, TwoBotsWithinSixSecondsStartOneEpisode) {
    Lead(1, 5);
    Leaves(1);
    t.Run(5.5f);
    Lead(2, -5);
    Leaves(2);  // ignored: the first episode is still quiet
    t.Run(2.0f);
    EXPECT_EQ(Sad(), 0);
    // After the quiet the next exit counts.
    Lead(3, -5);
    Leaves(3);
    t.Run(1.1f);
    EXPECT_EQ(Sad(), 1);
}

TEST_F(EmojjTest, EvenGapKeepsTheEpisodeOpenUntilTheFinishEmoji) {
    Lead(1, 3);
    Leaves(1);
    t.Run(10);
    EXPECT_TRUE(e->Check);
    Lead(2, 8);
    Leaves(2);
    t.Run(2);
    EXPECT_EQ(Happy() + Sad(), 0) << "later overtakes show nothing";
    e->HappyIcons();  // the player wins
    EXPECT_EQ(Happy(), 1);
    EXPECT_TRUE(Frame());
    t.Run(5.1f);
    EXPECT_FALSE(e->Check);
    Lead(2, 8);
    Leaves(2);
    t.Run(1.1f);
    EXPECT_EQ(Happy(), 1);
}

TEST_F(EmojjTest, FinishInSecondPlaceReplacesAnIconAtOnce) {
    Lead(1, 5);
    Leaves(1);
    t.Run(2.0f);  // happy icon showing for 1 s
    ASSERT_EQ(Happy(), 1);
    e->SadIcons();  // finished second
    EXPECT_EQ(Happy(), 0);
    EXPECT_EQ(Sad(), 1);
    EXPECT_TRUE(Frame());
    // The overtake's SetOff still closes the frame at its own time (3 s after the bot left).
    t.Run(1.1f);
    EXPECT_FALSE(Frame());
    EXPECT_EQ(Sad(), 0);
}

TEST_F(EmojjTest, ResetIconHidesEveryIcon) {
    e->HappyIcons();
    e->SadIcons();
    for (auto& h : e->Icons1) h->SetActive(true);
    e->ResetIcon();
    EXPECT_EQ(Happy() + Sad(), 0);
}

TEST_F(EmojjTest, OnlyBotsWithANumberStartAnEpisode) {
    auto& scene = *t.engine->scenes().activeScene();
    auto& walker = scene.CreateObject("Walker 1");  // untagged
    e->OnTriggerExit(walker);
    EXPECT_FALSE(e->Check);
    auto& unnamed = scene.CreateObject("Bot");
    unnamed.setTag("bot");
    eng::LogCapture log;
    e->OnTriggerExit(unnamed);
    EXPECT_FALSE(e->Check);
    EXPECT_TRUE(log.Contains("\"Bot\""));
}

// Through the physics world: the zone follows the player and a bot's body pulling away leaves it.
TEST_F(EmojjTest, BotBodyLeavingTheZoneAroundThePlayer) {
    eng::GameObject& bot = *bots[1];
    auto& body = bot.AddComponent<eng::RigidBody>();
    body.setIsKinematic(true);
    bot.AddComponent<eng::BoxCollider>(glm::vec3(1, 1, 2));
    player->transform().setPosition({-4, 0, 200});
    bot.transform().setPosition({4, 0, 200});
    t.Run(0.2f);
    EXPECT_FALSE(e->Check) << "entering (and staying in) the zone starts nothing";
    // The player moves on with the bot beside it: still inside.
    for (int i = 0; i < 30; ++i) {
        player->transform().setPosition({-4, 0, 200 + i * 0.2f});
        bot.transform().setPosition({4, 0, 200 + i * 0.2f});
        t.Frame();
    }
    EXPECT_FALSE(e->Check);
    bot.transform().setPosition({4, 0, 220});  // pulls 14 ahead
    t.Run(0.1f);
    EXPECT_TRUE(e->Check);
    t.Run(1.0f);
    EXPECT_EQ(Sad(), 1);
}

}  // namespace
