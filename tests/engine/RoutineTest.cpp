/*
 * Checks when coroutines and delayed calls run and what stops them, by advancing a test engine's
 * clock and counting how often they got through. The fixture builds a fresh engine and a
 * one-object scene per test; the coroutines write to counters owned by the test body, which are
 * compared after each stretch of time. The last test needs no engine and covers the seeded random
 * generator.
 */
#include <gtest/gtest.h>

#include "engine/app/Random.h"
#include "engine/routine/internal/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {
struct Host : eng::Component {
    int calls = 0;
    Host() {
        RegisterOperation("PauseGame", [this] { ++calls; });
    }
};

// The coroutine keeps a reference to n, not a copy, so n must outlive every resume. It never ends
// by itself; only stopping it from outside does.
eng::Routine Count(int& n, float wait) {
    for (;;) {
        co_await eng::WaitForSeconds(wait);
        ++n;
    }
}

eng::Routine Child(int& n) {
    co_await eng::WaitForSeconds(0.5f);
    ++n;
}
eng::Routine Parent(int& n, bool& done) {
    co_await Child(n);
    co_await Child(n);
    done = true;
}

eng::Routine StopsItself(eng::Component& c, int& n) {
    co_await eng::NextFrame();
    ++n;
    c.StopAllRoutines();
    co_await eng::NextFrame();
    ++n;  // never reached
}
}  // namespace

struct RoutineTest : ::testing::Test {
    TestEngine t;
    Host* host = nullptr;
    void SetUp() override {
        auto& s = t.LoadScene("S", [](eng::Scene& s) { s.CreateObject("host").AddComponent<Host>(); });
        host = s.FindObjectOfType<Host>();
    }
};

TEST_F(RoutineTest, DelayedCallSurvivesStopAllRoutinesAndHiding) {
    int n = 0;
    host->StartRoutine(Count(n, 0.1f));
    host->Invoke("PauseGame", 0.1f);
    host->StopAllRoutines();
    host->gameObject().SetActive(false);
    // Twice the 0.1 s delay, so both the call and the first count would be due by now; only the
    // call comes through.
    t.Run(0.2f);
    EXPECT_EQ(host->calls, 1);
    EXPECT_EQ(n, 0);
}

TEST_F(RoutineTest, RoutineStopsWhenItsObjectIsHidden) {
    int n = 0;
    host->StartRoutine(Count(n, 0.1f));
    // Waits end near 0.1 and 0.2 s; the third, near 0.3 s, is still pending.
    t.Run(0.25f);
    EXPECT_EQ(n, 2);
    // No frame runs between hiding and showing, so the hiding itself must end the routine.
    host->gameObject().SetActive(false);
    host->gameObject().SetActive(true);
    t.Run(0.5f);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(t.engine->routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, WaitForSecondsFollowsTheTimeScale) {
    int n = 0;
    host->StartRoutine(Count(n, 1.0f));
    t.engine->time().setTimeScale(0);
    t.Run(3.0f);
    EXPECT_EQ(n, 0);
    t.engine->time().setTimeScale(1);
    t.Run(1.05f);
    EXPECT_EQ(n, 1);
}

TEST_F(RoutineTest, AwaitedRoutinesRunInsideTheirCaller) {
    int n = 0;
    bool done = false;
    host->StartRoutine(Parent(n, done));
    // The first child ends near 0.5 s and the second near 1.0 s, so done must still be false here.
    t.Run(0.55f);
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(done);
    t.Run(0.5f);
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, ARoutineCanStopItsOwnComponentsRoutines) {
    int n = 0;
    host->StartRoutine(StopsItself(*host, n));
    t.Run(0.2f);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(t.engine->routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DestroyedOwnerDropsRoutinesAndDelayedCalls) {
    int n = 0;
    host->StartRoutine(Count(n, 0.1f));
    host->Invoke("PauseGame", 0.1f);
    host->scene().Destroy(host->gameObject());
    t.Run(0.3f);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(t.engine->routines().RunningCount(), 0u);
}

TEST(RandomTest, SameSeedSameSequenceAndNeighbouringSeedsDiffer) {
    eng::Random a(7), b(7), c(8);
    std::vector<uint32_t> sa, sc;
    // One draw more than the 64 compared below, because sa[i + 1] reaches index 64.
    for (int i = 0; i < 65; ++i) {
        sa.push_back(a.NextU32());
        EXPECT_EQ(sa.back(), b.NextU32());
        sc.push_back(c.NextU32());
    }
    int same = 0;
    for (int i = 0; i < 64; ++i) same += (sc[i] == sa[i]) + (sc[i] == sa[i + 1]);  // not seed 7 shifted
    EXPECT_EQ(same, 0);
    eng::Random r(3);
    for (int i = 0; i < 1000; ++i) {
        int v = r.RangeInt(2, 5);
        EXPECT_GE(v, 2);
        EXPECT_LT(v, 5);
        float f = r.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
}
