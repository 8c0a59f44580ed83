#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

// A vehicle model's controller: run (looping), transform (ends with "EventEndAni"), wait at the start.
std::shared_ptr<eng::AnimatorController> VehicleController() {
    auto c = std::make_shared<eng::AnimatorController>("vehicle");
    c->AddState("status", 0, {"run", 0.5f, true, {{0.25f, "Step"}}, {}});
    c->AddState("status", 1, {"transform", 1.0f, false, {{1.0f, "EventEndAni"}}, {}});
    c->AddState("status", 3, {"wait", 2.0f, true, {}, {}});
    return c;
}

// Counts the operations the animator sends to its object, with the game time of each.
struct EventLog : eng::Component {
    std::vector<std::pair<std::string, double>> calls;
    void Awake() override {
        for (const char* name : {"Step", "EventEndAni"})
            RegisterOperation(
                name, [this, n = std::string(name)] { calls.emplace_back(n, engine().time().time()); });
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& c : calls) n += c.first == name;
        return n;
    }
};

struct Model {
    eng::Animator* animator = nullptr;
    EventLog* log = nullptr;
};

Model BuildModel(TestEngine& t) {
    Model m;
    t.LoadScene("Anim", [&](eng::Scene& s) {
        auto& go = s.CreateObject("Car 1");
        m.log = &go.AddComponent<EventLog>();
        m.animator = &go.AddComponent<eng::Animator>();
        m.animator->setController(VehicleController());
    });
    return m;
}

}  // namespace

TEST(AnimatorTest, ParameterSelectsClipAndRestartsOnlyOnChange) {
    TestEngine t;
    auto m = BuildModel(t);
    auto& a = *m.animator;
    EXPECT_TRUE(a.IsPlaying("run"));

    a.SetInteger("status", 1);
    EXPECT_TRUE(a.IsPlaying("transform"));
    EXPECT_FLOAT_EQ(a.clipTime(), 0.0f);
    a.Advance(0.4f);
    a.SetInteger("status", 1);  // same value: the clip carries on
    EXPECT_NEAR(a.clipTime(), 0.4f, 1e-6);
    a.SetInteger("status", 7);  // no state for 7: the clip carries on
    EXPECT_TRUE(a.IsPlaying("transform"));
    EXPECT_EQ(a.GetInteger("status"), 7);

    a.SetInteger("status", 3);
    EXPECT_TRUE(a.IsPlaying("wait"));
    EXPECT_FLOAT_EQ(a.clipTime(), 0.0f);

    // Bool parameters select like ints, alone or combined with them.
    auto walker = std::make_shared<eng::AnimatorController>("walker");
    walker->AddState({"idle", {{"status", 0}, {"Check", 0}}, {"idle", 1, true, {}, {}}});
    walker->AddState({"walk", {{"status", 1}, {"Check", 0}}, {"walk", 1, true, {}, {}}});
    walker->AddState({"carryWalk", {{"status", 1}, {"Check", 1}}, {"carryWalk", 1, true, {}, {}}});
    a.setController(walker);
    a.SetInteger("status", 1);
    a.SetBool("Check", true);
    EXPECT_TRUE(a.IsPlaying("carryWalk"));
    EXPECT_TRUE(a.GetBool("Check"));
}

TEST(AnimatorTest, EndEventFiresOnceAtClipTimeOverSpeed) {
    struct Case {
        float speed;
        double fireAt;
    };
    for (Case c : {Case{1.0f, 1.0}, Case{1.3f, 1.0 / 1.3}, Case{2.0f, 0.5}}) {
        SCOPED_TRACE(c.speed);
        TestEngine t;
        auto m = BuildModel(t);
        m.animator->setSpeed(c.speed);
        double start = t.engine->time().time();
        m.animator->SetInteger("status", 1);
        t.Run(3.0f);
        ASSERT_EQ(m.log->Count("EventEndAni"), 1);
        double at = 0;
        for (auto& call : m.log->calls)
            if (call.first == "EventEndAni") at = call.second - start;
        EXPECT_NEAR(at, c.fireAt, 1.0 / 60 + 1e-6);
        EXPECT_TRUE(m.animator->finished());
        EXPECT_FLOAT_EQ(m.animator->normalizedTime(), 1.0f);
    }
}

TEST(AnimatorTest, LoopingClipFiresItsEventsEveryPass) {
    TestEngine t;
    auto m = BuildModel(t);
    // run: 0.5 s loop with "Step" at 0.25 s. One big step crosses three passes' events.
    m.animator->Play("run");
    m.log->calls.clear();
    m.animator->Advance(1.3f);
    EXPECT_EQ(m.log->Count("Step"), 3);
    EXPECT_EQ(m.animator->loopCount(), 2);
    EXPECT_NEAR(m.animator->clipTime(), 0.3f, 1e-5);
    m.animator->Advance(0.0f);  // no time, no event
    EXPECT_EQ(m.log->Count("Step"), 3);
}

TEST(AnimatorTest, HidingInTheEndEventResetsTheModelForItsNextShow) {
    // A transformation hides the old model from inside its end event; shown again later it must start
    // from its default state, not replay the transformation and send its end event a second time.
    TestEngine t;
    auto m = BuildModel(t);
    auto& go = m.animator->gameObject();
    m.log->RegisterOperation("EventEndAni", [&] {
        m.log->calls.emplace_back("EventEndAni", 0);
        go.SetActive(false);
    });
    m.animator->SetInteger("status", 1);
    t.Run(1.5f);
    ASSERT_EQ(m.log->Count("EventEndAni"), 1);
    EXPECT_EQ(m.animator->GetInteger("status"), 0);
    go.SetActive(true);
    EXPECT_TRUE(m.animator->IsPlaying("run"));
    t.Run(1.5f);
    EXPECT_EQ(m.log->Count("EventEndAni"), 1);
    EXPECT_GT(m.log->Count("Step"), 0);

    // With the state kept, the parameters survive the hide.
    m.animator->keepStateOnDisable = true;
    m.animator->SetInteger("status", 3);
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_TRUE(m.animator->IsPlaying("wait"));
}

TEST(AnimatorTest, BadClipDataIsReportedAndClamped) {
    eng::LogCapture log;
    eng::AnimatorController c("broken");
    c.AddState("status", 0, {"neg", -1.0f, false, {{2.0f, "Late"}}, {}});
    EXPECT_TRUE(log.Contains("clip \"neg\""));
    EXPECT_TRUE(log.Contains("event \"Late\""));
    EXPECT_EQ(c.states()[0].clip.duration, 0.0f);
    EXPECT_EQ(c.states()[0].clip.events[0].time, 0.0f);
}
