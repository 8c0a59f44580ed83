#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "tests/game/minigame/MiniGameWorld.h"

namespace {

// The pile's amount over time: one sample per frame while it changes.
struct Timeline {
    std::vector<std::pair<double, int>> changes;
};

}  // namespace

TEST(MoneyTest, BillsShownFollowTheAmount) {
    struct Case {
        int money, bills;
    };
    for (Case c : {Case{0, 0}, Case{99, 0}, Case{700, 7}, Case{2999, 29}, Case{3000, 30}, Case{5000, 30}})
        EXPECT_EQ(sb::proccessMoney::BillsOf(c.money), c.bills) << c.money;
}

TEST(MoneyTest, BillFliesHomeHiddenOrComesBack) {
    testing_support::TestEngine t;
    sb::MoveMoney* bill = nullptr;
    sb::MoveMoney* bill2 = nullptr;
    eng::GameObject* home = nullptr;
    eng::GameObject* target = nullptr;
    t.LoadScene("Bills", [&](eng::Scene& s) {
        home = &s.CreateObject("Home");
        home->transform().setPosition({0, 0, 0});
        target = &s.CreateObject("Target");
        target->transform().setPosition({0, 0, 10});
        target->transform().setRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
        bill = &s.CreateObject("Bill", &home->transform()).AddComponent<sb::MoveMoney>();
        bill2 = &s.CreateObject("Bill2", &home->transform()).AddComponent<sb::MoveMoney>();
        bill2->transform().setLocalPosition({2, 0, 0});
    });
    ASSERT_EQ(bill->parent.get(), home);

    bill->target = target;
    bill->SetMove();
    EXPECT_EQ(bill->transform().parent(), nullptr);  // detached, in place
    t.engine->Frame(0.02f);                          // one physics step: at most 1.5 units
    EXPECT_NEAR(bill->transform().position().z, 1.5f, 1e-4);
    t.Run(0.2f, 0.02f);
    EXPECT_NEAR(bill->transform().position().z, 10, 1e-4);  // arrived, with the target's turn
    EXPECT_NEAR(glm::dot(bill->transform().rotation(), target->transform().rotation()), 1, 1e-4);
    EXPECT_TRUE(bill->gameObject().activeSelf());
    t.Run(0.3f, 0.02f);  // 0.5 s after SetMove: home, hidden, lying at 90 degrees about z
    EXPECT_FALSE(bill->gameObject().activeSelf());
    EXPECT_EQ(bill->transform().parent(), &home->transform());
    EXPECT_EQ(bill->transform().localPosition(), glm::vec3(0));
    EXPECT_NEAR(glm::degrees(glm::angle(bill->transform().localRotation())), 90, 1e-3);
    EXPECT_FALSE(bill->CheckMove);

    bill2->target = target;
    bill2->SetMove2();
    t.Run(1.0f, 0.02f);
    EXPECT_NEAR(bill2->transform().position().z, 10, 1e-4);
    EXPECT_EQ(bill2->transform().parent(), &home->transform());
    t.Run(0.6f, 0.02f);  // 1.5 s: back where it started, still shown
    EXPECT_NEAR(glm::distance(bill2->transform().position(), glm::vec3(2, 0, 0)), 0, 1e-4);
    EXPECT_TRUE(bill2->gameObject().activeSelf());
    EXPECT_FALSE(bill2->CheckMove);
}

