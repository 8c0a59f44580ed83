/*
 * Runs tweens inside a test engine, steps it frame by frame and compares the tweened values with
 * ones worked out by hand. The builders in Tweens register a tween with the engine's TweenManager
 * and return a handle that sets ease, loops, delay and callbacks, and later pauses or kills it.
 * Values change only when a frame advances or a kill asks for completion. Sixteen default frames
 * make one second of unscaled time, so a frame count translates directly into a tween's progress.
 * Many callbacks write to locals by reference, so those locals must outlive the tween.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/TestEngine.h"

using eng::Ease;
using eng::LoopType;
using eng::Tweens;
using testing_support::TestEngine;

namespace {

// Exact in binary, so frame times land exactly on sixteenths of a second.
constexpr float kDt = 1.0f / 16.0f;

// GoogleTest builds a new fixture for each test, so an engine and its tweens never carry over from
// one test to the next.
struct TweenTest : ::testing::Test {
    TestEngine t{"tween"};
    eng::TweenManager& tweens() { return t.engine->tweens(); }
    eng::Scene& scene() { return t.engine->scenes().persistentScene(); }
    eng::GameObject& Make(const std::string& name) { return scene().CreateObject(name); }
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) t.Frame(dt);
    }
};

// Gives a value tween something to write to that is destroyed together with its object.
struct Holder : eng::Component {
    float value = 0;
};

}  // namespace

// The samples follow from the formulas: OutQuad at a quarter is 1 - 0.75 * 0.75 = 0.4375, and
// InOutCubic there is 4 * 0.25^3 = 0.0625. Input outside 0 to 1 is clamped, and the ends are
// compared exactly because tweens must land on their end value without rounding.
TEST(TweenEaseTest, CurvesHitTheirKnownValuesAndEndExactly) {
    struct Case {
        Ease ease;
        float quarter, half;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f},       {Ease::InQuad, 0.0625f, 0.25f},
        {Ease::OutQuad, 0.4375f, 0.75f},   {Ease::InCubic, 0.015625f, 0.125f},
        {Ease::InOutCubic, 0.0625f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_FLOAT_EQ(eng::Evaluate(c.ease, 0.25f), c.quarter);
        EXPECT_FLOAT_EQ(eng::Evaluate(c.ease, 0.5f), c.half);
        EXPECT_EQ(eng::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(eng::Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_EQ(eng::Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(eng::Evaluate(c.ease, 1.5f), 1.0f);
    }
}

// Eight frames are half the duration, where OutQuad gives 0.75 and so 75; a linear ease would give
// 50.
TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float v = -1;
    Tweens::Float(tweens(), 0, 100, 1, [&](float x) { v = x; });
    Frames(8);
    EXPECT_FLOAT_EQ(v, 75.0f);
}

TEST_F(TweenTest, InCubicRampStaysLowThroughItsFirstHalf) {
    // The eased speed change: 0 to 20 over 0.75 s barely moves in its first half.
    float v = -1;
    int completions = 0;
    Tweens::Float(tweens(), 0, 20, 0.75f, [&](float x) { v = x; }).SetEase(Ease::InCubic).OnComplete([&] {
        ++completions;
    });
    for (int frame = 1; frame <= 12; ++frame) {
        t.Frame(kDt);
        if (frame * kDt <= 0.375f) {
            EXPECT_LT(v, 3.0f) << "at " << frame * kDt << " s";
        }
        // Frame 6 is 0.375 s, half the duration: 20 * 0.5^3 = 2.5.
        if (frame == 6) {
            EXPECT_FLOAT_EQ(v, 2.5f);
        }
    }
    EXPECT_EQ(v, 20.0f);
    EXPECT_EQ(completions, 1);
    // Frames past the end show that the completion does not fire again.
    Frames(4);
    EXPECT_EQ(completions, 1);
}

// The end values have no exact binary form, so computing start + (end - start) could miss them by
// a rounding step. The exact comparisons therefore need the end value itself to be written on the
// last frame.
TEST_F(TweenTest, EveryEaseEndsExactlyOnItsEndValue) {
    const glm::vec3 end(0.1f, -7.3f, 1234.567f);
    for (Ease e : {Ease::Linear, Ease::InCubic, Ease::InOutCubic, Ease::InQuad, Ease::OutQuad}) {
        SCOPED_TRACE(static_cast<int>(e));
        auto& go = Make("mover");
        go.transform().setPosition({3, 4, 5});
        float value = 0.1f;
        Tweens::Move(go.transform(), end, 0.7f).SetEase(e);
        Tweens::To(
            tweens(), [&] { return value; }, [&](float x) { value = x; }, 0.3f, 0.7f)
            .SetEase(e);
        Frames(43, 1.0f / 60.0f);  // 0.7 s lands between frames: the last frame overshoots
        EXPECT_EQ(go.transform().position(), end);
        EXPECT_EQ(value, 0.3f);
        // Also shows that no tween still refers to this pass's local value when it goes out of
        // scope.
        EXPECT_EQ(tweens().ActiveCount(), 0);
    }
}

TEST_F(TweenTest, StartValueIsTakenAtTheFirstRunAfterTheDelay) {
    auto& a = Make("a");
    Tweens::Move(a.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear);
    a.transform().setPosition({6, 0, 0});  // moved after creation, before the tween first runs
    // Half of the way from 6 to 10 is 8; a start value taken at creation would have given 5.
    Frames(8);
    EXPECT_FLOAT_EQ(a.transform().position().x, 8.0f);

    auto& b = Make("b");
    Tweens::Move(b.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(4);
    EXPECT_EQ(b.transform().position().x, 0.0f);
    b.transform().setPosition({2, 0, 0});  // still within the delay
    // Four frames use up the rest of the 0.5 s delay and eight run half the tween, from 2 to 6.
    Frames(4 + 8);
    EXPECT_FLOAT_EQ(b.transform().position().x, 6.0f);
}

TEST_F(TweenTest, PausedAndKilledTweensCallNothing) {
    float v = 0;
    int updates = 0, completions = 0;
    auto h = Tweens::Float(tweens(), 0, 10, 1, [&](float x) { v = x; })
                 .SetEase(Ease::Linear)
                 .OnUpdate([&] { ++updates; })
                 .OnComplete([&] { ++completions; });
    Frames(4);
    EXPECT_FLOAT_EQ(v, 2.5f);
    EXPECT_EQ(updates, 4);

    // A paused tween stays active but is not playing, and the ten frames spent paused do not count
    // towards its progress.
    h.Pause();
    Frames(10);
    EXPECT_EQ(updates, 4);
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    h.Play();
    Frames(4);
    EXPECT_FLOAT_EQ(v, 5.0f);  // resumes where it stood

    h.Kill();
    EXPECT_FALSE(h.IsActive());
    Frames(20);
    EXPECT_FLOAT_EQ(v, 5.0f);
    // Four updates before the pause and four after it. A plain kill leaves the value where it was
    // and skips the completion.
    EXPECT_EQ(updates, 8);
    EXPECT_EQ(completions, 0);
    h.Play();
    h.Kill(true);  // an inert handle does nothing
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCompletesOnce) {
    float v = 0;
    int completions = 0;
    auto h = Tweens::Float(tweens(), 0, 10, 1, [&](float x) { v = x; }).OnComplete([&] { ++completions; });
    Frames(3);
    h.Kill(true);
    EXPECT_EQ(v, 10.0f);
    EXPECT_EQ(completions, 1);
    Frames(20);
    EXPECT_EQ(completions, 1);

    // Before its first run it still takes its start value, then lands on the end.
    auto& go = Make("go");
    go.transform().setLocalScale(glm::vec3(3));
    // No frame runs between creation and the kill, so the scale has to go from 3 to 1.2 within the
    // call itself.
    Tweens::Scale(go.transform(), 1.2f, 0.5f).Kill(true);
    EXPECT_EQ(go.transform().localScale(), glm::vec3(1.2f));
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    struct Case {
        int loops;
        LoopType type;
        std::vector<std::pair<float, float>> samples;  // time, value
        bool completes;
    };
    const Case cases[] = {
        {2, LoopType::Yoyo, {{0.5f, 5}, {1.0f, 10}, {1.5f, 5}, {2.0f, 0}, {3.0f, 0}}, true},
        {3, LoopType::Yoyo, {{1.5f, 5}, {2.25f, 2.5f}, {3.0f, 10}}, true},
        {2, LoopType::Restart, {{0.5f, 5}, {1.25f, 2.5f}, {2.0f, 10}}, true},
        {-1, LoopType::Yoyo, {{1.25f, 7.5f}, {3.25f, 7.5f}, {6.5f, 5}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.loops) + (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
        float v = -1;
        int completions = 0;
        auto h = Tweens::Float(tweens(), 0, 10, 1, [&](float x) { v = x; })
                     .SetEase(Ease::Linear)
                     .SetLoops(c.loops, c.type)
                     .OnComplete([&] { ++completions; });
        float now = 0;
        for (auto [time, value] : c.samples) {
            // Steps only the time since the previous sample; adding a half rounds to the nearest
            // frame. From 0.5 to 1.25 s that is 12 frames.
            Frames(static_cast<int>((time - now) / kDt + 0.5f));
            now = time;
            EXPECT_FLOAT_EQ(v, value) << "at " << time << " s";
        }
        EXPECT_EQ(completions, c.completes ? 1 : 0);
        EXPECT_EQ(h.IsActive(), !c.completes);
        // The endless case is still running and writes to v, which is about to go out of scope.
        // For finished tweens the call does nothing.
        h.Kill();
    }
}

TEST_F(TweenTest, JumpArcsPeakMidwayAndLandOnTheTarget) {
    auto& go = Make("jumper");
    // A jump count of 0 gives one arc; it adds its full height halfway through.
    Tweens::Jump(go.transform(), {4, 2, 8}, 3, 0, 1).SetEase(Ease::Linear);
    Frames(8);
    glm::vec3 mid = go.transform().position();
    EXPECT_FLOAT_EQ(mid.x, 2.0f);
    EXPECT_FLOAT_EQ(mid.z, 4.0f);
    EXPECT_FLOAT_EQ(mid.y, 1.0f + 3.0f);  // baseline halfway up, plus the full arc
    Frames(8);
    EXPECT_EQ(go.transform().position(), glm::vec3(4, 2, 8));

    // Two arcs touch down halfway; x and z follow the ease while the arcs keep to plain time.
    auto& two = Make("hopper");
    // With no ease set, x follows OutQuad: at a quarter of the time it is 4 * 0.4375 = 1.75. Each
    // arc lasts half a second, so the peaks fall at 0.25 and 0.75 s, and the baseline stays at 0
    // because start and target share the same y.
    Tweens::Jump(two.transform(), {4, 0, 8}, 3, 2, 1);
    Frames(4);
    EXPECT_FLOAT_EQ(two.transform().position().y, 3.0f);
    EXPECT_FLOAT_EQ(two.transform().position().x, 4.0f * eng::Evaluate(Ease::OutQuad, 0.25f));
    Frames(4);
    EXPECT_NEAR(two.transform().position().y, 0.0f, 1e-5f);
    Frames(4);
    EXPECT_FLOAT_EQ(two.transform().position().y, 3.0f);
    Frames(4);
    EXPECT_EQ(two.transform().position(), glm::vec3(4, 0, 8));
}

TEST_F(TweenTest, TargetPausePlayAndKillTouchOnlyThatTarget) {
    auto& a = Make("a");
    auto& b = Make("b");
    Tweens::Move(a.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear);
    Tweens::Scale(a.transform(), 2.0f, 1).SetEase(Ease::Linear);
    Tweens::Move(b.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear);

    // The target calls return how many tweens they touched, here the move and the scale of a.
    EXPECT_EQ(tweens().PauseTarget(a), 2);
    Frames(8);
    EXPECT_EQ(a.transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(b.transform().position().x, 5.0f);
    EXPECT_TRUE(tweens().IsTweening(a));
    // Passing true counts only tweens that are playing, so paused ones are left out.
    EXPECT_FALSE(tweens().IsTweening(a, true));

    EXPECT_EQ(tweens().PlayTarget(a), 2);
    Frames(4);
    EXPECT_FLOAT_EQ(a.transform().position().x, 2.5f);

    EXPECT_EQ(tweens().KillTarget(a, true), 2);
    EXPECT_EQ(a.transform().position().x, 10.0f);
    EXPECT_EQ(a.transform().localScale(), glm::vec3(2.0f));
    EXPECT_FALSE(tweens().IsTweening(a));
    // The tween left is b's move, which has run 12 of its 16 frames.
    EXPECT_EQ(tweens().ActiveCount(), 1);
}

TEST_F(TweenTest, TweensOfADestroyedTargetDieSilently) {
    auto& go = Make("doomed");
    int updates = 0, completions = 0;
    auto h = Tweens::Move(go.transform(), {10, 0, 0}, 0.5f).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completions;
    });
    Frames(2);
    scene().Destroy(go);  // deferred to the frame's end, but already gone for tweens
    EXPECT_FALSE(h.IsActive());
    Frames(20);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completions, 0);

    // A value tween given a target never writes into a destroyed component.
    auto& owner = Make("owner");
    // A raw pointer that dangles once owner is destroyed. SetTarget is what ties the tween's life
    // to the object, since the manager cannot tell what the lambdas point to.
    auto* holder = &owner.AddComponent<Holder>();
    int writes = 0;
    auto v = Tweens::To(
                 tweens(), [holder] { return holder->value; },
                 [holder, &writes](float x) {
                     ++writes;
                     holder->value = x;
                 },
                 1.0f, 1)
                 .SetTarget(owner)
                 .OnComplete([&] { ++completions; });
    Frames(2);
    scene().DestroyImmediate(owner);
    Frames(20);
    // Even a kill that asks for completion must not call the setter here, because holder no longer
    // exists.
    v.Kill(true);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, ActionsMayCreateAndKillTweensMidAdvance) {
    float late = -1;
    int victimCalls = 0;
    // Declared before the tween whose callback captures it by reference, and assigned only
    // afterwards, so that the victim comes later in the list and is killed before its turn in the
    // same frame.
    eng::TweenHandle victim;
    // Ends in its first frame; its update kills a tween further down the list, its completion starts one.
    Tweens::Float(tweens(), 0, 1, kDt, [](float) {}).OnUpdate([&] { victim.Kill(); }).OnComplete([&] {
        Tweens::Float(tweens(), 0, 10, 1, [&](float x) { late = x; }).SetEase(Ease::Linear);
    });
    victim = Tweens::Float(tweens(), 0, 1, 1, [&](float) { ++victimCalls; });
    t.Frame(kDt);
    EXPECT_EQ(victimCalls, 0);
    EXPECT_EQ(late, -1.0f);  // created during the advance: first runs at the next one
    t.Frame(kDt);
    EXPECT_FLOAT_EQ(late, 10.0f * kDt);

    int after = 0;
    // Killing everything from inside an update also stops the tween that runs it, and the one
    // behind it gets no call in that frame.
    Tweens::Float(tweens(), 0, 1, 1, [](float) {}).OnUpdate([&] { tweens().KillAll(); });
    Tweens::Float(tweens(), 0, 1, 1, [&](float) { ++after; });
    t.Frame(kDt);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, RunsOnScaledTime) {
    float v = -1;
    int calls = 0;
    Tweens::Float(tweens(), 0, 1, 1, [&](float x) { v = x; }).SetEase(Ease::Linear);
    Tweens::DelayedCall(tweens(), 1.0f, [&] { ++calls; });
    t.engine->time().setTimeScale(0);
    Frames(16);
    // At time scale 0 the tween still runs with no progress: v has gone from -1 to the start value
    // 0.
    EXPECT_EQ(v, 0.0f);
    t.engine->time().setTimeScale(0.5f);
    Frames(8);
    EXPECT_FLOAT_EQ(v, 0.25f);
    // Eight and 23 frames at half speed make 31/32 of a second, one frame short of the call.
    Frames(23);
    EXPECT_EQ(calls, 0);
    Frames(1);  // 2 s at half speed: one second of game time
    EXPECT_EQ(calls, 1);
    Frames(40);
    EXPECT_EQ(calls, 1);
}

// The parent is moved, turned and doubled in size, so world and local results differ and a builder
// that mixed up the two spaces would miss its target.
TEST_F(TweenTest, TransformBuildersWorkInWorldAndLocalSpace) {
    auto& parent = Make("parent");
    parent.transform().setPosition({100, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale(glm::vec3(2));
    auto& w = scene().CreateObject("world", &parent.transform());
    auto& l = scene().CreateObject("local", &parent.transform());
    auto& z = scene().CreateObject("axis", &parent.transform());
    z.transform().setLocalPosition({1, 1, 1});
    // Read before any frame runs, since MoveZ must keep the world x and y while only z changes.
    glm::vec3 zStart = z.transform().position();

    Tweens::Move(w.transform(), {1, 2, 3}, 0.5f);
    Tweens::Rotate(w.transform(), {0, -90, 0}, 0.5f);
    Tweens::LocalMove(l.transform(), {1, 0, 0}, 0.5f);
    Tweens::LocalRotate(l.transform(), {0, -90, 0}, 0.5f);
    Tweens::Scale(l.transform(), glm::vec3(1, 2, 3), 0.5f);
    Tweens::MoveZ(z.transform(), 5, 0.5f);
    Frames(8);

    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-3f; };
    // q and -q describe the same rotation, so the sign of the dot product is ignored.
    auto same = [](glm::quat q, glm::vec3 euler) {
        return std::abs(glm::dot(q, eng::QuatFromEuler(euler))) > 1 - 1e-5f;
    };
    EXPECT_TRUE(near(w.transform().position(), {1, 2, 3}));
    EXPECT_TRUE(same(w.transform().rotation(), {0, -90, 0}));  // world: the parent's turn undone
    EXPECT_EQ(l.transform().localPosition(), glm::vec3(1, 0, 0));
    // Local (1, 0, 0) is doubled to (2, 0, 0), turned 90 degrees about y to (0, 0, -2), then
    // shifted by 100 along x.
    EXPECT_TRUE(near(l.transform().position(), {100, 0, -2}));
    EXPECT_TRUE(same(l.transform().localRotation(), {0, -90, 0}));
    // The local turn of -90 cancels the parent's 90.
    EXPECT_TRUE(same(l.transform().rotation(), {0, 0, 0}));
    EXPECT_EQ(l.transform().localScale(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(near(z.transform().position(), {zStart.x, zStart.y, 5}));
}
