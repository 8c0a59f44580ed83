#include "tools/sim/RaceDriver.h"

#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/path/PathFollower.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/bots/Bots.h"
#include "game/content/track/LevelFile.h"
#include "game/content/track/TrackProfile.h"
#include "game/core/GameController.h"
#include "game/core/Pref.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"
#include "game/player/MoveController.h"
#include "game/player/Vehicle.h"
#include "game/services/FullScreenAd.h"
#include "game/services/ManagerAds.h"
#include "game/services/OfflineAdMediation.h"
#include "game/ui/EventUi.h"
#include "game/ui/WheelLucky.h"
#include "game/vehicles/GetSpeed.h"
#include "game/vehicles/InforPlayer.h"
#include "tools/sim/PlayerPhase.h"
#include "tools/sim/SimPolicy.h"
#include "tools/sim/SimSession.h"
#include "tools/sim/TrackFloor.h"

namespace sb::sim {

namespace {

constexpr double kSceneTimeout = 30.0;   // loading screen and scene start
constexpr double kStartTimeout = 20.0;   // start button to race start (7 s count-down)
constexpr double kResultTimeout = 30.0;  // result screen to its buttons, and the next scene
// Units per second a racer that still moves makes at least, over a whole track, for the stuck time.
constexpr float kSlowestSpeed = 6.0f;
// A racer this close to a section's start may already have met the section's zone.
constexpr float kZoneReach = 10.0f;
// A put-back moves the player at least this far back along z in one frame; nothing else does.
constexpr float kPutBackJump = 5.0f;
// Further than this above the ground under it, a racer on its path is coming down a step.
constexpr float kAboveGround = 3.0f;
// Moving up or down less than this in a frame, a racer stands (on whatever holds it).
constexpr float kStill = 0.01f;
constexpr const char* kRecoveryLine = "recovery: ";
constexpr size_t kMaxRecoveries = 50;

// Labels of the vehicles by VehicleId as the level list spells them, for bots' vehicles.
std::map<int, std::string> LabelsById(const InforPlayer* info) {
    std::map<int, std::string> out;
    if (!info) return out;
    for (const ButtonLevel& b : info->LevelPlayer())
        for (const std::string* label : {&b.vehicle1, &b.vehicle2, &b.vehicle3})
            if (int id = VehicleOfLabel(*label); id >= 0) out.emplace(id, *label);
    return out;
}

// One racer as the driver follows it.
struct Tracker {
    RacerReport report;
    eng::GameObject* object = nullptr;
    int nextSection = 0;
    int vehicle = -1;
};

// Processor time of the calling thread: what the race costs, whatever else the machine runs.
double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

eng::Button* ButtonOf(const eng::Handle<eng::Button>& h) { return h.get(); }

eng::Button* SceneButton(SimSession& s, const std::string& name) {
    eng::GameObject* o = s.scene() ? s.scene()->Find(name) : nullptr;
    return o ? o->GetComponent<eng::Button>() : nullptr;
}

}  // namespace

void RaceDriver::Race(RaceReport& report) {
    SimSession& s = session_;
    s.WatchVideosAs(&policy_);
    EventUi* ui = nullptr;
    const bool opened = s.RunUntil(
        [&] {
            if (s.sceneName() != "Playing" || !GameController::ins) return false;
            ui = s.scene()->FindObjectOfType<EventUi>(true);
            return true;
        },
        kSceneTimeout);
    if (!opened)
        throw std::runtime_error("the race scene \"Playing\" did not open (scene: " + s.sceneName() + ")");
    s.Frame();  // the scene's Start steps
    GameController& gc = *GameController::ins;
    MoveController* player = gc.MoveController.get();
    if (!player) throw std::runtime_error("the race scene has no player");

    report.level = Pref::GetLevel();
    report.displayLevel = Pref::GetCurrentLevel();
    const LevelFile level = LevelFile::Load(s.engine().resources(), report.level);
    const float finishZ = level.FinishZ();
    const TrackFloor floor(level);
    const TrackProfile profile(level);
    // A long track gets longer: the slowest vehicle that moves at all still crosses it in time.
    double stuckAfter = std::max<double>(s.options().stuckAfter, finishZ / kSlowestSpeed);
    std::vector<float> starts;
    for (int i = 0; i < static_cast<int>(level.sections.size()); ++i) starts.push_back(level.SectionStart(i));

    const InforPlayer* info = InforPlayer::Instance;
    const std::map<int, std::string> labels = LabelsById(info);
    auto labelOf = [&](int id) {
        auto it = labels.find(id);
        return it != labels.end() ? it->second : "vehicle " + std::to_string(id);
    };
    std::array<std::string, 3> buttons;
    for (int k = 1; k <= 3; ++k) buttons[static_cast<size_t>(k - 1)] = ui ? ui->LabelOf(k) : "";
    // The speeds the player's racer gets: the table's, with the upgrade bonus but for the paraglider, whose
    // sections give it the base speed.
    const GetSpeed* lookup = player->GetSpeed.get();
    policy_.Prepare(buttons, [info, lookup](int vehicle, int topography) {
        if (!info) return 0;
        const auto& row = info->Speeds(vehicle);
        if (topography < 0 || topography >= static_cast<int>(row.size())) return 0;
        const int b = row[static_cast<size_t>(topography)].speed;
        if (!lookup || vehicle == VehicleId::Paragliding) return b;
        return b + static_cast<int>(static_cast<float>(b) * lookup->UpgradeFactor(vehicle));
    });

    std::vector<Tracker> racers(4);
    racers[0].object = &player->gameObject();
    racers[0].report.name = "player";
    std::vector<Bots*> bots;
    for (size_t k = 0; k < gc.bots.size() && k < 3; ++k) {
        Bots* bot = gc.bots[k].get();
        bots.push_back(bot);
        racers[k + 1].object = bot ? &bot->gameObject() : nullptr;
        racers[k + 1].report.name = "bot " + std::to_string(k + 1);
    }
    racers.resize(1 + bots.size());
    for (size_t i = 0; i < racers.size(); ++i) racers[i].report.racer = static_cast<int>(i);

    auto playerVehicle = [&]() {
        for (int id = 0; id < VehicleId::Count; ++id)
            if (Vehicle* v = player->vehicles[static_cast<size_t>(id)].get();
                v && v->gameObject().activeSelf())
                return id;
        return -1;
    };
    auto vehicleOf = [&](size_t i) {
        return i == 0 ? playerVehicle() : bots[i - 1] ? bots[i - 1]->idVehicle : -1;
    };

    // Nothing can be pressed under a full-screen ad: the player waits for it to close.
    s.RunUntil([] { return !FullScreenAd::OnScreen(); }, kResultTimeout);
    if (ui && beforeStart) beforeStart(*ui, buttons);
    // The start button; without the HUD the race is started as the start screen would start it.
    if (ui) {
        ui->Btn_StartGame();
    } else {
        gc.PlayGame();
    }
    const bool started = s.RunUntil(
        [&] { return bots.empty() ? !player->isPause : (bots[0] && bots[0]->IsStartGame); }, kStartTimeout);
    if (!started) throw std::runtime_error("the race did not start within 20 s of the start button");
    raceStart_ = s.now();
    report.raceStartAt = raceStart_;
    // Each recovery of a racer is one log line; the report keeps them, so that a level's authors see them.
    const int recoverySink = eng::Log::AddSink([&report](eng::LogLevel, const std::string& line) {
        if (line.rfind(kRecoveryLine, 0) == 0 && report.recoveries.size() < kMaxRecoveries)
            report.recoveries.push_back(line);
    });
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();

    int lastCount = -1;
    int playerSection = -1;
    int reachedSection = -1;  // the furthest section the player has reached since its last put-back
    float lastPlayerZ = 0.0f;
    float lastPlayerY = 0.0f;
    double nextTrace = 0;
    for (;;) {
        const double t = s.now() - raceStart_;
        // Places are saved settings; they are read only once a racer is near the line (each read is a query).
        bool nearFinish = false;
        for (const Tracker& r : racers)
            nearFinish = nearFinish || (r.object && r.report.place == 0 &&
                                        r.object->transform().position().z >= finishZ - kZoneReach);
        if (const int count = nearFinish || lastCount < 0 ? Pref::GetCountWin() : lastCount;
            count != lastCount) {
            lastCount = count;
            for (size_t i = 0; i < racers.size(); ++i) {
                Tracker& r = racers[i];
                // A bot's place is saved under its own number.
                const int key = i == 0 ? 0 : bots[i - 1] ? bots[i - 1]->idBot : static_cast<int>(i);
                if (r.report.place == 0)
                    if (const int place = Pref::GetWin(key); place > 0) {
                        r.report.place = place;
                        r.report.finishTime = t;
                    }
            }
        }
        for (size_t i = 0; i < racers.size(); ++i) {
            Tracker& r = racers[i];
            if (!r.object) continue;
            const glm::vec3 at = r.object->transform().position();
            const float z = at.z;
            if (!r.report.fell && r.report.place == 0 && floor.Below(z, at.y))
                r.report.fell = FellBelow{t, at};
            while (r.nextSection < static_cast<int>(starts.size()) &&
                   z >= starts[static_cast<size_t>(r.nextSection)]) {
                const int index = r.nextSection++;
                r.report.sections.push_back(
                    {index, level.sections[static_cast<size_t>(index)].topography, t});
            }
            if (const int v = vehicleOf(i); v >= 0 && v != r.vehicle) {
                r.vehicle = v;
                r.report.vehicles.push_back(labelOf(v));
            }
        }

        PlayerView view;
        view.t = t;
        view.z = racers[0].object->transform().position().z;
        // The section the player is in, as the player sees it: the one under it, or the next one when the
        // racer has already met that section's zone (a vehicle stopped at a section it cannot pass). It never
        // goes back: a helicopter that takes off just before a chasm is over the chasm to the player.
        // Put back behind the section it was in (a jump back along z no move makes), it is in that section
        // again: the player sees where it stands, not where it was.
        const auto sectionAt = [&](float z) {
            return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), z) - starts.begin()) - 1;
        };
        if (view.z < lastPlayerZ - kPutBackJump) {
            reachedSection = sectionAt(view.z);
            playerSection = std::min(playerSection, reachedSection);
        }
        reachedSection = std::max(reachedSection, sectionAt(view.z));
        lastPlayerZ = view.z;
        int section = std::max(reachedSection, playerSection);
        if (section >= 0 && section + 1 < static_cast<int>(level.sections.size()) &&
            view.z >= starts[static_cast<size_t>(section + 1)] - kZoneReach) {
            const int topography = Pref::GetTopographicPref();
            if (level.sections[static_cast<size_t>(section)].topography != topography &&
                level.sections[static_cast<size_t>(section + 1)].topography == topography)
                ++section;
        }
        view.section = section;
        view.sections = &level.sections;
        view.sectionData = section >= 0 ? &level.sections[static_cast<size_t>(section)] : nullptr;
        view.enteredSection = section != playerSection;
        if (section + 1 < static_cast<int>(level.sections.size())) {
            view.nextSectionData = &level.sections[static_cast<size_t>(section + 1)];
            view.toNextSection = starts[static_cast<size_t>(section + 1)] - view.z;
        }
        view.toFinish = finishZ - view.z;
        view.speed = player->sm ? player->sm->speed() : 0;
        view.phase = ReadPlayerPhase(*player, ui);
        const RacerPhase phase = player->Phase();
        // Coming down the step to a section that starts below the last one, or off a ramp before its jump
        // or glide begins: a change there lands off the path.
        const int under = sectionAt(view.z);
        const bool stepDown =
            under > 0 && (profile.StepsDownTo(under) ||
                          level.sections[static_cast<size_t>(under - 1)].topography == Terrain::Ramp);
        const float y = racers[0].object->transform().position().y;
        const bool goingDown = y < lastPlayerY - kStill;
        lastPlayerY = y;
        view.airborne = phase == RacerPhase::Jumping || phase == RacerPhase::Gliding;
        view.onItsPath = player->sm && player->sm->IsMoving() && player->sm->speed() > 0 &&
                         y - profile.GroundAt(view.z) < kAboveGround;
        view.comingDown = phase == RacerPhase::OnPath && stepDown && goingDown &&
                          y - profile.GroundAt(view.z) > kAboveGround;
        view.intoSection = section >= 0 ? view.z - starts[static_cast<size_t>(section)] : 0.0f;
        playerSection = section;
        view.vehicle = labelOf(player->NewVehicle);  // the vehicle asked for last, as the buttons compare
        view.buttons = buttons;
        view.finished = racers[0].report.place > 0;
        if (const int k = policy_.Choose(view); k >= 1 && k <= 3 && ui) {
            const std::string& label = buttons[static_cast<size_t>(k - 1)];
            const bool worth = !policy_.WaitsForCoolDown() || (ui->setClick && label != view.vehicle);
            eng::Button* b = ButtonOf(k == 1 ? ui->btn1 : k == 2 ? ui->btn2 : ui->btn3);
            if (worth && b && b->Click()) {
                policy_.Pressed(k);
                if (std::getenv("SB_SIM_DEBUG"))
                    std::fprintf(stderr,
                                 "t=%.2f z=%.1f press %d (%s) section=%d next=%.1f speed=%.1f cur=%s %s\n", t,
                                 view.z, k, label.c_str(), view.section, view.toNextSection, view.speed,
                                 view.vehicle.c_str(), PhaseName(view.phase).c_str());
            }
        }

        if (const float period = s.options().tracePeriod; period > 0 && t >= nextTrace) {
            nextTrace = t + period;
            for (size_t i = 0; i < racers.size(); ++i) {
                if (!racers[i].object) continue;
                TraceSample sample;
                sample.t = t;
                sample.racer = static_cast<int>(i);
                sample.position = racers[i].object->transform().position();
                sample.vehicle = racers[i].vehicle >= 0 ? labelOf(racers[i].vehicle) : "";
                sample.topography = i == 0 ? Pref::GetTopographicPref() : bots[i - 1]->idPath;
                const eng::PathFollower* f = i == 0 ? player->sm.get() : bots[i - 1]->sm.get();
                sample.speed = f ? f->speed() : 0;
                report.trace.push_back(sample);
            }
        }

        bool allPlaced = true;
        for (const Tracker& r : racers) allPlaced = allPlaced && r.report.place > 0;
        if (allPlaced && gc.indexWin != 0) break;
        // Every racer over the line just before the time ran out: the result screen is still on its way.
        // Time is up with the player still racing: a player that pressed at random gets its grace, played
        // well, before anyone is called stuck.
        if (t >= stuckAfter && !report.calmedAt && racers[0].report.place == 0 && policy_.CalmGrace() > 0) {
            policy_.CalmDown();
            report.calmedAt = t;
            stuckAfter += policy_.CalmGrace();
        }
        if (t >= stuckAfter && !(allPlaced && t < stuckAfter + kResultTimeout)) {
            for (size_t i = 0; i < racers.size(); ++i) {
                Tracker& r = racers[i];
                if (r.report.place > 0 || !r.object) continue;
                StuckRacer stuck;
                stuck.position = r.object->transform().position();
                stuck.vehicle = r.vehicle >= 0 ? labelOf(r.vehicle) : "";
                stuck.topography = i == 0 ? Pref::GetTopographicPref() : bots[i - 1]->idPath;
                const WatchedRacer* watched = i == 0 ? static_cast<const WatchedRacer*>(player) : bots[i - 1];
                if (watched) stuck.phase = std::string(RacerPhaseName(watched->Phase()));
                stuck.fallen = floor.Below(stuck.position.z, stuck.position.y);
                r.report.stuck = stuck;
            }
            break;
        }
        s.Frame();
    }

    eng::Log::RemoveSink(recoverySink);
    report.raceSimSeconds = s.now() - raceStart_;
    report.raceWallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    report.raceCpuSeconds = ThreadCpuSeconds() - cpuStart;
    report.racers.clear();
    for (Tracker& r : racers) report.racers.push_back(std::move(r.report));
    report.resultShown = gc.indexWin != 0;
    report.won = report.resultShown && gc.isWin;
    report.reward = gc.doladWin;
}

