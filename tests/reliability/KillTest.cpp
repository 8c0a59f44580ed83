/*
 * Repeats one cycle until enough kills have landed: draw the settings of a run, start the
 * simulator on the data folder, let it end or kill it, then read the store back and check it. The
 * journal, the money ledger and the previous state carry over from run to run with the folder, and
 * all are replaced together after a faulty run. Findings are sorted into losses and faults, which
 * are counted apart and decide the exit code.
 */
#include "tests/reliability/KillTest.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "engine/app/Log.h"
#include "game/core/Const.h"
#include "tests/reliability/CommitJournal.h"
#include "tests/reliability/MoneyLedger.h"
#include "tests/reliability/SaveRules.h"
#include "tests/reliability/SimChild.h"
#include "tests/reliability/StoreReader.h"

namespace sb::reliability {

namespace fs = std::filesystem;

namespace {

// More races than any run lives to play: every run ends by the kill (or by a fault).
constexpr const char* kRaces = "100000";
// A run asked to kill itself at a commit is killed from outside if it has not got there by then.
constexpr double kCommitWatchdog = 60.0;
// A disk that fills is given 0 .. this many bytes of room first.
constexpr uint64_t kMaxDiskSpace = 64 * 1024;

// Joins the last lines into one for a report: with 8 lines and a limit of 5 it starts at index 3.
// The last separator, three characters long, is cut off again. A file that cannot be opened reads
// as an empty one.
std::string Tail(const std::string& path, size_t lines) {
    std::ifstream in(path);
    std::vector<std::string> all;
    for (std::string line; std::getline(in, line);) all.push_back(line);
    std::string out;
    for (size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i) out += all[i] + " | ";
    return out.empty() ? "(nothing on standard error)" : out.substr(0, out.size() - 3);
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

int Get(const StoreState& s, const std::string& key, int def) {
    auto it = s.ints.find(key);
    return it == s.ints.end() ? def : it->second;
}

}  // namespace

int KillTest::Run() {
    eng::Log::SetEcho(false);
    if (access(o_.sim.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "kill_test: cannot start the simulator %s: %s\n", o_.sim.c_str(),
                     std::strerror(errno));
        return 2;
    }
    // Loaded before the work folder is touched, so unusable resources end the test without
    // deleting anything.
    std::unique_ptr<SaveRules> rules;
    try {
        rules = std::make_unique<SaveRules>(o_.resources);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kill_test: cannot read the resources in %s: %s\n", o_.resources.c_str(),
                     e.what());
        return 2;
    }
    // The process id in the name keeps tests running side by side out of each other's folders.
    const bool ownWork = o_.work.empty();
    const fs::path work = ownWork
                              ? fs::temp_directory_path() / ("switchback-kill-" + std::to_string(getpid()))
                              : fs::path(o_.work);
    std::error_code ec;
    // A folder named by the caller is emptied as well, so it must not hold anything worth keeping.
    fs::remove_all(work, ec);
    fs::create_directories(work, ec);
    if (ec) {
        std::fprintf(stderr, "kill_test: cannot create %s: %s\n", work.c_str(), ec.message().c_str());
        return 2;
    }

    // Every choice below comes from this one generator, so adding, removing or reordering a draw
    // changes all later runs of a given seed. The moment of a timed kill still depends on how fast
    // the machine is.
    std::mt19937_64 rng(o_.seed);
    std::uniform_real_distribution<double> delays(0.0, o_.maxDelay);
    int kills = 0, lost = 0, corrupt = 0, runs = 0, folders = 1, opens = 0, topLevel = 1, topPlot = 0;
    fs::path data = work / "data-1";
    auto journal = std::make_unique<CommitJournal>();
    auto ledger = std::make_unique<MoneyLedger>();
    StoreState previous;
    const auto started = std::chrono::steady_clock::now();

