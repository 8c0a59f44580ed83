#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/internal/TransformWatcher.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

// Writes each lifecycle call into a shared journal.
struct Recorder : eng::Component {
    Recorder(std::vector<std::string>& j, std::string n) : journal(j), name(std::move(n)) {}
    std::vector<std::string>& journal;
    std::string name;
    void Awake() override { journal.push_back(name + ".Awake"); }
    void OnEnable() override { journal.push_back(name + ".OnEnable"); }
    void Start() override { journal.push_back(name + ".Start"); }
    void FixedUpdate() override { journal.push_back(name + ".FixedUpdate"); }
    void Update() override { journal.push_back(name + ".Update"); }
    void LateUpdate() override { journal.push_back(name + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(name + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(name + ".OnDestroy"); }
};

struct Wiring : eng::Component {
    int* seenOnAwake = nullptr;
    int value = 0;
    void Awake() override {
        if (seenOnAwake) *seenOnAwake = value;
    }
};

}  // namespace

TEST(SceneTest, FrameOrderOfOneFrame) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
    TestEngine t;
    auto& scene =
        t.LoadScene("S", [&](eng::Scene& s) { s.CreateObject("a").AddComponent<Recorder>(j, "a"); });
    auto* rec = scene.FindObjectOfType<Recorder>();
    ASSERT_NE(rec, nullptr);
    // Register probes of the later phases from within the component.
    rec->RegisterOperation("Late", [&] { j.push_back("delayed"); });
    struct Probe {
        static eng::Routine Waits(std::vector<std::string>& j) {
            co_await eng::NextFrame();
            j.push_back("routine.next");
            co_await eng::EndOfFrame();
            j.push_back("routine.end");
        }
    };
    // A frame-end hook comes last, after the objects destroyed in the frame are gone.
    const int hook = t.engine->AddFrameEndHook([&] { j.push_back("frame.end"); });
    scene.CreateObject("b").AddComponent<Recorder>(j, "b");
    j.clear();
    rec->Invoke("Late", 0.0f);
    rec->StartRoutine(Probe::Waits(j));
    scene.Destroy(*scene.Find("b"));
    t.Frame(0.02f);
    std::vector<std::string> want = {"b.OnDisable", "a.FixedUpdate", "a.Update",
                                     "delayed",     "routine.next",  "a.LateUpdate",
                                     "routine.end", "b.OnDestroy",   "frame.end"};
    EXPECT_EQ(j, want);
    t.engine->RemoveFrameEndHook(hook);
    j.clear();
    t.Frame(0.02f);
    EXPECT_EQ(j, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(SceneTest, ConstructionWiresBeforeAwakeAndStartPrecedesUpdate) {
    int seen = -1;
    std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
    TestEngine t;
    t.LoadScene("S", [&](eng::Scene& s) {
        auto& w = s.CreateObject("w").AddComponent<Wiring>();
        w.seenOnAwake = &seen;
        w.value = 42;  // set after AddComponent, as an editor would have
        s.CreateObject("r").AddComponent<Recorder>(j, "r");
    });
    EXPECT_EQ(seen, 42);
    std::vector<std::string> want = {"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"};
    EXPECT_EQ(j, want);
}

TEST(SceneTest, HidingRunsOnDisableForSubtreeAndShowingOnEnable) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
    TestEngine t;
    auto& scene = t.LoadScene("S", [&](eng::Scene& s) {
        auto& parent = s.CreateObject("p");
        auto& child = s.CreateObject("c", &parent.transform());
        child.AddComponent<Recorder>(j, "c");
        auto& hidden = s.CreateObject("h", &parent.transform());
        hidden.SetActive(false);
        hidden.AddComponent<Recorder>(j, "h");
    });
    j.clear();
    auto* p = scene.Find("p");
    p->SetActive(false);
    EXPECT_EQ(j, std::vector<std::string>{"c.OnDisable"});
    p->SetActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
    EXPECT_EQ(scene.Find("h"), nullptr);  // Find ignores inactive objects
}

TEST(SceneTest, DestroyIsDeferredToTheEndOfTheFrame) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
    TestEngine t;
    auto& scene =
        t.LoadScene("S", [&](eng::Scene& s) { s.CreateObject("a").AddComponent<Recorder>(j, "a"); });
    auto* a = scene.Find("a");
    eng::Handle<eng::GameObject> h(a);
    j.clear();
    scene.Destroy(*a);
    EXPECT_TRUE(h);  // still in memory, already inactive
    EXPECT_EQ(j, std::vector<std::string>{"a.OnDisable"});
    t.Frame();
    EXPECT_FALSE(h);
    EXPECT_EQ(j.back(), "a.OnDestroy");
}

