#include "tools/sim/SimPolicy.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/content/track/LevelSection.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"
#include "tools/sim/RoutePlan.h"
#include "tools/sim/SimError.h"
#include "tools/sim/SimScript.h"

namespace sb::sim {

namespace {

class BestPolicy : public SimPolicy {
public:
    // A change takes the transformation clip (0.6 s); a good player starts it this long before a section or
    // a rock.
    static constexpr float kLeadSeconds = 0.8f;
    static constexpr float kMinLead = 6.0f;

    void Prepare(const std::array<std::string, 3>& buttons, SpeedOf speedOf) override {
        SimPolicy::Prepare(buttons, std::move(speedOf));
        offered_.clear();
        for (const std::string& label : buttons)
            if (const int id = VehicleOfLabel(label); id >= 0) offered_.push_back(id);
        plan_.reset();
    }

    int Choose(const PlayerView& v) override {
        if (v.finished || !v.sectionData || !v.sections) return 0;
        const int current = VehicleOfLabel(v.vehicle);
        if (!plan_ || plansFor_ != v.sections) {
            plan_ = std::make_unique<RoutePlan>(*v.sections, speedOf_, offered_);
            plansFor_ = v.sections;
        }
        const int k = plan_->StretchAt(v.section, v.intoSection);
        if (k < 0 || current < 0) return 0;
        const float left = std::max(0.0f, plan_->stretch(k).to - v.intoSection);
        // What it sees its vehicle do here counts where the game gives it more than the table.
        const bool running = v.onItsPath && v.phase != PlayerPhase::Transforming;
        const RoutePlan::Choice plan = plan_->Best(k, left, current, running ? v.speed : 0.0f);
        // It lands first (an air flag the game left set while it runs on its path aside), but for leaving
        // the helicopter, and for a boat coming down the bank onto water, where it comes straight down
        // onto the water and crosses.
        const bool inAir = v.airborne && !v.onItsPath;
        const bool ontoWater = v.comingDown && !v.airborne && VehicleId::IsBoat(plan.here) &&
                               Terrain::IsWater(v.sectionData->topography);
        if ((inAir || (v.comingDown && !ontoWater)) && current != VehicleId::Helicopter) return 0;
        const float lead = std::max(kMinLead, v.speed * kLeadSeconds);
        // Where it would stop for the next stretch: a rock near a section's start stops it in the one before.
        float toStop = left;
        if (k + 1 < plan_->StretchCount())
            if (const RoutePlan::Stretch& n = plan_->stretch(k + 1); n.rock)
                toStop -= RoutePlan::kRockStop - (n.rockAt - n.from);
        // Once it has changed for the next stretch, it keeps that vehicle until it gets there.
        const bool ahead =
            plan.next >= 0 && ((readyFor_ == k + 1 && current == readyWith_) || toStop <= lead);
        // The next stretch's vehicle is taken early only where it can go on to it (a rock here stops it
        // short); otherwise this stretch's comes first.
        if (ahead) {
            const int next = readyFor_ == k + 1 && current == readyWith_ ? current : plan.next;
            if (plan_->SpeedOn(next, k) > 0) {
                if (next == current) return 0;  // already right for the next stretch
                readyFor_ = k + 1;
                readyWith_ = next;
                return ButtonOf(v, next);
            }
        }
        return plan.here == current ? 0 : ButtonOf(v, plan.here);
    }

private:
    std::vector<int> offered_;
    std::unique_ptr<RoutePlan> plan_;
    const std::vector<LevelSection>* plansFor_ = nullptr;
    int readyFor_ = -1;   // the stretch the player has already changed for
    int readyWith_ = -1;  // ... and the vehicle it took for it

    static int ButtonOf(const PlayerView& v, int vehicle) {
        for (int k = 0; k < 3; ++k)
            if (VehicleOfLabel(v.buttons[static_cast<size_t>(k)]) == vehicle) return k + 1;
        return 0;
    }
};

class NonePolicy : public SimPolicy {
public:
    int Choose(const PlayerView&) override { return 0; }
};

// Like a bot, with a player's reactions: a random offered vehicle shortly after entering each section, and
// another one when it has not moved on for a while. It waits to land before it changes.
class RandomPolicy : public SimPolicy {
public:
    static constexpr double kCheckEvery = 4.0;
    static constexpr float kProgress = 15.0f;
    static constexpr float kReactMin = 0.5f, kReactMax = 1.5f;

    explicit RandomPolicy(uint64_t seed) : random_(seed * 0x9E3779B97F4A7C15ull + 0x5EEDull) {}

