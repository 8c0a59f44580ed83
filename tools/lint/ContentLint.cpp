/*
 * Checks a resources folder by putting its files through the game's own parsers and builders, and
 * gathers every complaint as a line of text. One object carries the state of a run: the early
 * steps fill in the speed table, the level list, the count of levels and the levels that could be
 * built, and the vehicle check then sets these against each other. That check must therefore come
 * after the other three. A file that fails leaves its slot empty, and later steps do only what the
 * remaining data allows, so one run can report faults in several files.
 */
#include "tools/lint/ContentLint.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/content/track/LevelFile.h"
#include "game/content/track/MiniGameMap.h"
#include "game/content/track/TrackBuilder.h"
#include "game/core/Terrain.h"
#include "game/services/ServiceConfig.h"
#include "game/vehicles/InforPlayer.h"
#include "tools/lint/JsonKeys.h"
#include "tools/lint/LevelRules.h"

namespace sb {

namespace {

namespace fs = std::filesystem;

const char* kSpeedTable = "Data/player.json";
const char* kLevelList = "Data/levels.json";

class Lint {
public:
    explicit Lint(std::string dir) : dir_(std::move(dir)) { resources_.setRoot(dir_); }

    // A missing folder gives this one line instead of a complaint for each file expected in it.
    std::vector<std::string> Run() {
        std::error_code ec;
        if (!fs::is_directory(dir_, ec)) {
            Problem(dir_ + ": no such folder");
            return problems_;
        }
        CheckSpeedTable();
        CheckLevelList();
        CheckLevelFiles();
        CheckLevelVehicles();
        CheckMiniGameMap();
        CheckServicesConfig();
        return problems_;
    }

private:
    void Problem(std::string line) { problems_.push_back(std::move(line)); }

    // Returns the text even when it has duplicate keys, so the caller still parses it and may add
    // more problems. The raw text is searched because a parsed object holds one value per key and
    // no longer shows the repeat.
    std::optional<std::string> Read(const std::string& file) {
        std::optional<std::string> text = resources_.LoadText(file);
        if (!text) {
            Problem(file + ": missing or unreadable");
        } else {
            for (std::string& p : JsonKeys::Duplicates(*text, file)) Problem(std::move(p));
        }
        return text;
    }

    void CheckSpeedTable() {
        auto text = Read(kSpeedTable);
        if (!text) return;
        std::string error;
        speeds_ = InforPlayer::ParseSpeedTable(*text, kSpeedTable, &error);
        if (!speeds_) Problem(error);
    }

    void CheckLevelList() {
        auto text = Read(kLevelList);
        if (!text) return;
        std::string error;
        list_ = InforPlayer::ParseLevelList(*text, kLevelList, &error);
        if (!list_) Problem(error);
    }

    // Level files: "Level N.json" from 1 without gaps, each parsed and built into a track and a path set.
    void CheckLevelFiles() {
        const fs::path folder = fs::path(dir_) / "Level";
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) {
            Problem("Level: no level folder in " + dir_);
            return;
        }
        // Takes 1 to 9999 without leading zeros, so "Level 01.json" lands among the other names.
        // The limit of four digits also keeps stoi below from overflowing.
        static const std::regex kName(R"(Level ([1-9][0-9]{0,3})\.json)");
        std::set<int> numbers;
        std::vector<std::string> others;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            std::smatch m;
            if (entry.is_regular_file() && std::regex_match(name, m, kName)) {
                numbers.insert(std::stoi(m[1].str()));
            } else {
                others.push_back(name);
            }
        }
        // Directory order is unspecified; sorting keeps the report the same from run to run.
        std::sort(others.begin(), others.end());
        for (const auto& name : others)
            Problem("Level/" + name +
                    ": not a level file (level files are named \"Level N.json\", N from 1)");
        if (numbers.empty()) {
            Problem("Level: no level files (\"Level 1.json\" is needed)");
            return;
        }
        const int last = *numbers.rbegin();
        // With files 1, 2 and 5 this reports 3 and 4, and levelCount_ ends at 2. Level 5 is still
        // parsed and built below, so its own faults show as well.
        for (int n = 1; n < last; ++n)
            if (!numbers.count(n))
                Problem(LevelFile::FileOf(n) +
                        ": missing; the game reads level files from 1 up to the first gap, so " +
                        LevelFile::FileOf(last) + " would never be played");
        while (numbers.count(levelCount_ + 1)) ++levelCount_;

