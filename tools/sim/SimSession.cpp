/*
 * Runs one headless game from start to teardown and gathers what it reports. The constructor
 * checks the options, chooses a data folder, hooks the error log, starts the engine, hooks the
 * analytics and then sets up the game; the destructor takes the scenes down before the set-up and
 * the engine. In between, Frame advances the engine one fixed step and then closes ads whose time
 * is up, so they also get closed while RunUntil waits. Both hooks write to one shared record,
 * which TakeEvents and TakeErrors empty.
 */
#include "tools/sim/SimSession.h"

#include <algorithm>
#include <filesystem>
#include <random>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "game/content/ContentTemplates.h"
#include "game/content/GameSetup.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/economy/STO_InforVehiclePlayer.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/ManagerAds.h"
#include "game/services/OfflineAdMediation.h"
#include "game/services/OfflineAppOpenAds.h"
#include "tools/sim/CommitLog.h"
#include "tools/sim/SimError.h"
#include "tools/sim/SimPolicy.h"

namespace sb::sim {

namespace fs = std::filesystem;

namespace {

// The log's error lines kept per session; a broken run repeats its error every frame.
constexpr size_t kMaxErrors = 50;

// Turns event parameters into a JSON object. A value that is not a string is read as a double, and
// std::get would throw for any other type, so a new parameter type needs a branch here.
nlohmann::json ParamsJson(const AnalyticsEvents::Params& params) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : params) {
        if (const auto* s = std::get_if<std::string>(&value)) {
            j[key] = *s;
        } else {
            j[key] = std::get<double>(value);
        }
    }
    return j;
}

}  // namespace

// A resources folder under the working directory wins over the path built into the program. The
// error_code overload makes a path that cannot be examined count as no folder instead of throwing.
std::string DefaultResources() {
    std::error_code ec;
    if (fs::is_directory("resources/Level", ec)) return "resources";
#ifdef SWITCHBACK_RESOURCES
    return SWITCHBACK_RESOURCES;
#else
    return "resources";
#endif
}

// What the two hooks collect. The session owns it through a shared_ptr and the hooks hold
// weak_ptrs, so a hook called after the session is gone finds nothing instead of writing to freed
// memory.
struct SimSession::Gathered {
    struct Event {
        std::string name;
        double at;
        nlohmann::json params;
    };
    std::vector<Event> events;
    std::vector<std::string> errors;
    // Counts the error lines past kMaxErrors too, so that TakeErrors can say how many were left
    // out.
    size_t errorsSeen = 0;
};

// Uses a Resources object of its own, so it needs no running engine; the constructor relies on
// that to check the level before it starts one.
int SimSession::LevelCount(const std::string& resourcesDir) {
    eng::Resources resources;
    resources.setRoot(resourcesDir);
    return ContentTemplates::LevelCount(resources);
}