    int Choose(const PlayerView& v) override {
        if (v.finished) return 0;
        if (v.enteredSection) {
            want_ = Draw(v, false);
            pressAt_ = v.t + random_.Range(kReactMin, kReactMax);
            ResetCheck(v);
        } else if (v.t - checkAt_ >= kCheckEvery) {
            if (v.z - checkZ_ < kProgress) {
                want_ = Draw(v, true);
                pressAt_ = v.t;
            }
            ResetCheck(v);
        }
        if (want_ > 0 && v.buttons[static_cast<size_t>(want_ - 1)] == v.vehicle) want_ = 0;
        if (v.t < pressAt_ || (v.airborne && VehicleOfLabel(v.vehicle) != VehicleId::Helicopter)) return 0;
        return want_;
    }
    void Pressed(int) override { want_ = 0; }

private:
    int Draw(const PlayerView& v, bool other) {
        std::vector<int> pool;
        for (int k = 1; k <= 3; ++k) {
            const std::string& label = v.buttons[static_cast<size_t>(k - 1)];
            if (!label.empty() && (!other || label != v.vehicle)) pool.push_back(k);
        }
        if (pool.empty()) return 0;
        return pool[static_cast<size_t>(random_.RangeInt(0, static_cast<int>(pool.size())))];
    }
    void ResetCheck(const PlayerView& v) {
        checkAt_ = v.t;
        checkZ_ = v.z;
    }

    eng::Random random_;
    int want_ = 0;
    double pressAt_ = 0;
    double checkAt_ = 0;
    float checkZ_ = 0;
};

// A player who taps anything at any moment: random offered buttons at random times (about every 1.5 s), and
// on purpose at the awkward moments: soon after the racer leaves the ground, starts a change, is knocked
// back, takes to the water, and in the last 20 m; one tap in four starts a burst of quick taps. It never
// waits for the game to accept a change: a tap the game refuses is lost, as a real one is.
class ChaosPolicy : public SimPolicy {
public:
    static constexpr float kMeanGap = 1.5f;       // seconds between random taps, on average
    static constexpr float kMomentChance = 0.6f;  // a moment of a phase gets a tap this often
    static constexpr float kMomentWithin = 0.4f;  // ... this soon after it starts
    static constexpr float kLastStretch = 20.0f;  // the finish stretch, in units before the line
    static constexpr float kBurstChance = 0.25f;
    static constexpr int kBurstMin = 2, kBurstMax = 6;  // taps of a burst
    static constexpr float kBurstGapMin = 0.02f, kBurstGapMax = 0.15f;

    explicit ChaosPolicy(uint64_t seed) : random_(seed * 0xD1B54A32D192ED03ull + 0xC4A05ull) {}

    int Choose(const PlayerView& v) override {
        if (v.finished) return 0;
        if (v.phase != phase_) {
            phase_ = v.phase;
            if (Awkward(v.phase) && random_.Value() < kMomentChance)
                Schedule(v.t + random_.Range(0, kMomentWithin));
        }
        if (!lastStretch_ && v.toFinish <= kLastStretch) {
            lastStretch_ = true;
            Schedule(v.t + random_.Range(0, kMomentWithin));
        }
        if (v.t >= nextRandom_) {
            if (nextRandom_ > 0) Schedule(v.t);
            nextRandom_ = v.t + Gap();
        }
        if (tapAt_ < 0 || v.t < tapAt_) return 0;
        tapAt_ = -1;
        if (burstLeft_ > 0) {
            --burstLeft_;
        } else if (random_.Value() < kBurstChance) {
            burstLeft_ = random_.RangeInt(kBurstMin, kBurstMax + 1) - 1;
        }
        if (burstLeft_ > 0) Schedule(v.t + random_.Range(kBurstGapMin, kBurstGapMax));
        return Draw(v);
    }
    bool WaitsForCoolDown() const override { return false; }

private:
    static bool Awkward(PlayerPhase p) {
        return p == PlayerPhase::Airborne || p == PlayerPhase::Flying || p == PlayerPhase::Transforming ||
               p == PlayerPhase::KnockedBack || p == PlayerPhase::OnWater || p == PlayerPhase::Blocked;
    }
    // The earliest of the taps asked for wins; the others fold into it.
    void Schedule(double at) {
        if (tapAt_ < 0 || at < tapAt_) tapAt_ = at;
    }
    float Gap() { return -kMeanGap * std::log(1.0f - random_.Value()); }
    int Draw(const PlayerView& v) {
        std::vector<int> pool;
        for (int k = 1; k <= 3; ++k)
            if (!v.buttons[static_cast<size_t>(k - 1)].empty()) pool.push_back(k);
        if (pool.empty()) return 0;
        return pool[static_cast<size_t>(random_.RangeInt(0, static_cast<int>(pool.size())))];
    }