TEST(SceneTest, LoadsByNameAndIndexAtTheNextFrame) {
    TestEngine t;
    t.engine->scenes().Register("Loading", [](eng::Scene& s) { s.CreateObject("loading"); });
    t.engine->scenes().Register("Playing", [](eng::Scene& s) { s.CreateObject("playing"); });
    auto& sm = t.engine->scenes();
    sm.LoadScene(1);
    EXPECT_EQ(sm.activeScene(), nullptr);  // applied at the next frame's start
    t.Frame();
    ASSERT_NE(sm.activeScene(), nullptr);
    EXPECT_EQ(sm.activeScene()->name(), "Playing");
    EXPECT_EQ(sm.activeScene()->buildIndex(), 1);
    sm.LoadScene("Loading");
    t.Frame();
    EXPECT_EQ(sm.activeScene()->name(), "Loading");
    EXPECT_NE(sm.activeScene()->Find("loading"), nullptr);
    EXPECT_EQ(sm.activeScene()->Find("playing"), nullptr);
    sm.LoadScene("Nowhere");  // logged, ignored
    t.Frame();
    EXPECT_EQ(sm.activeScene()->name(), "Loading");
}

TEST(SceneTest, BackgroundLoadWaitsForActivation) {
    TestEngine t;
    t.engine->scenes().Register("Loading", [](eng::Scene& s) { s.CreateObject("bar"); });
    t.engine->scenes().Register("Playing", [](eng::Scene& s) { s.CreateObject("track"); });
    auto& sm = t.engine->scenes();
    sm.LoadScene("Loading");
    t.Frame();
    auto op = sm.LoadSceneAsync("Playing");
    op->allowSceneActivation = false;
    t.Run(1.0f);
    EXPECT_EQ(sm.activeScene()->name(), "Loading");
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    op->allowSceneActivation = true;
    t.Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(sm.activeScene()->name(), "Playing");
}

TEST(SceneTest, SurvivorsOutliveSceneLoads) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
    TestEngine t;
    t.engine->scenes().Register("A", [&](eng::Scene& s) {
        auto& keep = s.CreateObject("keeper");
        keep.AddComponent<Recorder>(j, "keeper");
        s.engine().scenes().DontDestroyOnLoad(keep);
        s.CreateObject("plain").AddComponent<Recorder>(j, "plain");
    });
    t.engine->scenes().Register("B", [](eng::Scene& s) { s.CreateObject("b"); });
    t.engine->scenes().LoadScene("A");
    t.Frame();
    t.engine->scenes().LoadScene("B");
    j.clear();
    t.Frame();
    EXPECT_NE(t.engine->scenes().persistentScene().Find("keeper"), nullptr);
    EXPECT_NE(std::find(j.begin(), j.end(), "plain.OnDestroy"), j.end());
    EXPECT_EQ(std::find(j.begin(), j.end(), "keeper.OnDestroy"), j.end());
    EXPECT_NE(std::find(j.begin(), j.end(), "keeper.Update"), j.end());
}