bool RaceDriver::LeaveByVideo(const RaceReport& report, int& pays) {
    SimSession& s = session_;
    ManagerAds* ads = ManagerAds::ins;
    auto* house = ads ? dynamic_cast<OfflineAdMediation*>(ads->sdk.get()) : nullptr;
    if (!house) return false;
    // The lucky panel's video pays what the wheel shows when it is pressed: a player waits for a multiplier.
    int shown = 0;
    const std::string name = report.won ? "Btn_WatchAds" : "Btn_NextLv";
    const bool pressed = s.RunUntil(
        [&] {
            eng::Button* b = SceneButton(s, name);
            if (!b || FullScreenAd::OnScreen()) return false;
            if (report.won) {
                if (!WheelLucky::ins || WheelLucky::ins->DoladCoin <= 0) return false;
                shown = WheelLucky::ins->DoladCoin;
            }
            return b->Click();
        },
        kResultTimeout);
    // No video loaded: the press only asked for one.
    if (!pressed || !house->rewardedShowing()) return false;
    s.RunUntil([&] { return !house->rewardedShowing(); }, house->rewardedSeconds + kResultTimeout);
    // The wheel pays only a video seen to its end; the next-level video pays the reward either way.
    if (report.won && !ads->receivedRewardComplete) return false;
    pays = report.won ? shown : report.reward;
    return true;
}