        eng::EngineOptions options;
        options.headless = true;
        options.resourcesPath = dir_;
        // A random suffix keeps lint runs at the same time out of each other's data folder.
        const fs::path data =
            fs::temp_directory_path() / ("switchback-lint-" + std::to_string(std::random_device{}()));
        options.dataPath = data.string();
        {
            // The enclosing block destroys the engine before its data folder is removed.
            eng::Engine engine(options);
            // An empty scene that only gives the builders a place to build into; the levels share
            // it until UnloadAll.
            engine.scenes().Register("Lint", [](eng::Scene&) {});
            engine.scenes().LoadScene("Lint");
            engine.Frame(0.0f);
            eng::Scene& scene = *engine.scenes().activeScene();
            for (int n : numbers) {
                const std::string file = LevelFile::FileOf(n);
                auto text = Read(file);
                if (!text) continue;
                std::vector<std::string> problems;
                LevelFile level = LevelFile::Parse(*text, file, problems);
                for (std::string& p : problems) Problem(std::move(p));
                // The strings were moved out above, but the vector keeps its size, so this still
                // tells whether parsing found faults.
                if (!problems.empty()) continue;
                // A level that throws while being built costs one line and the loop goes on. It
                // never reaches levels_, so the vehicle check passes over it.
                try {
                    level.number = n;
                    TrackBuilder builder(level);
                    builder.BuildTrack(scene);
                    builder.BuildPathSet(scene);
                    levels_.emplace(n, std::move(level));
                } catch (const std::exception& e) {
                    Problem(e.what());
                }
            }
            engine.scenes().UnloadAll();
        }
        // The error code overload does not throw on a file system error, so a leftover temporary
        // folder does not spoil the result.
        fs::remove_all(data, ec);
    }

    // The level list against the level files and the speed table: every level has its entry, and every level
    // is raceable with its buttons (LevelRules).
    void CheckLevelVehicles() {
        // Only a list that is too short is reported; entries beyond the last level pass.
        if (list_) {
            const auto& entries = list_->buttonLevel;
            if (static_cast<int>(entries.size()) < levelCount_)
                Problem(std::string(kLevelList) + ": buttonLevel: " + std::to_string(entries.size()) +
                        " elements, but there are " + std::to_string(levelCount_) + " level files");
        }
        // Stays an empty function without a speed table. That does no harm, because it is used
        // only for listed levels, and those require the table.
        const LevelRules::SpeedOf speed = speeds_ ? LevelRules::Speeds(*speeds_) : LevelRules::SpeedOf{};
        for (const auto& [n, level] : levels_) {
            // Entries belong to levels by position: level 3 uses element 2. Without a table, a
            // list or an entry for this level, only the layout is checked, which needs nothing but
            // the level itself.
            const bool listed = list_ && speeds_ && n <= static_cast<int>(list_->buttonLevel.size());
            const auto problems =
                listed
                    ? LevelRules::Check(level, list_->buttonLevel[static_cast<size_t>(n - 1)], n - 1, speed)
                    : LevelRules::CheckLayout(level);
            for (const std::string& p : problems) Problem(p);
        }
    }

    // The parsed map is dropped; only whether parsing throws matters, so at most one parse fault
    // is reported.
    void CheckMiniGameMap() {
        auto text = Read(MiniGameMap::kFile);
        if (!text) return;
        try {
            MiniGameMap::Parse(*text, MiniGameMap::kFile);
        } catch (const std::exception& e) {
            Problem(e.what());
        }
    }

    // The services config through the game's own reader: each section's first fault, as the game logs it.
    void CheckServicesConfig() {
        const std::string file = ServiceConfig::kFile;
        auto text = Read(file);
        if (!text) return;
        std::vector<std::string> problems;
        // Without a root the second reader is skipped, and the faults noted so far are still
        // reported. Both readers add to the same vector, which keeps their lines in order.
        if (auto root = ServiceConfig::ParseFile(*text, file, problems))
            ServiceConfig::FromJson(
                *root, "", [&](const std::string&) { return file; }, &problems);
        for (std::string& p : problems) Problem(std::move(p));
    }

    std::string dir_;
    eng::Resources resources_;
    std::vector<std::string> problems_;
    // Empty until its file has been read and parsed; this and list_ are tested before use.
    std::optional<Infor> speeds_;
    std::optional<ListLevel> list_;
    // By level number, only levels that parsed and built without a fault; numbers may have gaps.
    std::map<int, LevelFile> levels_;
    int levelCount_ = 0;  // level files from 1 up to the first gap, as the game counts them
};

}  // namespace

// A new object for each call, so no problems or levels carry over from an earlier check.
std::vector<std::string> ContentLint::Check(const std::string& resourcesDir) {
    return Lint(resourcesDir).Run();
}

}  // namespace sb
