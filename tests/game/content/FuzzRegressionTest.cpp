// Replays every input the fuzzers once crashed a loader with (tests/data/fuzz-regressions/<target>/)
// through the same load function the fuzz target uses; each must now be accepted or cleanly rejected.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/app/Log.h"
#include "tests/support/FuzzLoaders.h"
#include "tests/support/TestEngine.h"

namespace fs = std::filesystem;

namespace {

// Holds one subfolder per loader, named after the loader's target.
const fs::path kRegressions = fs::path(SWITCHBACK_TEST_DATA) / "fuzz-regressions";

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Binary mode keeps every byte as recorded, with no newline translation. A file that can't be
    // opened gives an empty vector, not an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lists one folder without descending into subfolders. With the error_code overload a missing
// folder yields an empty list instead of an exception, which LoadersWithRegressions relies on for
// loaders that have no folder. Directory order is unspecified, so sorting keeps the replay order
// the same from run to run.
std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The loaders that have recorded inputs; a loader the fuzzers never broke has nothing to replay.
std::vector<fuzz_support::Loader> LoadersWithRegressions() {
    std::vector<fuzz_support::Loader> out;
    for (const auto& loader : fuzz_support::Loaders())
        if (!FilesIn(kRegressions / loader.target).empty()) out.push_back(loader);
    return out;
}

class FuzzRegression : public testing::TestWithParam<fuzz_support::Loader> {};

TEST_P(FuzzRegression, EveryRecordedInputIsAcceptedOrCleanlyRejected) {
    const fuzz_support::Loader& loader = GetParam();
    std::vector<fs::path> inputs = FilesIn(kRegressions / loader.target);
    // The folder is listed again here, after the parameter list was built, so a loop over nothing
    // can't count as a pass. It also comes before the echo is switched off, so this early return
    // leaves logging as it was.
    ASSERT_FALSE(inputs.empty()) << loader.target;

    eng::Log::SetEcho(false);
    const std::string scratch = testing_support::FreshTempDir("fuzz-regression");
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.string());
        std::vector<uint8_t> bytes = ReadBytes(input);
        fuzz_support::LoadOutcome outcome = loader.load(bytes, scratch);
        // Whether the input was accepted is not checked: a rejection is as good as a load here,
        // and only a reported fault fails the test.
        EXPECT_EQ(outcome.fault, "");
    }
    eng::Log::SetEcho(true);
    // Passing an error_code keeps a failed clean-up from throwing and failing the test.
    std::error_code ec;
    fs::remove_all(scratch, ec);
}

INSTANTIATE_TEST_SUITE_P(Loaders, FuzzRegression, testing::ValuesIn(LoadersWithRegressions()),
                         [](const testing::TestParamInfo<fuzz_support::Loader>& info) {
                             // The target becomes the last part of the test name, so targets must
                             // be unique and hold only characters GoogleTest allows there:
                             // letters, digits and underscores.
                             return std::string(info.param.target);
                         });

// The loaders' judges must pass good files, or every fuzz run would stop on a false fault: the shipped
// resources and the hand-made seeds are all accepted.
TEST(FuzzLoaders, AcceptShippedFilesAndSeeds) {
    const fs::path resources = SWITCHBACK_RESOURCES;
    // The corpus sits beside the resource folder. The path must not end in a slash, because
    // parent_path would then drop just the slash and stay inside the resources.
    const fs::path seeds = resources.parent_path() / "fuzz" / "corpus";
    const std::vector<std::pair<std::string, fs::path>> cases = {
        {"SpeedTableFuzz", resources / "Data" / "player.json"},
        {"LevelListFuzz", resources / "Data" / "levels.json"},
        {"LevelListFuzz", seeds / "LevelListFuzz" / "two-levels.json"},
        {"LevelFileFuzz", resources / "Level" / "Level 1.json"},
        {"LevelFileFuzz", resources / "Level" / "Level 2.json"},
        {"LevelFileFuzz", resources / "Level" / "Level 3.json"},
        {"LevelFileFuzz", seeds / "LevelFileFuzz" / "every-key.json"},
        {"MiniGameMapFuzz", resources / "MiniGame" / "map.json"},
        {"ObjectFileFuzz", seeds / "ObjectFileFuzz" / "record.bin"},
        {"SettingsStoreFuzz", seeds / "SettingsStoreFuzz" / "settings-rollback.db"},
        {"SettingsStoreFuzz", seeds / "SettingsStoreFuzz" / "settings-wal.db"},
        {"ServiceConfigFuzz", resources / "config" / "services.json"},
        {"RemoteConfigFuzz", seeds / "RemoteConfigFuzz" / "interval.json"},
    };
    eng::Log::SetEcho(false);
    const std::string scratch = testing_support::FreshTempDir("fuzz-seeds");
    for (const auto& [target, file] : cases) {
        SCOPED_TRACE(target + " " + file.string());
        // Loaders() is called separately for begin, for end and for the check below, so it has to
        // return a reference to one lasting container; iterators from separate copies could not be
        // compared.
        auto loader = std::find_if(fuzz_support::Loaders().begin(), fuzz_support::Loaders().end(),
                                   [&](const fuzz_support::Loader& l) { return target == l.target; });
        ASSERT_NE(loader, fuzz_support::Loaders().end());
        ASSERT_TRUE(fs::is_regular_file(file));
        fuzz_support::LoadOutcome outcome = loader->load(ReadBytes(file), scratch);
        // Stricter than the replay above: a clean rejection fails here too.
        EXPECT_TRUE(outcome.accepted) << outcome.error;
        EXPECT_EQ(outcome.fault, "");
    }
    eng::Log::SetEcho(true);
    std::error_code ec;
    fs::remove_all(scratch, ec);
}

// A folder named after no loader would be silently skipped.
TEST(FuzzRegressionFolders, EachBelongsToALoader) {
    std::set<std::string> targets;
    // The replay goes from loader to folder and never the other way, so this test walks the
    // folders and looks each name up among the targets.
    for (const auto& loader : fuzz_support::Loaders()) targets.insert(loader.target);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kRegressions, ec)) {
        if (entry.is_directory()) {
            EXPECT_TRUE(targets.count(entry.path().filename().string())) << entry.path();
        }
    }
}

}  // namespace