// Shows the objects it is given when it starts.
struct Shower : eng::Component {
    std::vector<eng::GameObject*> show;
    void Start() override {
        for (auto* o : show) o->SetActive(true);
    }
};

// Keeps its object across scene loads from its Awake, as the game's managers do.
struct Keeper : eng::Component {
    void Awake() override { engine().scenes().DontDestroyOnLoad(gameObject()); }
};

TEST(SceneTest, ShownByAStartStartsInCreationOrder) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
    TestEngine t;
    t.LoadScene("S", [&](eng::Scene& s) {
        auto hidden = [&](const std::string& name) -> eng::GameObject& {
            auto& o = s.CreateObject(name);
            o.SetActive(false);
            o.AddComponent<Recorder>(j, name);
            return o;
        };
        auto& a = hidden("a");
        auto& shower = s.CreateObject("b").AddComponent<Shower>();
        auto& c = hidden("c");
        auto& d = hidden("d");
        shower.show = {&d, &c, &a};
    });
    t.Frame();
    std::vector<std::string> calls;
    for (auto& e : j)
        if (e.find("Start") != std::string::npos || e.find("Update") != std::string::npos) calls.push_back(e);
    // c and d come after the shower and start in the same pass, in creation order; a comes before it and
    // waits for the next frame, then updates first as it was created first.
    std::vector<std::string> want = {"c.Start",      "d.Start",      "c.Update",      "d.Update",
                                     "c.LateUpdate", "d.LateUpdate", "c.FixedUpdate", "d.FixedUpdate",
                                     "a.Start",      "a.Update",     "c.Update",      "d.Update",
                                     "a.LateUpdate", "c.LateUpdate", "d.LateUpdate"};
    EXPECT_EQ(calls, want);
}

// Enables the components it is given in its Start.
struct Enabler : eng::Component {
    std::vector<eng::Component*> enable;
    void Start() override {
        for (auto* c : enable) c->setEnabled(true);
    }
};

// Hides an object in its Awake.
struct Hider : eng::Component {
    eng::GameObject* hide = nullptr;
    void Awake() override { hide->SetActive(false); }
};

// Awoken components that are disabled or hidden when their turn to start comes start once they are back:
// in the same pass if their turn is still ahead, else in the next one, whenever that comes.
TEST(SceneTest, AwokenComponentsStartWhenTheyAreBack) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
    TestEngine t;
    Recorder* d = nullptr;
    eng::GameObject* e = nullptr;
    auto starts = [&] {
        std::vector<std::string> out;
        for (auto& entry : j)
            if (entry.find("Start") != std::string::npos) out.push_back(entry);
        j.clear();
        return out;
    };
    t.LoadScene("S", [&](eng::Scene& s) {
        auto disabled = [&](const std::string& name) {
            auto& r = s.CreateObject(name).AddComponent<Recorder>(j, name);
            r.setEnabled(false);
            return &r;
        };
        Recorder* a = disabled("a");
        auto& enabler = s.CreateObject("b").AddComponent<Enabler>();
        Recorder* c = disabled("c");
        d = disabled("d");
        e = &s.CreateObject("e");
        e->AddComponent<Recorder>(j, "e");
        s.CreateObject("h").AddComponent<Hider>().hide = e;  // e wakes first, then hides
        enabler.enable = {c, a};
    });
    EXPECT_EQ(starts(), (std::vector<std::string>{"c.Start"}));
    t.Frame();
    EXPECT_EQ(starts(), (std::vector<std::string>{"a.Start"}));
    t.Frame();
    EXPECT_EQ(starts(), std::vector<std::string>{});
    d->setEnabled(true);
    e->SetActive(true);
    t.Frame();
    EXPECT_EQ(starts(), (std::vector<std::string>{"d.Start", "e.Start"}));
    t.Frame();
    EXPECT_EQ(starts(), std::vector<std::string>{});
}

