/*
 * Turns a set of options into one race and its report, or tests the options alone. Bad input
 * throws SimError, while a race that breaks on the way still yields a report. A run goes from
 * session to saved-key snapshot to driver; the driver fills the report by reference, and the
 * session then hands over what it gathered.
 */
#include "tools/sim/RaceSim.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "game/core/Pref.h"
#include "game/vehicles/InforPlayer.h"
#include "tools/sim/RaceDriver.h"
#include "tools/sim/SimError.h"
#include "tools/sim/SimPolicy.h"
#include "tools/sim/SimSession.h"

namespace sb::sim {

namespace {

// A script must name only vehicles the level offers: checked against the level list before any race.
void CheckScriptAgainstLevel(const SimOptions& options, const std::string& resources) {
    std::unique_ptr<SimPolicy> policy = SimPolicy::Make(options.policy, options.seed);
    if (options.policy.rfind("script:", 0) != 0) return;
    std::ifstream in(std::filesystem::path(resources) / "Data" / "levels.json");
    if (!in) return;  // the race itself reports a missing level list
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const std::optional<ListLevel> list = InforPlayer::ParseLevelList(text.str(), "Data/levels.json", &error);
    // Levels count from 1 and the list from 0, so level 3 reads entry 2. A list that does not
    // parse or is too short ends the check quietly.
    if (!list || options.level < 1 || options.level > static_cast<int>(list->buttonLevel.size())) return;
    const ButtonLevel& b = list->buttonLevel[static_cast<size_t>(options.level - 1)];
    policy->Prepare({b.vehicle1, b.vehicle2, b.vehicle3}, {});
}

}  // namespace

void RaceSim::Check(const SimOptions& options) {
    // The result is dropped: building the policy is what rejects a bad one, before the resources
    // are looked at.
    SimPolicy::Make(options.policy, options.seed);
    const std::string resources = options.resourcesDir.empty() ? DefaultResources() : options.resourcesDir;
    // With the error code, a path that cannot be examined ends in the SimError below instead of a
    // filesystem exception.
    std::error_code ec;
    if (!std::filesystem::is_directory(resources, ec))
        throw SimError("resources folder " + resources + " does not exist");
    const int count = SimSession::LevelCount(resources);
    if (count == 0) throw SimError("resources folder " + resources + " holds no level files");
    if (options.level < 1 || options.level > count)
        throw SimError("unknown level " + std::to_string(options.level) + " (the levels are 1.." +
                       std::to_string(count) + ")");
    CheckScriptAgainstLevel(options, resources);
}

RaceReport RaceSim::Run(const SimOptions& options) {
    const auto wallStart = std::chrono::steady_clock::now();
    std::unique_ptr<SimPolicy> policy = SimPolicy::Make(options.policy, options.seed);
    SimSession session(options, [&] {
        // The loading screen opens the race these name, as `switchback --level N` does.
        Pref::SetLevel(options.level);
        Pref::SetCurrentLevel(options.level);
    });
    RaceReport report;
    report.level = options.level;
    report.displayLevel = options.level;
    report.seed = options.seed;
    report.policy = options.policy;
    report.upgrades = options.upgrades;
    const SavedKeys before = session.Snapshot();
    RaceDriver driver(session, *policy);
    std::string failure;
    // A throw from Race skips LeaveResult, so sceneAfterResult stays empty; what the driver had
    // already written into the report is kept.
    try {
        driver.Race(report);
        report.sceneAfterResult = driver.LeaveResult(report);
    } catch (const SimError&) {
        throw;  // bad input, not a race that broke
    } catch (const std::exception& e) {
        failure = std::string("sim: ") + e.what();
    }
    report.savedKeys = SavedKeys::Diff(before, session.Snapshot());
    report.events = session.TakeEvents(driver.raceStart());
    report.errors = session.TakeErrors();
    // Goes last, after the log's own lines, because RunSummary quotes the last error as the reason
    // a run broke.
    if (!failure.empty()) report.errors.push_back(failure);
    report.simulatedSeconds = session.now();
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return report;
}

}  // namespace sb::sim