TEST(MoneyTest, PileOf700EmptiesInSevenStepsOntoTheWalker) {
    MiniGameWorld w;
    sb::Pref::SetMoneyMapStart(700);
    w.Load();
    w.t.Frame();
    sb::GetMoneys& pile = w.pile(0);
    sb::proccessMoney& stack = *sb::proccessMoney::ins;
    EXPECT_EQ(MiniGameWorld::Shown(pile.ArrayMoneys), 7);
    EXPECT_EQ(pile.textCoin->text, "700");
    EXPECT_TRUE(pile.CanvasCoin->activeSelf());
    EXPECT_EQ(MiniGameWorld::Shown(stack.ArrayMoneys), 0);

    w.PlaceOnPile(0);
    std::vector<double> steps;
    int last = pile.Moneys;
    for (int i = 0; i < 90; ++i) {
        w.t.Frame();
        if (pile.Moneys != last) {
            steps.push_back(w.t.engine->time().time());
            last = pile.Moneys;
        }
    }
    ASSERT_EQ(steps.size(), 7u);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_NEAR(steps[i] - steps[i - 1], 0.1, 0.02) << i;
    EXPECT_EQ(pile.Moneys, 0);
    EXPECT_EQ(stack.Moneys, 700);
    EXPECT_EQ(pile.textCoin->text, "0");
    EXPECT_FALSE(pile.CanvasCoin->activeSelf());
    EXPECT_EQ(MiniGameWorld::Shown(pile.ArrayMoneys), 0);   // all flown off
    EXPECT_EQ(MiniGameWorld::Shown(stack.ArrayMoneys), 7);  // and carried
    EXPECT_TRUE(w.model().animator->GetBool(sb::Const::Check));
    EXPECT_EQ(sb::UiMiniGame::Ins->Coin2Txt->text, "700");
    EXPECT_EQ(sb::Pref::GetMoneyMapStart(), 700);  // saved only when the walker leaves

    w.Place({0, 8});
    w.t.Run(0.1f);
    EXPECT_EQ(sb::Pref::GetMoneyMapStart(), 0);
    EXPECT_EQ(sb::Pref::GetMoneyPlayer(), 700);  // saved together, so a closed app loses nothing
}

TEST(MoneyTest, PileOf5000KeepsThirtyBillsAndFliesItsExtrasUntilBelow3000) {
    MiniGameWorld w;
    sb::Pref::SetMoneyMapStart(5000);
    w.Load();
    w.t.Frame();
    sb::GetMoneys& pile = w.pile(0);
    EXPECT_EQ(MiniGameWorld::Shown(pile.ArrayMoneys), 30);
    ASSERT_GE(pile.ArrayMoneys2.size(), 2u);
    sb::MoveMoney& extra0 = *pile.ArrayMoneys2[0];
    const glm::vec3 extraHome = extra0.transform().position();
    EXPECT_TRUE(extra0.gameObject().activeInHierarchy());  // the extras lie on the top bill

    w.PlaceOnPile(0);
    w.t.Run(0.05f);  // the first pick-up: 4900 left
    EXPECT_EQ(pile.Moneys, 4900);
    EXPECT_TRUE(extra0.CheckMove);
    EXPECT_EQ(pile.Index2, 1);
    w.t.Run(1.0f);  // ten more
    EXPECT_EQ(MiniGameWorld::Shown(pile.ArrayMoneys), 30);
    w.t.Run(0.6f);  // 1.5 s after its flight began the first extra is back, still shown
    EXPECT_FALSE(extra0.CheckMove);
    EXPECT_NEAR(glm::distance(extra0.transform().position(), extraHome), 0, 1e-3);
    EXPECT_TRUE(extra0.gameObject().activeSelf());

    // 20 pick-ups take the pile to 3000; the 21st (2900) sends the top bill away.
    // Stepping off at 3000 leaves all thirty; below that one bill per 100 stays.
    while (pile.Moneys > 3000) w.t.Frame();
    w.Place({0, 8});
    w.t.Run(0.6f);
    EXPECT_GE(pile.Moneys, 2900);  // at most one more pick-up before the step off is seen
    EXPECT_EQ(MiniGameWorld::Shown(pile.ArrayMoneys), pile.Moneys / 100 == 29 ? 29 : 30);
    w.PlaceOnPile(0);
    while (pile.Moneys > 2500) w.t.Frame();
    w.Place({0, 8});
    w.t.Run(0.6f);  // the flown bills are home, hidden
    const int left = pile.Moneys;
    EXPECT_LE(left, 2500);
    EXPECT_EQ(MiniGameWorld::Shown(pile.ArrayMoneys), left / 100);
    EXPECT_EQ(sb::Pref::GetMoneyMapStart(), left);

    // The walker carries 30 bills from 3000 on.
    w.PlaceOnPile(0);
    w.t.Frame();
    while (pile.Moneys > 0) w.t.Frame();
    EXPECT_EQ(sb::proccessMoney::ins->Moneys, 5000);
    EXPECT_EQ(MiniGameWorld::Shown(sb::proccessMoney::ins->ArrayMoneys), 30);
}

