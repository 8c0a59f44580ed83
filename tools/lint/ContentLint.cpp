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
#include "engine/app/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/content/LevelFile.h"
#include "game/content/MiniGameMap.h"
#include "game/content/TrackBuilder.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"
#include "game/services/ServiceConfig.h"
#include "game/vehicles/InforPlayer.h"

namespace sb {

namespace {

namespace fs = std::filesystem;

const char* kSpeedTable = "Data/player.json";
const char* kLevelList = "Data/levels.json";

// The speed arrays by VehicleId, as the game indexes them.
std::vector<const std::vector<Path_Speed_Player>*> SpeedRows(const Infor& t) {
    return {&t.human.humanInfors,   &t.car.carInfors,         &t.helicopter.helicopterInfors,
            &t.Paragliding.ParaglidingInfors, &t.Cano.CanoInfors, &t.Armored_car.Armored_carInfors,
            &t.Bicycle.BicycleInfors, &t.SnowMobile.SnowMobileInfors, &t.Kayak.KayakInfors,
            &t.Drilling.DrillingInfors};
}

std::string SectionName(int i) { return "sections[" + std::to_string(i) + "]"; }

std::string TopographyName(int t) { return Terrain::Name(t) + " (" + std::to_string(t) + ")"; }

class Lint {
public:
    explicit Lint(std::string dir) : dir_(std::move(dir)) { resources_.SetRoot(dir_); }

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