std::string RaceDriver::LeaveResult(const RaceReport& report, bool video) {
    paid_ = 0;
    leftByVideo_ = false;
    if (!report.resultShown) return "";
    SimSession& s = session_;
    // The race scene is gone once its controller is (a handle knows; a pointer could be reused).
    eng::Handle<GameController> race(GameController::ins);
    if (video && LeaveByVideo(report, paid_)) {
        leftByVideo_ = true;
        s.RunUntil([&] { return !race; }, kResultTimeout);
        s.Frame();
        return s.sceneName();
    }
    // The lucky panel's decline and the lose panel's try-again, once the panels have shown them.
    const std::string name = report.won ? "Btn_NoThanks" : "Btn_Nothanks";
    paid_ = report.won ? report.reward : 0;
    const bool pressed = s.RunUntil(
        [&] {
            eng::Button* b = SceneButton(s, name);
            return b && !FullScreenAd::OnScreen() && b->Click();
        },
        kResultTimeout);
    if (!pressed) {
        eng::Log::Error("sim: the result screen showed no \"" + name +
                        "\" button; its handler is called instead");
        if (EventUi* ui = s.scene() ? s.scene()->FindObjectOfType<EventUi>(true) : nullptr) {
            if (report.won) {
                ui->Btn_noThanks();
            } else {
                ui->Btn_TryLevelAgain();
            }
        }
    }
    s.RunUntil([&] { return !race; }, kResultTimeout);
    s.Frame();
    return s.sceneName();
}

}  // namespace sb::sim
