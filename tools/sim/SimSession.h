#pragma once
// SimSession: the game started headless the way the executable starts it (GameSetup on an engine with no
// window, GL or audio device) on a data folder of its own, run at a fixed step. It deals with the house ads
// as a player would: an interstitial or the app-open ad is closed as soon as its close button would work,
// a rewarded video is watched to its end or closed when the policy says so. It collects the analytics events
// and the log's error lines.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/sim/RaceReport.h"
#include "tools/sim/SavedKeys.h"
#include "tools/sim/SimOptions.h"

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace sb {
class GameSetup;
}

namespace sb::sim {

class SimPolicy;

class SimSession {
public:
    // Checks the resources folder and the level (SimError when either is wrong), then starts the game.
    // `prepare` runs once the saved progress is open, before the loading screen's first frame.
    SimSession(const SimOptions& options, const std::function<void()>& prepare);
    ~SimSession();
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    // The number of template levels in a resources folder (level files from 1 without a gap).
    static int LevelCount(const std::string& resourcesDir);

    eng::Engine& engine() { return *engine_; }
    eng::Scene* scene() const;
    std::string sceneName() const;
    // Game seconds (scaled) since the session started.
    double now() const;

    void Frame();
    // Runs frames until pred holds or `seconds` of game time pass; returns whether it held.
    bool RunUntil(const std::function<bool()>& pred, double seconds);

    // The events and error lines gathered since the last call; event times are relative to `origin`.
    std::vector<EventRecord> TakeEvents(double origin);
    std::vector<std::string> TakeErrors();
    SavedKeys Snapshot() const;

    // Who decides how long a rewarded video is watched (nullptr: to its end). It must outlive its use.
    void WatchVideosAs(SimPolicy* policy) { videoPolicy_ = policy; }
    // Full-screen ads shown so far in the app run, by kind: "interstitial", "rewardedVideo" (and of them
    // "watchedToTheEnd", "closedEarly") and "appOpen".
    nlohmann::json AdsShown() const;

    const std::string& dataDir() const { return dataDir_; }
    const SimOptions& options() const { return options_; }

private:
    // Called every frame: closes what a player would close by now.
    void CloseAds();

    SimOptions options_;
    std::string dataDir_;
    bool ownDataDir_ = false;
    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<GameSetup> setup_;
    int logSink_ = -1;
    struct Gathered;
    std::shared_ptr<Gathered> gathered_;
    SimPolicy* videoPolicy_ = nullptr;
    // Real seconds at which the ad on screen was first seen; negative while none shows.
    double interstitialSince_ = -1;
    double rewardedSince_ = -1;
    double rewardedCloseAt_ = 0;  // seconds into the video at which the player closes it
    double appOpenSince_ = -1;
    int videosWatched_ = 0;
    int videosClosedEarly_ = 0;
};

}  // namespace sb::sim