    eng::Random random_;
    PlayerPhase phase_ = PlayerPhase::OnPath;
    bool lastStretch_ = false;
    double nextRandom_ = 0;
    double tapAt_ = -1;
    int burstLeft_ = 0;
};

// A player that presses at random (random, chaos), until it is asked to calm down: from then on it plays as
// the best player does.
class CalmingPolicy : public SimPolicy {
public:
    static constexpr double kCalmGrace = 90.0;

    explicit CalmingPolicy(std::unique_ptr<SimPolicy> wild) : wild_(std::move(wild)) {}

    void Prepare(const std::array<std::string, 3>& buttons, SpeedOf speedOf) override {
        calm_.Prepare(buttons, speedOf);
        wild_->Prepare(buttons, speedOf);
        SimPolicy::Prepare(buttons, std::move(speedOf));
    }
    int Choose(const PlayerView& v) override { return Now().Choose(v); }
    void Pressed(int button) override { Now().Pressed(button); }
    bool WaitsForCoolDown() const override {
        return calmed_ ? calm_.WaitsForCoolDown() : wild_->WaitsForCoolDown();
    }
    double WatchVideoFor(double length) override { return Now().WatchVideoFor(length); }
    double CalmGrace() const override { return kCalmGrace; }
    void CalmDown() override { calmed_ = true; }

private:
    SimPolicy& Now() { return calmed_ ? static_cast<SimPolicy&>(calm_) : *wild_; }

    std::unique_ptr<SimPolicy> wild_;
    BestPolicy calm_;
    bool calmed_ = false;
};

class ScriptPolicy : public SimPolicy {
public:
    explicit ScriptPolicy(SimScript script)
        : script_(std::move(script)), done_(script_.steps.size(), false) {}

    void Prepare(const std::array<std::string, 3>& buttons, SpeedOf speedOf) override {
        SimPolicy::Prepare(buttons, std::move(speedOf));
        for (ScriptStep& step : script_.steps) {
            if (step.label.empty()) {
                if (buttons[static_cast<size_t>(step.button - 1)].empty())
                    throw SimError("script " + script_.path + ":" + std::to_string(step.line) + ": button " +
                                   std::to_string(step.button) + " gives no vehicle on this level");
                continue;
            }
            auto it = std::find(buttons.begin(), buttons.end(), step.label);
            if (it == buttons.end())
                throw SimError("script " + script_.path + ":" + std::to_string(step.line) + ": \"" +
                               step.label + "\" is not a vehicle of this level's buttons");
            step.button = static_cast<int>(it - buttons.begin()) + 1;
        }
    }
    int Choose(const PlayerView& v) override {
        for (size_t i = 0; i < script_.steps.size(); ++i) {
            const ScriptStep& step = script_.steps[i];
            if (step.kind == ScriptStep::Kind::At) {
                if (!done_[i] && v.t >= step.at) {
                    done_[i] = true;
                    pending_.push_back(step.button);
                }
            } else if (v.enteredSection && v.sectionData && v.sectionData->topography == step.topography) {
                pending_.push_back(step.button);
            }
        }
        return pending_.empty() ? 0 : pending_.front();
    }
    void Pressed(int) override {
        if (!pending_.empty()) pending_.erase(pending_.begin());
    }
    // A script presses when it says; the game decides whether the press is taken.
    bool WaitsForCoolDown() const override { return false; }

private:
    SimScript script_;
    std::vector<bool> done_;
    std::vector<int> pending_;
};

}  // namespace

int VehicleOfLabel(const std::string& label) { return VehicleId::OfLabel(label); }

std::unique_ptr<SimPolicy> SimPolicy::Make(const std::string& name, uint64_t seed) {
    std::unique_ptr<SimPolicy> p;
    const std::string scriptPrefix = "script:";
    if (name == "best") {
        p = std::make_unique<BestPolicy>();
    } else if (name == "none") {
        p = std::make_unique<NonePolicy>();
    } else if (name == "random") {
        p = std::make_unique<CalmingPolicy>(std::make_unique<RandomPolicy>(seed));
    } else if (name == "chaos") {
        p = std::make_unique<CalmingPolicy>(std::make_unique<ChaosPolicy>(seed));
    } else if (name.rfind(scriptPrefix, 0) == 0) {
        const std::string path = name.substr(scriptPrefix.size());
        if (path.empty()) throw SimError("policy \"script:\" needs a file: script:FILE");
        p = std::make_unique<ScriptPolicy>(SimScript::Load(path));
    } else {
        throw SimError("unknown policy \"" + name + "\" (best, random, chaos, none or script:FILE)");
    }
    p->name_ = name;
    return p;
}

}  // namespace sb::sim