// Shows the objects it is given in its Update, once armed.
struct ShowOnUpdate : eng::Component {
    std::vector<eng::GameObject*> show;
    bool armed = false;
    void Update() override {
        if (!armed) return;
        armed = false;
        for (auto* o : show) o->SetActive(true);
    }
};

// Started components that are hidden or disabled for a while take their turns again, in creation order:
// one shown by an earlier component's Update updates in the same pass if it comes later.
TEST(SceneTest, HiddenAndDisabledComponentsComeBackInCreationOrder) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
    TestEngine t;
    ShowOnUpdate* shower = nullptr;
    Recorder* c = nullptr;
    auto& scene = t.LoadScene("S", [&](eng::Scene& s) {
        s.CreateObject("a").AddComponent<Recorder>(j, "a");
        shower = &s.CreateObject("s").AddComponent<ShowOnUpdate>();
        c = &s.CreateObject("c").AddComponent<Recorder>(j, "c");
    });
    eng::GameObject* a = scene.Find("a");
    eng::GameObject* co = scene.Find("c");
    shower->show = {a, co};
    auto frame = [&] {
        j.clear();
        t.Frame(0.02f);
        std::vector<std::string> calls;
        for (auto& e : j)
            if (e.find("Update") != std::string::npos) calls.push_back(e);
        return calls;
    };
    frame();
    a->SetActive(false);
    co->SetActive(false);
    EXPECT_EQ(frame(), std::vector<std::string>{});
    shower->armed = true;
    EXPECT_EQ(frame(), (std::vector<std::string>{"c.Update", "a.LateUpdate", "c.LateUpdate"}));
    EXPECT_EQ(frame(), (std::vector<std::string>{"a.FixedUpdate", "c.FixedUpdate", "a.Update", "c.Update",
                                                 "a.LateUpdate", "c.LateUpdate"}));
    c->setEnabled(false);
    EXPECT_EQ(frame(), (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    c->setEnabled(true);
    EXPECT_EQ(frame(), (std::vector<std::string>{"a.FixedUpdate", "c.FixedUpdate", "a.Update", "c.Update",
                                                 "a.LateUpdate", "c.LateUpdate"}));
}

// Destroys objects at once from its Update, its own among them.
struct DestroyOnUpdate : eng::Component {
    std::vector<eng::GameObject*> victims;
    void Update() override {
        auto list = victims;
        victims.clear();
        for (auto* o : list) scene().DestroyImmediate(*o);
    }
};

// Components destroyed at once during a phase get no more calls, and the walk goes on with the rest.
TEST(SceneTest, DestroyedDuringAPhaseGetNoMoreCalls) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
    TestEngine t;
    auto& scene = t.LoadScene("S", [&](eng::Scene& s) {
        s.CreateObject("a").AddComponent<Recorder>(j, "a");
        s.CreateObject("killer").AddComponent<DestroyOnUpdate>();
        s.CreateObject("b").AddComponent<Recorder>(j, "b");
        s.CreateObject("c").AddComponent<Recorder>(j, "c");
    });
    auto* killer = scene.Find("killer");
    killer->GetComponent<DestroyOnUpdate>()->victims = {scene.Find("a"), scene.Find("b"), killer};
    j.clear();
    t.Frame(0.02f);
    std::vector<std::string> updates;
    for (auto& e : j)
        if (e.find(".Update") != std::string::npos || e.find("LateUpdate") != std::string::npos)
            updates.push_back(e);
    EXPECT_EQ(updates, (std::vector<std::string>{"a.Update", "c.Update", "c.LateUpdate"}));
}

TEST(SceneTest, ChildWokenAfterItsRootMovedToTheSurvivorsKeepsUpdating) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
    TestEngine t;
    t.engine->scenes().Register("A", [&](eng::Scene& s) {
        auto& root = s.CreateObject("manager");
        root.AddComponent<Keeper>();  // wakes first and moves the whole tree
        s.CreateObject("source", &root.transform()).AddComponent<Recorder>(j, "source");
    });
    t.engine->scenes().Register("B", [](eng::Scene& s) { s.CreateObject("b"); });
    t.engine->scenes().LoadScene("A");
    t.Frame();
    t.engine->scenes().LoadScene("B");
    t.Frame();
    j.clear();
    t.Frame();
    EXPECT_NE(std::find(j.begin(), j.end(), "source.Update"), j.end());
}