TEST(MoneyTest, PileOfAnotherAreaStaysEmptyAndNeverWipesTheBankedMoney) {
    MiniGameWorld w;
    sb::Pref::SetIdMapGame(1);
    sb::Pref::SetMoneyMapStart(700);
    w.Load();
    w.t.Frame();
    sb::GetMoneys& other = w.pile(0);
    EXPECT_EQ(other.Moneys, 0);
    EXPECT_EQ(MiniGameWorld::Shown(other.ArrayMoneys), 0);
    EXPECT_FALSE(other.CanvasCoin->activeSelf());
    EXPECT_EQ(w.pile(1).Moneys, 700);

    // Crossing the empty pile of area 0 picks up nothing and leaves the banked 700 alone.
    w.PlaceOnPile(0);
    w.t.Run(0.3f);
    w.Place({0, 8});
    w.t.Run(0.1f);
    EXPECT_EQ(sb::proccessMoney::ins->Moneys, 0);
    EXPECT_EQ(sb::Pref::GetMoneyMapStart(), 700);
}

TEST(MoneyTest, PaymentSavesAtOnceAndEmptyHandsPayNothing) {
    MiniGameWorld w;
    sb::Pref::SetMoneyPlayer(200);
    sb::Pref::SetCoin(40);
    w.Load();
    w.t.Frame();
    sb::proccessMoney& stack = *sb::proccessMoney::ins;
    EXPECT_EQ(MiniGameWorld::Shown(stack.ArrayMoneys), 2);
    EXPECT_EQ(sb::UiMiniGame::Ins->Coin2Txt->text, "200");
    EXPECT_EQ(sb::UiMiniGame::Ins->Coin1Txt->text, "40");

    w.model().animator->SetBool(sb::Const::Check, true);
    w.PlaceOnPad(0);
    w.t.Run(0.05f);
    EXPECT_EQ(stack.Moneys, 100);
    EXPECT_EQ(sb::Pref::GetMoneyPlayer(), 100);
    EXPECT_EQ(sb::UiMiniGame::Ins->Coin2Txt->text, "100");
    w.t.Run(0.6f);
    EXPECT_EQ(stack.Moneys, 0);
    EXPECT_EQ(sb::Pref::GetMoneyPlayer(), 0);
    EXPECT_EQ(sb::Pref::GetMoneyFactory(), 200);
    EXPECT_EQ(MiniGameWorld::Shown(stack.ArrayMoneys), 0);
    EXPECT_FALSE(w.model().animator->GetBool(sb::Const::Check));

    // Back on the pad with nothing carried: no payment starts.
    w.Place({0, 8});
    w.t.Run(0.1f);
    w.PlaceOnPad(0);
    w.t.Run(0.3f);
    EXPECT_FALSE(w.plot(0).checkGet);
    EXPECT_EQ(sb::Pref::GetMoneyFactory(), 200);
}

// The run button can be pressed with the walker still on the pile, where no zone exit saves it: the pile and
// the carried money must be saved together there, so that the next visit neither doubles nor loses money.
TEST(MoneyTest, RunButtonSavesThePileWithTheCarriedMoney) {
    struct Case {
        const char* what;
        float standing;  // seconds on the pile before the press
        bool leaveFirst;
        int pile;  // saved after the press; -1: part taken
    };
    for (Case c : {Case{"all taken, still on the pile", 2.0f, false, 0},
                   Case{"part taken, still on the pile", 0.75f, false, -1},
                   Case{"all taken, left the pile", 2.0f, true, 0}}) {
        MiniGameWorld w;
        w.t.engine->scenes().Register(sb::Const::Playing, [](eng::Scene&) {});
        sb::Pref::SetMoneyMapStart(1500);
        w.Load();
        w.t.Frame();
        w.PlaceOnPile(0);
        w.t.Run(c.standing);
        if (c.leaveFirst) {
            w.Place({0, 8});
            w.t.Run(0.1f);
        }
        const int onPile = w.pile(0).Moneys;
        const int carried = sb::proccessMoney::ins->Moneys;
        ASSERT_EQ(onPile + carried, 1500) << c.what;
        if (c.pile < 0) {
            ASSERT_GT(onPile, 0) << c.what;
        } else {
            ASSERT_EQ(onPile, c.pile) << c.what;
        }
        sb::UiMiniGame::Ins->Btn_RunGame();
        EXPECT_EQ(sb::Pref::GetMoneyMapStart(), onPile) << c.what;
        EXPECT_EQ(sb::Pref::GetMoneyPlayer(), carried) << c.what;
    }
}
