// Cost of one fixed step of a race (FixedUpdate of every component, then the physics step) and of
// starting a headless engine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr int kLanes = 4;
constexpr int kZonesPerLane = 150;  // 600 zones in all
constexpr float kZoneSpacing = 10.0f;
// 1500 units: from the start at z = -5, a lap at kSpeed takes about 60 s of simulated time.
constexpr float kTrackLength = kZonesPerLane * kZoneSpacing;
constexpr float kSpeed = 25.0f;

// Both benchmarks share this folder, and create_directories accepts one that is already there.
std::string BenchDataDir() {
    auto dir = std::filesystem::temp_directory_path() / "switchback-bench";
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Drives a racer along +z: a dynamic body gets its velocity each step, a kinematic one is moved by code.
struct Racer : eng::Component {
    // BuildRace sets this right after adding the component; FixedUpdate uses it without a null
    // check.
    eng::RigidBody* body = nullptr;
    void FixedUpdate() override {
        glm::vec3 p = transform().position();
        if (p.z > kTrackLength) {  // lap: back to the start line
            // The same z that BuildRace starts from, 5 units before the lane's first zone, so a
            // new lap crosses the zones again.
            transform().setPosition({p.x, p.y, -5.0f});
            return;
        }
        if (body->isKinematic()) {
            transform().setPosition(p + glm::vec3(0, 0, kSpeed * eng::Time::kFixedDeltaTime));
        } else {
            // Only y is kept from the body's velocity, so falling and resting on the ground stay
            // with the physics.
            glm::vec3 v = body->velocity();
            body->setVelocity({0, v.y, kSpeed});
        }
    }
};

// Counts the zone crossings it hears, like a racer's tag table would.
struct ZoneCounter : eng::Component {
    int64_t* count = nullptr;
    void OnTriggerEnter(eng::GameObject&) override { ++*count; }
};

// Lays out a ground box with its top at y = 0 and, for each lane, a row of zones and one racer.
// The ground runs from z = -20 to 1520, past both the start at -5 and the lap line at 1500. The
// racers add to one shared `enters` total.
void BuildRace(eng::Scene& scene, bool kinematic, int64_t& enters) {
    auto& ground = scene.CreateObject("P00 ground");
    ground.transform().setPosition({0, -0.5f, kTrackLength / 2});
    ground.AddComponent<eng::BoxCollider>(glm::vec3(20, 1, kTrackLength + 40));
    for (int lane = 0; lane < kLanes; ++lane) {
        // Lanes lie at x = -6, -2, 2 and 6. Zones are 3 wide, so lane 0's end at -4.5 and lane 1's
        // begin at -3.5.
        float x = -6.0f + 4.0f * lane;
        for (int k = 0; k < kZonesPerLane; ++k) {
            auto& zone = scene.CreateObject("L00 WayPoint " + std::to_string(lane) + "." + std::to_string(k));
            zone.setTag("WayPoint");
            zone.transform().setPosition({x, 1, k * kZoneSpacing});
            zone.AddComponent<eng::BoxCollider>(glm::vec3(3, 2, 1), glm::vec3(0.0f), true);
        }
        auto& racer = scene.CreateObject(lane == 0 ? "Player" : "Bot" + std::to_string(lane));
        racer.transform().setPosition({x, 0.55f, -5.0f});
        racer.AddComponent<eng::BoxCollider>(glm::vec3(1.2f, 1.1f, 1.5f));
        auto& rb = racer.AddComponent<eng::RigidBody>();
        rb.setIsKinematic(kinematic);
        // Keeps a racer upright and on its lane's x, so it meets that lane's zones and no others.
        rb.setConstraints(eng::RigidbodyConstraints::FreezeRotation |
                          eng::RigidbodyConstraints::FreezePositionX);
        racer.AddComponent<Racer>().body = &rb;
        racer.AddComponent<ZoneCounter>().count = &enters;
    }
}

void BM_FixedStepRace(benchmark::State& state) {
    bool kinematic = state.range(0) != 0;
    eng::EngineOptions options;
    options.dataPath = BenchDataDir();
    eng::Engine engine(options);
    engine.physics().setGravity({0, -50, 0});
    int64_t enters = 0;
    engine.scenes().Register("Race", [&](eng::Scene& s) { BuildRace(s, kinematic, enters); });
    engine.scenes().LoadScene("Race");
    engine.Frame(0.02f);
    for (int i = 0; i < 50; ++i) engine.Frame(0.02f);  // settle on the ground, start everything
    auto live = engine.scenes().liveScenes();
    // Crossings made while settling are left out by counting from here.
    int64_t before = enters;
    double physicsSeconds = 0;
    for (auto _ : state) {
        // The loop runs the two halves of a fixed step itself instead of going through Frame, so
        // it sets the flag by hand around them.
        engine.time().setInFixedStep(true);
        for (auto* s : live) s->RunFixedUpdate();
        auto t0 = std::chrono::steady_clock::now();
        engine.physics().Step(eng::Time::kFixedDeltaTime);
        physicsSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        engine.time().setInFixedStep(false);
    }
    double steps = static_cast<double>(state.iterations());
    // Four racers at 25 units a second over zones 10 apart cross about 10 zones per simulated
    // second, a rough check on this figure.
    state.counters["zone_enters_per_step"] = benchmark::Counter(static_cast<double>(enters - before) / steps);
    state.counters["physics_us"] = benchmark::Counter(physicsSeconds * 1e6 / steps);
    state.SetLabel(kinematic ? "kinematic racers moved by code" : "dynamic racers, velocity set each step");
}
BENCHMARK(BM_FixedStepRace)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_HeadlessStartup(benchmark::State& state) {
    eng::EngineOptions options;
    options.dataPath = BenchDataDir();
    for (auto _ : state) {
        auto engine = std::make_unique<eng::Engine>(options);
        engine->Frame(1.0f / 60.0f);
        benchmark::DoNotOptimize(engine.get());
        state.PauseTiming();
        // The engine is taken down with the clock paused, so only construction and the first frame
        // count.
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HeadlessStartup)->Unit(benchmark::kMillisecond);

}  // namespace