// activeInHierarchy follows every change that can alter it: hiding and showing, moving under another
// parent, creating under a hidden parent, a destruction under way.
TEST(SceneTest, ActiveInHierarchyFollowsEveryChange) {
    TestEngine t;
    auto& s = t.LoadScene("S", [](eng::Scene&) {});
    auto& a = s.CreateObject("a");
    auto& b = s.CreateObject("b", &a.transform());
    auto& c = s.CreateObject("c", &b.transform());
    auto& d = s.CreateObject("d");
    std::vector<eng::GameObject*> all = {&a, &b, &c, &d};
    auto expected = [](const eng::GameObject& o) {
        if (o.IsDestroyPending()) return false;
        for (const eng::Transform* x = &o.transform(); x; x = x->parent())
            if (!x->gameObject().activeSelf()) return false;
        return true;
    };
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"hide a", [&] { a.SetActive(false); }},
        {"c to d", [&] { c.transform().setParent(&d.transform()); }},
        {"b to d while a hidden", [&] { b.transform().setParent(&d.transform()); }},
        {"hide d", [&] { d.SetActive(false); }},
        {"create e under hidden d", [&] { all.push_back(&s.CreateObject("e", &d.transform())); }},
        {"show d", [&] { d.SetActive(true); }},
        {"b back to hidden a", [&] { b.transform().setParent(&a.transform()); }},
        {"show a", [&] { a.SetActive(true); }},
        {"b to the root", [&] { b.transform().setParent(nullptr); }},
        {"destroy d", [&] { s.Destroy(d); }},
        {"show a again after hiding", [&] { a.SetActive(false), a.SetActive(true); }},
    };
    for (const auto& [what, step] : steps) {
        step();
        for (auto* o : all) EXPECT_EQ(o->activeInHierarchy(), expected(*o)) << what << ": " << o->name();
    }
}

TEST(SceneTest, ResourcesInstantiateTemplatesAndReportBrokenOnes) {
    TestEngine t;
    auto& res = t.engine->resources();
    res.Register("Level/Level 3", [](eng::Scene& s, eng::Transform* parent) -> eng::GameObject& {
        auto& root = s.CreateObject("Level 3", parent);
        s.CreateObject("Section", &root.transform());
        return root;
    });
    res.Register("Broken", [](eng::Scene& s, eng::Transform*) -> eng::GameObject& {
        s.CreateObject("half-built");
        throw std::runtime_error("Level 9.json: sections[2]: unknown terrain \"lava\"");
    });
    auto& scene = t.LoadScene("S", [](eng::Scene&) {});
    auto* level = res.Instantiate("Level/Level 3", scene);
    ASSERT_NE(level, nullptr);
    EXPECT_NE(level->transform().Find("Section"), nullptr);
    EXPECT_EQ(res.Instantiate("Broken", scene), nullptr);
    EXPECT_NE(res.lastError().find("sections[2]"), std::string::npos);
    EXPECT_EQ(scene.Find("half-built"), nullptr);
    EXPECT_EQ(res.Instantiate("Level/Level 99", scene), nullptr);
}

TEST(TransformTest, WorldAndLocalFollowTheParent) {
    TestEngine t;
    auto& s = t.engine->scenes().persistentScene();
    auto& p = s.CreateObject("p");
    auto& c = s.CreateObject("c", &p.transform());
    p.transform().setPosition({0, 0, 10});
    p.transform().setEulerAngles({0, 90, 0});
    c.transform().setLocalPosition({0, 0, 1});
    glm::vec3 w = c.transform().position();
    EXPECT_NEAR(w.x, 1, 1e-4);
    EXPECT_NEAR(w.z, 10, 1e-4);
    c.transform().setParent(nullptr, true);
    EXPECT_NEAR(c.transform().position().x, 1, 1e-4);
    EXPECT_NEAR(c.transform().eulerAngles().y, 90, 1e-3);
}