    std::optional<std::string> Read(const std::string& file) {
        std::optional<std::string> text = resources_.LoadText(file);
        if (!text) Problem(file + ": missing or unreadable");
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
        std::sort(others.begin(), others.end());
        for (const auto& name : others)
            Problem("Level/" + name + ": not a level file (level files are named \"Level N.json\", N from 1)");
        if (numbers.empty()) {
            Problem("Level: no level files (\"Level 1.json\" is needed)");
            return;
        }
        const int last = *numbers.rbegin();
        for (int n = 1; n < last; ++n)
            if (!numbers.count(n))
                Problem(LevelFile::FileOf(n) + ": missing; the game reads level files from 1 up to the first gap, so " +
                        LevelFile::FileOf(last) + " would never be played");
        while (numbers.count(levelCount_ + 1)) ++levelCount_;

        eng::EngineOptions options;
        options.headless = true;
        options.resourcesPath = dir_;
        const fs::path data = fs::temp_directory_path() / ("switchback-lint-" + std::to_string(std::random_device{}()));
        options.dataPath = data.string();
        {
            eng::Engine engine(options);
            engine.scenes().Register("Lint", [](eng::Scene&) {});
            engine.scenes().LoadScene("Lint");
            engine.Frame(0.0f);
            eng::Scene& scene = *engine.scenes().activeScene();
            for (int n : numbers) {
                const std::string file = LevelFile::FileOf(n);
                auto text = Read(file);
                if (!text) continue;
                try {
                    LevelFile level = LevelFile::Parse(*text, file);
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
        fs::remove_all(data, ec);
    }

    // The level list against the level files and the speed table: every level has its entry, every section
    // can be passed with the level's vehicles, and every vehicle offered is the one to take somewhere.
    void CheckLevelVehicles() {
        if (!list_) return;
        const auto& entries = list_->buttonLevel;
        if (static_cast<int>(entries.size()) < levelCount_)
            Problem(std::string(kLevelList) + ": buttonLevel: " + std::to_string(entries.size()) +
                    " elements, but there are " + std::to_string(levelCount_) + " level files");
        if (!speeds_) return;
        const auto rows = SpeedRows(*speeds_);
        auto speed = [&](int vehicle, int topography) {
            const auto& row = *rows[static_cast<size_t>(vehicle)];
            return topography < static_cast<int>(row.size()) ? row[static_cast<size_t>(topography)].speed : 0;
        };
        for (const auto& [n, level] : levels_) {
            if (n > static_cast<int>(entries.size())) continue;
            const ButtonLevel& entry = entries[static_cast<size_t>(n - 1)];
            const std::string where = std::string(kLevelList) + ": buttonLevel[" + std::to_string(n - 1) + "]";
            std::vector<std::pair<const char*, std::string>> buttons{
                {"vehicle1", entry.vehicle1}, {"vehicle2", entry.vehicle2}, {"vehicle3", entry.vehicle3}};
            std::vector<int> vehicles;
            std::string offered;
            for (const auto& [key, label] : buttons) {
                if (label.empty()) continue;
                vehicles.push_back(label.back() - '0');
                offered += (offered.empty() ? "" : ", ") + label;
            }
            auto has = [&](int v) { return std::find(vehicles.begin(), vehicles.end(), v) != vehicles.end(); };

            std::set<int> useful;  // vehicles that are the one to take on some section
            for (int i = 0; i < static_cast<int>(level.sections.size()); ++i) {
                const LevelSection& s = level.sections[static_cast<size_t>(i)];
                const int t = s.topography;
                int best = 0;
                for (int v : vehicles) best = std::max(best, speed(v, t));
                if (best == 0) {
                    Problem(level.source + ": " + SectionName(i) + ": none of the level's vehicles (" + offered +
                            ") moves on " + TopographyName(t));
                } else {
                    for (int v : vehicles)
                        if (speed(v, t) == best) useful.insert(v);
                }
                // A bot carried across water stops at the far shore and needs a vehicle that moves on the water
                // (not a boat: boats only cross) to reach the next section; bots never draw the helicopter.
                if (Terrain::IsWater(t)) {
                    bool leaves = false;
                    for (int v : vehicles)
                        leaves = leaves || (v != VehicleId::Helicopter && v != VehicleId::Cano &&
                                            v != VehicleId::Kayak && speed(v, t) > 0);
                    if (!leaves)
                        Problem(level.source + ": " + SectionName(i) + ": no vehicle of the level (" + offered +
                                ") but a boat moves on " + TopographyName(t) +
                                ", so a bot that has crossed it cannot leave the water");
                }
                // A rock stops every other vehicle and marks the racer; the canoe ignores one on water, but a
                // racer marked by the rock then rejoins its path after the crossing only in the drilling machine.
                if (!s.rocks.empty()) {
                    if (!has(VehicleId::Drilling) && !has(VehicleId::Helicopter))
                        Problem(level.source + ": " + SectionName(i) + ".rocks: none of the level's vehicles (" +
                                offered + ") breaks a rock (the drilling machine) or flies over it (the helicopter)");
                    if (has(VehicleId::Drilling)) useful.insert(VehicleId::Drilling);
                }
            }
            for (const auto& [key, label] : buttons) {
                if (label.empty()) continue;
                const int v = label.back() - '0';
                if (!useful.count(v))
                    Problem(where + "." + key + ": \"" + label + "\" is not the fastest of the level's vehicles on any "
                            "section of " + level.source + ", so it is never worth taking");
            }
        }
    }

    void CheckMiniGameMap() {
        auto text = Read(MiniGameMap::kFile);
        if (!text) return;
        try {
            MiniGameMap::Parse(*text, MiniGameMap::kFile);
        } catch (const std::exception& e) {
            Problem(e.what());
        }
    }

    // The services config through the game's own reader, whose faults are log lines
    // "services config: <file>: <field>: <rule>; <service> are off".
    void CheckServicesConfig() {
        const std::string file = ServiceConfig::kFile;
        auto text = Read(file);
        if (!text) return;
        nlohmann::json root;
        try {
            root = nlohmann::json::parse(*text);
        } catch (const std::exception& e) {
            Problem(file + ": not valid JSON (" + e.what() + ")");
            return;
        }
        if (!root.is_object()) {
            Problem(file + ": must hold a JSON object");
            return;
        }
        auto origin = [&](const std::string& pointer) {
            std::string field = pointer.substr(pointer.empty() ? 0 : 1);
            std::replace(field.begin(), field.end(), '/', '.');
            return file + ": " + field;
        };
        eng::LogCapture capture;
        ServiceConfig::FromJson(root, "", origin);
        const std::string prefix = "services config: ";
        for (const std::string& line : capture.Lines()) {
            auto at = line.find(prefix);
            if (at == std::string::npos) continue;
            std::string fault = line.substr(at + prefix.size());
            if (auto end = fault.rfind("; "); end != std::string::npos) fault.erase(end);
            // "<file>: ads.fillRate: \"ads.fillRate\" must be ..." names the field once.
            if (auto colon = fault.find(": ", file.size() + 2); colon != std::string::npos) {
                const std::string field = fault.substr(file.size() + 2, colon - file.size() - 2);
                const std::string quoted = "\"" + field + "\" ";
                if (fault.compare(colon + 2, quoted.size(), quoted) == 0) fault.erase(colon + 2, quoted.size());
            }
            Problem(fault);
        }
    }

    std::string dir_;
    eng::Resources resources_;
    std::vector<std::string> problems_;
    std::optional<Infor> speeds_;
    std::optional<ListLevel> list_;
    std::map<int, LevelFile> levels_;
    int levelCount_ = 0;  // level files from 1 up to the first gap, as the game counts them
};

}  // namespace

std::vector<std::string> ContentLint::Check(const std::string& resourcesDir) { return Lint(resourcesDir).Run(); }

}  // namespace sb