    // Counts kills, not starts: a run that ends by itself is still checked but brings the loop no
    // nearer to its end.
    while (kills < o_.kills) {
        ++runs;
        const std::string log = (work / "commits.log").string();
        const std::string err = (work / "sim-stderr.txt").string();
        // If the simulator died before writing its own log, a leftover one would be replayed a
        // second time; a missing log simply replays as empty.
        fs::remove(log, ec);
        const std::string seed = std::to_string(rng() % 1000000000);
        const std::string policy = rng() % 4 == 0 ? "random" : "best";
        // Some runs play on a disk that refuses: a folder that cannot be written, or a disk that fills after
        // a few commits. The store keeps that run's progress in memory; the next run, on a sound disk, must
        // find everything the disk had.
        const uint64_t faultDraw = rng() % 10;
        // Draws 0 and 1 out of 0 to 9 pick a fault, so about one run in five gets a refusing disk.
        std::vector<std::string> fault;
        if (faultDraw == 0) fault = {"--disk-read-only"};
        if (faultDraw == 1) fault = {"--disk-space", std::to_string(rng() % kMaxDiskSpace)};
        // A refusing disk commits little or nothing: those runs are killed from outside.
        const bool atCommit = fault.empty() && rng() % 2 == 0;
        const double delay = delays(rng);
        // Gives 1 to maxCommits, both included. maxCommits must be at least 1, as it is the
        // divisor here.
        const int commit = 1 + static_cast<int>(rng() % static_cast<uint64_t>(o_.maxCommits));
        std::vector<std::string> argv = {o_.sim,        "--flow",      "--races",      kRaces,   "--data-dir",
                                         data.string(), "--resources", o_.resources,   "--seed", seed,
                                         "--policy",    policy,        "--commit-log", log};
        if (atCommit) argv.insert(argv.end(), {"--kill-after-commit", std::to_string(commit)});
        argv.insert(argv.end(), fault.begin(), fault.end());
        std::string moment = atCommit ? "right after commit " + std::to_string(commit)
                                      : std::to_string(delay).substr(0, 5) + " s after the start";
        for (const std::string& f : fault) moment += " " + f;
        bool killed = false, clean = false;
        std::string ended;
        try {
            SimChild child(argv, err);
            // The wait is the random delay for a kill from outside and only a watchdog for a run
            // that kills itself. Either way the run counts as a kill if SIGKILL ended it.
            if (!child.WaitFor(atCommit ? kCommitWatchdog : delay)) child.Kill();
            killed = child.KilledBy(SIGKILL);
            clean = child.ExitedCleanly();
            ended = child.HowItEnded();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kill_test: %s\n", e.what());
            return 2;
        }
        if (killed) ++kills;

        std::vector<std::string> losses, faults;
        // opens() is a running total of the journal, and the journal is replaced with the folder,
        // so the increase of each run is added to opens.
        const int opensBefore = journal->opens();
        // Replay and Settle share this callback, so a pending write that reached the file passes
        // the same rules, and counts in the ledger, like a committed one.
        const CommitJournal::OnCommit onCommit = [&](const StoreState& before, const StoreState& after,
                                                     const CommitJournal::Write& w) {
            Append(faults, rules->CheckWrite(before, after, w.key, w.isString));
            ledger->OnWrite(before, after, w.key);
        };
        const CommitJournal::Differences replayed =
            journal->Replay(log, (data / "settings.db").string(), onCommit);
        Append(losses, replayed.lost);
        Append(faults, replayed.unexplained);
        opens += journal->opens() - opensBefore;
        // Neither killed nor finished properly. Once any earlier run has opened a store, the
        // simulator is known to work, so this becomes a fault of the run instead of ending the
        // test.
        if (!killed && !clean) {
            // A simulator that fails before it ever opens its store on a fresh folder is not running at all.
            if (opens == 0) {
                std::fprintf(stderr, "kill_test: the simulator %s could not start (%s): %s\n", o_.sim.c_str(),
                             ended.c_str(), Tail(err, 5).c_str());
                return 2;
            }
            faults.push_back("the simulator ended by itself (" + ended + "): " + Tail(err, 5));
        }
        StoreReader::Result found = StoreReader::Read(data.string(), (work / "check").string());
        Append(faults, found.problems);
        // Must come before Settle, which overwrites the committed state and the pending writes
        // compared here.
        CommitJournal::Differences diff = journal->Compare(found.state);
        Append(losses, diff.lost);
        Append(faults, diff.unexplained);
        Append(faults, rules->CheckAtRest(found.state));
        Append(faults, rules->CheckForward(previous, found.state));
        // Must come before the ledger check: it may still report a reward or a finished plot that
        // reached the file without a logged commit, and without those the total would look wrong.
        journal->Settle(found.state, onCommit);
        ledger->Check(found.state, losses, faults);
        previous = found.state;
        topLevel = std::max(topLevel, Get(found.state, Const::CurrentLv, 1));
        topPlot = std::max(topPlot, Get(found.state, Const::IdFactoryBuild, 0));

        if (losses.empty() && faults.empty()) continue;
        // Counts runs, not messages, and one run can add to both figures.
        if (!losses.empty()) ++lost;
        if (!faults.empty()) ++corrupt;
        std::fprintf(stderr, "kill_test: %s %d (run %d, %s, --seed %s --policy %s):\n",
                     killed ? "kill" : "run", killed ? kills : runs, runs, moment.c_str(), seed.c_str(),
                     policy.c_str());
        for (const std::string& l : losses) std::fprintf(stderr, "  lost: %s\n", l.c_str());
        for (const std::string& f : faults) std::fprintf(stderr, "  corrupt: %s\n", f.c_str());
        // The damaged folder is kept for a look; the next kills start again from a fresh install.
        fs::rename(data, work / ("failed-run-" + std::to_string(runs)), ec);
        // The journal, ledger and previous state describe the old folder. Keeping any of them
        // would make the new, empty folder look like lost progress.
        data = work / ("data-" + std::to_string(++folders));
        journal = std::make_unique<CommitJournal>();
        ledger = std::make_unique<MoneyLedger>();
        previous = StoreState();
    }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "kill_test: %d starts on %d data folder(s) in %.1f s (seed %llu); reached display level %d, plot "
        "%d\n",
        runs, folders, seconds, static_cast<unsigned long long>(o_.seed), topLevel, topPlot);
    bool failed = lost > 0 || corrupt > 0;
    // With nothing saved there is nothing to lose, so 50 kills with 0 lost and 0 corrupt would
    // prove little. The test therefore also fails if the store was never opened or the display
    // level never rose above 1.
    if (opens == 0 || topLevel <= 1) {
        std::printf("kill_test: the game made no progress across its restarts\n");
        failed = true;
    }
    std::printf("%d kills, %d lost, %d corrupt\n", kills, lost, corrupt);
    if (failed) {
        std::printf("kill_test: the data folders are kept in %s\n", work.c_str());
    } else if (ownWork) {
        // Only a folder this test made itself is deleted, and only after a clean result.
        fs::remove_all(work, ec);
    }
    return failed ? 1 : 0;
}

}  // namespace sb::reliability
