#include "tools/sim/SimFlow.h"

#include <cmath>
#include <glm/glm.hpp>
#include <random>

#include "engine/app/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/core/Pref.h"
#include "game/economy/GetMoneys.h"
#include "game/economy/proccessMoney.h"
#include "game/minigame/BuildFactory.h"
#include "game/minigame/UiMiniGame.h"
#include "game/services/FullScreenAd.h"
#include "tools/sim/RaceDriver.h"
#include "tools/sim/RaceSim.h"
#include "tools/sim/SimError.h"
#include "tools/sim/SimPolicy.h"
#include "tools/sim/SimSession.h"
#include "tools/sim/UpgradeShopper.h"

namespace sb::sim {

namespace {

constexpr float kWalkSpeed = 15.0f;  // the walker's full-stick speed
constexpr float kArrived = 0.8f;
constexpr double kWalkTimeout = 15.0;
constexpr double kStandStill = 0.6;  // money stopped moving this long: the player walks on
constexpr double kRunTimeout = 20.0;
// How often the player takes a result panel's video, and a video for an upgrade when the coins are short.
constexpr double kVideoShare = 0.5;
constexpr double kUpgradeVideoShare = 0.3;
constexpr uint64_t kChoiceSeed = 0x5eed0f10c4015e5ULL;

nlohmann::json Check(const std::string& what, bool ok) { return {{"check", what}, {"ok", ok}}; }

// The walker of the mini-game, steered as the stick would steer it.
class Walker {
public:
    explicit Walker(SimSession& s) : s_(s) {
        if (eng::GameObject* o = s.scene() ? s.scene()->Find("Player") : nullptr)
            controller_ = o->GetComponent<eng::CharacterController>();
    }
    bool ok() const { return controller_ != nullptr; }
    bool WalkTo(const glm::vec3& target) {
        return s_.RunUntil(
            [&] {
                if (!controller_) return true;
                glm::vec3 d = target - controller_->transform().position();
                d.y = 0;
                const float len = glm::length(d);
                if (len < kArrived) return true;
                const float step = std::min(len, kWalkSpeed * s_.options().frameStep);
                controller_->Move(d / len * step);
                return false;
            },
            kWalkTimeout);
    }
    // Stands until `value` has not changed for a moment (money taken or paid in).
    void StandWhile(const std::function<int()>& value, double most) {
        int last = value();
        double since = s_.now();
        const double end = s_.now() + most;
        while (s_.now() < end && s_.now() - since < kStandStill) {
            s_.Frame();
            if (const int v = value(); v != last) {
                last = v;
                since = s_.now();
            }
        }
    }

private:
    SimSession& s_;
    eng::CharacterController* controller_ = nullptr;
};

// Money paid into the map so far: the factories standing (by the plot being built) and the plot's share.
long long PaidIntoTheMap() {
    long long paid = Pref::GetMoneyFactory();
    for (int id = 0; id < Pref::GetIdFactoryBuildGame(); ++id) paid += BuildFactory::PriceOf(id);
    return paid;
}

// Collects the pile of the current area, pays into the plot being built, then presses run. `spent` grows by
// what the visit paid into the map.
nlohmann::json PlayMiniGame(SimSession& s, long long& spent) {
    nlohmann::json visit;
    visit["moneyMapBefore"] = Pref::GetMoneyMapStart();
    visit["factoryBefore"] = Pref::GetIdFactoryBuildGame();
    visit["coinBefore"] = Pref::GetCoin();
    s.RunUntil([&] { return UiMiniGame::Ins != nullptr; }, 5.0);
    s.Frame();
    // After the fifteenth factory the map's set-up has started it over; the visit pays from there on.
    const long long paidBefore = PaidIntoTheMap();
    // The interstitial of the result screen's break may still be up: the player waits it out.
    s.RunUntil([] { return !FullScreenAd::OnScreen(); }, kRunTimeout);
    Walker walker(s);
    proccessMoney* stack = proccessMoney::ins;
    if (walker.ok() && stack) {
        const int area = Pref::GetIdMapGame();
        GetMoneys* pile = area >= 0 && area < static_cast<int>(stack->GetMoneys.size())
                              ? stack->GetMoneys[static_cast<size_t>(area)].get()
                              : nullptr;
        if (pile && walker.WalkTo(pile->transform().position()))
            walker.StandWhile([stack] { return stack->Moneys; }, 10.0);
        visit["carried"] = stack->Moneys;
        // The plot being built is the one shown; its pay zone is its trigger box.
        if (BuildFactory* plot = s.scene()->FindObjectOfType<BuildFactory>(); plot && stack->Moneys > 0) {
            glm::vec3 pad = plot->transform().position();
            if (const auto* box = plot->GetComponent<eng::BoxCollider>())
                pad = plot->transform().TransformPoint(box->center());
            if (walker.WalkTo(pad)) walker.StandWhile([stack] { return stack->Moneys; }, 15.0);
        }
    }
    const bool ran = s.RunUntil(
        [&] {
            UiMiniGame* ui = UiMiniGame::Ins;
            eng::Button* run = ui ? ui->Btn_Run.get() : nullptr;
            return run && run->gameObject().activeInHierarchy() && !FullScreenAd::OnScreen() && run->Click();
        },
        kRunTimeout);
    spent += PaidIntoTheMap() - paidBefore;
    visit["ran"] = ran;
    visit["factoryAfter"] = Pref::GetIdFactoryBuildGame();
    visit["coinAfter"] = Pref::GetCoin();
    s.RunUntil([&] { return s.sceneName() == "Playing"; }, 10.0);
    return visit;
}

}  // namespace

nlohmann::json SimFlow::Run(const SimOptions& options, int races, int startLevel) {
    if (races < 1) throw SimError("--races wants a whole number from 1");
    SimOptions o = options;
    if (startLevel > 0) {
        o.level = startLevel;
        RaceSim::Check(o);
    } else {
        o.level = 1;
    }
    SimPolicy::Make(o.policy, o.seed);  // bad input is reported before the game starts
    SimSession s(o, [&] {
        if (startLevel > 0) {
            Pref::SetLevel(startLevel);
            Pref::SetCurrentLevel(startLevel);
        }
    });
    const SavedKeys start = s.Snapshot();
    const long long heldAtStart = static_cast<long long>(Pref::GetMoneyMapStart()) + Pref::GetMoneyPlayer();
    long long paidIn = 0, spent = 0;
    // The player's own choices (the wheel's video, a video for an upgrade), seeded apart from the policy's.
    std::mt19937_64 choices(o.seed ^ kChoiceSeed);
    auto chance = [&](double share) {
        return std::uniform_real_distribution<double>(0.0, 1.0)(choices) < share;
    };
    nlohmann::json out;
    out["policy"] = o.policy;
    out["seed"] = o.seed;
    nlohmann::json list = nlohmann::json::array();
    nlohmann::json checks = nlohmann::json::array();
    nlohmann::json events = nlohmann::json::array();
    for (int n = 0; n < races; ++n) {
        const std::string race_n = "race " + std::to_string(n + 1);
        // Every race starts the policy afresh, as the single races do; its seed moves on with the race.
        std::unique_ptr<SimPolicy> policy = SimPolicy::Make(o.policy, o.seed + static_cast<uint64_t>(n));
        RaceDriver driver(s, *policy);
        const bool upgradeVideo = chance(kUpgradeVideoShare);
        UpgradeShopper::Bought bought;
        driver.beforeStart = [&](EventUi& ui, const std::array<std::string, 3>& buttons) {
            bought = UpgradeShopper::Shop(s, ui, buttons, upgradeVideo);
        };
        RaceReport r;
        const int display = Pref::GetCurrentLevel();
        const int level = Pref::GetLevel();
        nlohmann::json race;
        try {
            driver.Race(r);
        } catch (const SimError&) {
            throw;  // bad input (a script naming a vehicle this level does not offer)
        } catch (const std::exception& e) {
            race["error"] = std::string("sim: ") + e.what();
            list.push_back(race);
            break;
        }
        race["level"] = r.level;
        race["displayLevel"] = r.displayLevel;
        race["place"] = r.racers.empty() ? 0 : r.racers[0].place;
        race["won"] = r.won;
        race["reward"] = r.reward;
        race["winnerTime"] = std::round(r.WinnerTime() * 1000.0) / 1000.0;
        race["stuck"] = r.AnyStuck();
        race["vehicles"] = r.racers.empty() ? nlohmann::json::array() : nlohmann::json(r.racers[0].vehicles);
        race["upgrades"] = {{"withCoins", bought.withCoins}, {"withVideos", bought.withVideos}};
        checks.push_back(
            Check(race_n + " opens the saved levels", r.level == level && r.displayLevel == display));
        if (!r.resultShown) {
            race["sceneAfterResult"] = nullptr;
            list.push_back(race);
            checks.push_back(Check(race_n + " reaches its result screen", false));
            break;
        }
        const int money = Pref::GetMoneyMapStart();
        const std::string next = driver.LeaveResult(r, chance(kVideoShare));
        const bool movesOn = r.won || driver.leftByVideo();
        race["video"] = driver.leftByVideo();
        race["paid"] = driver.paid();
        race["sceneAfterResult"] = next;
        paidIn += Pref::GetMoneyMapStart() - money;
        const std::string expected = !movesOn ? "Playing" : display > 3 ? "MiniGame" : "Playing";
        checks.push_back(Check(race_n + " leads to " + expected, next == expected));
        // Try again pays nothing; the other ways out pay the reward, or what the wheel showed.
        checks.push_back(Check(driver.paid() > 0 ? race_n + " pays " + std::to_string(driver.paid()) +
                                                       " into the mini-game money"
                                                 : race_n + " pays nothing into the mini-game money",
                               Pref::GetMoneyMapStart() == money + driver.paid()));
        if (next == "MiniGame") {
            race["miniGame"] = PlayMiniGame(s, spent);
            checks.push_back(
                Check("the mini-game after " + race_n + " returns to the race", s.sceneName() == "Playing"));
        }
        const int expectedDisplay = movesOn ? display + 1 : display;
        checks.push_back(Check("after " + race_n + " the display level is " + std::to_string(expectedDisplay),
                               Pref::GetCurrentLevel() == expectedDisplay));
        for (const EventRecord& e : s.TakeEvents(driver.raceStart())) events.push_back(e.name);
        list.push_back(race);
    }
    s.WatchVideosAs(nullptr);
    out["races"] = list;
    // Race money is only moved: what the result screens paid in is in the factories or still held.
    const long long held = static_cast<long long>(Pref::GetMoneyMapStart()) + Pref::GetMoneyPlayer();
    out["money"] = {{"heldAtStart", heldAtStart}, {"paidIn", paidIn}, {"spent", spent}, {"held", held}};
    checks.push_back(Check("the money paid in is spent or held", heldAtStart + paidIn == spent + held));
    out["checks"] = checks;
    bool ok = true;
    for (const auto& c : checks) ok = ok && c["ok"].get<bool>();
    out["ok"] = ok;
    out["ads"] = s.AdsShown();
    out["events"] = events;
    out["savedKeysChanged"] = SavedKeys::ToJson(SavedKeys::Diff(start, s.Snapshot()));
    out["errors"] = s.TakeErrors();
    return out;
}

}  // namespace sb::sim