// Moves of an ancestor between reads must show in a descendant's world pose and change stamp, however
// many moves come between two reads and whichever of the two was read last.
TEST(TransformTest, AncestorMovesReachDescendantsBetweenReads) {
    TestEngine t;
    auto& s = t.engine->scenes().persistentScene();
    auto& root = s.CreateObject("root");
    auto& mid = s.CreateObject("mid", &root.transform());
    auto& leaf = s.CreateObject("leaf", &mid.transform());
    auto& other = s.CreateObject("other", &mid.transform());
    eng::Transform& r = root.transform();
    uint64_t stamp = leaf.transform().changeStamp();
    for (int i = 1; i <= 3; ++i) {
        r.setPosition({static_cast<float>(i), 0, 0});
        r.setPosition({static_cast<float>(i), 0, 0});  // a second move before any read
        EXPECT_NE(leaf.transform().changeStamp(), stamp) << "move " << i;
        stamp = leaf.transform().changeStamp();
        EXPECT_EQ(leaf.transform().changeStamp(), stamp);                        // no move, no change
        EXPECT_FLOAT_EQ(other.transform().position().x, static_cast<float>(i));  // a sibling's read
    }
    // Only the world matrix read, then a move: the leaf's pose follows.
    EXPECT_FLOAT_EQ(leaf.transform().position().x, 3.0f);
    r.setPosition({7, 0, 0});
    EXPECT_FLOAT_EQ(leaf.transform().position().x, 7.0f);
    // A new parent that moved before (its subtree unread) still carries the leaf along.
    auto& carrier = s.CreateObject("carrier");
    carrier.transform().setPosition({0, 5, 0});
    leaf.transform().setParent(&carrier.transform(), false);
    stamp = leaf.transform().changeStamp();
    carrier.transform().setPosition({0, 6, 0});
    EXPECT_NE(leaf.transform().changeStamp(), stamp);
    EXPECT_FLOAT_EQ(leaf.transform().position().y, 6.0f);
}

// Two engine systems watch the same transforms (the physics world's statics, the renderer's shapes): each
// slot's watcher hears an ancestor's move once its stamp was read, and neither takes the other's place.
TEST(TransformTest, EachWatcherSlotHearsMovesAfterItsRead) {
    struct Heard : eng::TransformWatcher {
        void TransformMoved(const eng::Transform& t) override { moved.push_back(&t); }
        std::vector<const eng::Transform*> moved;
    } first, second;
    TestEngine t;
    auto& s = t.engine->scenes().persistentScene();
    auto& root = s.CreateObject("root");
    eng::Transform& leaf = s.CreateObject("leaf", &root.transform()).transform();
    leaf.SetWatcher(&first, 0);
    leaf.SetWatcher(&second, 1);
    (void)leaf.changeStamp();
    root.transform().setPosition({1, 0, 0});
    root.transform().setPosition({2, 0, 0});  // unread since the last move: nothing more to hear
    EXPECT_EQ(first.moved, std::vector<const eng::Transform*>{&leaf});
    EXPECT_EQ(second.moved, std::vector<const eng::Transform*>{&leaf});
    leaf.SetWatcher(nullptr, 0);
    (void)leaf.changeStamp();
    root.transform().setPosition({3, 0, 0});
    EXPECT_EQ(first.moved.size(), 1u);
    EXPECT_EQ(second.moved.size(), 2u);
    EXPECT_EQ(leaf.watcher(1), &second);
    leaf.SetWatcher(nullptr, 1);
}