SimSession::SimSession(const SimOptions& options, const std::function<void()>& prepare)
    : options_(options), gathered_(std::make_shared<Gathered>()) {
    if (options_.resourcesDir.empty()) options_.resourcesDir = DefaultResources();
    std::error_code ec;
    if (!fs::is_directory(options_.resourcesDir, ec))
        throw SimError("resources folder " + options_.resourcesDir + " does not exist");
    const int count = LevelCount(options_.resourcesDir);
    if (options_.level < 1 || options_.level > count)
        throw SimError("unknown level " + std::to_string(options_.level) + " (the levels are 1.." +
                       std::to_string(count) + ")");

    dataDir_ = options_.dataDir;
    if (dataDir_.empty()) {
        // Seeded from the random device and not from options_.seed, so that two processes running
        // the same seed do not land in the same folder. Being static, it gives each session in one
        // process the next name of the same sequence.
        static std::mt19937_64 names{std::random_device{}()};
        dataDir_ = (fs::temp_directory_path() / ("switchback-sim-" + std::to_string(names()))).string();
        // Marks the folder for removal by the destructor; a folder named by the caller is kept.
        ownDataDir_ = true;
    }

    std::weak_ptr<Gathered> weak = gathered_;
    // Added before the engine is made, so error lines from its start-up are caught as well.
    logSink_ = eng::Log::AddSink([weak](eng::LogLevel level, const std::string& line) {
        auto g = weak.lock();
        if (!g || level != eng::LogLevel::Error) return;
        ++g->errorsSeen;
        if (g->errors.size() < kMaxErrors) g->errors.push_back(line);
    });

    eng::EngineOptions o;
    o.headless = true;
    o.silentAudio = true;
    o.recordAudioEvents = false;  // the reports read no sound history
    o.animateLooks = false;       // nobody sees the models move
    o.scriptedTime = true;
    o.scriptedFrameDelta = options_.frameStep;
    o.dataPath = dataDir_;
    o.resourcesPath = options_.resourcesDir;
    o.seed = options_.seed;
    engine_ = std::make_unique<eng::Engine>(o);

    eng::Engine* engine = engine_.get();
    // Set once the engine exists, because each event is stamped with its clock, and before
    // GameSetup, so events sent during set-up are caught.
    AnalyticsEvents::SetSink([weak, engine](const std::string& name, const AnalyticsEvents::Params& params) {
        if (auto g = weak.lock()) g->events.push_back({name, engine->time().time(), ParamsJson(params)});
    });
    setup_ = std::make_unique<GameSetup>(*engine_);
    // Upgrade levels as if bought: saved, and in the memory the speed lookup reads (filled at set-up).
    for (size_t id = 0; id < options_.upgrades.size() && id < Const::DataUpdates.size(); ++id) {
        // Vehicles past the end of the shorter list keep their saved level, so an empty upgrades
        // list changes nothing.
        Pref::Store().SetInt(Const::DataUpdates[id], options_.upgrades[id]);
        setup_->upgrades()->dataVehicle[id] = options_.upgrades[id];
    }
    // Taken after the upgrades are stored, so they belong to the starting state; what prepare
    // writes comes later and does not.
    CommitLog::Seen(Snapshot());
    if (prepare) prepare();
}

SimSession::~SimSession() {
    // Scenes go while the saved progress is still open; then the set-up closes it.
    engine_->scenes().UnloadAll();
    setup_.reset();
    engine_.reset();
    AnalyticsEvents::SetSink({});
    eng::Log::RemoveSink(logSink_);
    if (ownDataDir_) {
        // With an error_code a failed removal is ignored; the throwing overload would end the
        // program if it threw from this destructor.
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
}

eng::Scene* SimSession::scene() const { return engine_->scenes().activeScene(); }

// Empty when no scene is active, so callers can compare names without a null check.
std::string SimSession::sceneName() const {
    eng::Scene* s = scene();
    return s ? s->name() : std::string();
}

double SimSession::now() const { return engine_->time().time(); }

void SimSession::Frame() {
    engine_->Frame(options_.frameStep);
    CloseAds();
}

// pred is asked before the first frame, so a condition that already holds costs no frame. The
// limit counts scaled game time: at a step of 0.02 and normal speed, 1.2 s is about 60 frames. A
// pred that never holds makes this a plain wait.
bool SimSession::RunUntil(const std::function<bool()>& pred, double seconds) {
    const double end = now() + seconds;
    while (!pred()) {
        if (now() >= end) return pred();
        Frame();
    }
    return true;
}

// A headless game draws no ad panels, so the player's presses go to the services' own close calls, at the
// moment the panel's close button would work: the countdown of an interstitial or app-open ad (real time),
// the end of a rewarded video (or earlier, as the policy says).
void SimSession::CloseAds() {
    const double now = engine_->time().unscaledTime();
    ManagerAds* manager = ManagerAds::ins;
    // Each kind of ad goes through the same steps over several frames: not showing (since = -1),
    // first seen (since = now), due (closed). The time runs from the frame that first sees the ad:
    // seen at 10.0 with 5 s to wait, it is closed on the first frame at or after 15.0. A later
    // frame that finds it gone resets the timer for the next ad.
    if (auto* ads = manager ? dynamic_cast<OfflineAdMediation*>(manager->sdk.get()) : nullptr) {
        if (!ads->interstitialShowing()) {
            interstitialSince_ = -1;
        } else if (interstitialSince_ < 0) {
            interstitialSince_ = now;
        } else if (now - interstitialSince_ >= ads->interstitialSeconds) {
            ads->Close();
        }
        if (!ads->rewardedShowing()) {
            rewardedSince_ = -1;
        } else if (rewardedSince_ < 0) {
            rewardedSince_ = now;
            const double length = ads->rewardedSeconds;
            // The policy is asked once per video, when it is first seen, so a random answer cannot
            // change from frame to frame. For a 30 s video an answer of 40 is cut to 30 and counts
            // as watched to the end, while 12 closes it early at 12 s.
            rewardedCloseAt_ = videoPolicy_ ? std::min(videoPolicy_->WatchVideoFor(length), length) : length;
        } else if (now - rewardedSince_ >= rewardedCloseAt_) {
            const bool toTheEnd = rewardedCloseAt_ >= ads->rewardedSeconds;
            ++(toTheEnd ? videosWatched_ : videosClosedEarly_);
            ads->CloseRewarded(toTheEnd);
        }
    }
    AppOpenAdManager* open = AppOpenAdManager::ins;
    if (auto* ad = open ? dynamic_cast<OfflineAppOpenAds*>(open->sdk.get()) : nullptr) {
        if (!ad->showing()) {
            appOpenSince_ = -1;
        } else if (appOpenSince_ < 0) {
            appOpenSince_ = now;
        } else if (now - appOpenSince_ >= ad->seconds) {
            ad->Dismiss();
        }
    }
}

// The watched and closed-early counts are the session's own; the others are read from the offline
// ad services and are 0 when such a service is not in place.
nlohmann::json SimSession::AdsShown() const {
    ManagerAds* manager = ManagerAds::ins;
    const auto* ads = manager ? dynamic_cast<const OfflineAdMediation*>(manager->sdk.get()) : nullptr;
    AppOpenAdManager* open = AppOpenAdManager::ins;
    const auto* ad = open ? dynamic_cast<const OfflineAppOpenAds*>(open->sdk.get()) : nullptr;
    nlohmann::json j;
    j["interstitial"] = ads ? ads->interstitialsShown() : 0;
    j["rewardedVideo"] = ads ? ads->rewardedShown() : 0;
    j["watchedToTheEnd"] = videosWatched_;
    j["closedEarly"] = videosClosedEarly_;
    j["appOpen"] = ad ? ad->shownCount() : 0;
    return j;
}

// Hands each event out once, moving its parameters. With origin 10, an event at 12.5 is reported
// at 2.5, and one from before the origin gets a negative time.
std::vector<EventRecord> SimSession::TakeEvents(double origin) {
    std::vector<EventRecord> out;
    for (auto& e : gathered_->events) out.push_back({e.name, e.at - origin, std::move(e.params)});
    gathered_->events.clear();
    return out;
}

std::vector<std::string> SimSession::TakeErrors() {
    std::vector<std::string> out = std::move(gathered_->errors);
    // With 60 errors seen and 50 kept, the added line says 10 more.
    if (gathered_->errorsSeen > out.size())
        out.push_back("… " + std::to_string(gathered_->errorsSeen - out.size()) + " more error lines");
    // A moved-from vector is valid but its content is unspecified, so it is cleared before the
    // hook adds to it again.
    gathered_->errors.clear();
    gathered_->errorsSeen = 0;
    return out;
}

SavedKeys SimSession::Snapshot() const {
    // What the frame has written so far is committed first, so the file shows it.
    Pref::Flush();
    // Reads the file back instead of asking the store, so the result shows what was really
    // written.
    return SavedKeys::Read(Pref::Store().Path());
}

}  // namespace sb::sim
