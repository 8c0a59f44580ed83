#pragma once
// FuzzLoaders: feeds one untrusted buffer to a game loader the way the game reads that file, and judges
// what the loader did with it. Shared by the libFuzzer targets in fuzz/ and by the test that replays the
// inputs in tests/data/fuzz-regressions/, so a crash found once stays fixed.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Log.h"
#include "engine/store/BinaryWriter.h"
#include "engine/store/SettingsStore.h"
#include "game/content/track/LevelFile.h"
#include "game/content/track/MiniGameMap.h"
#include "game/content/track/TrackProfile.h"
#include "game/core/SaveSystem.h"
#include "game/core/Terrain.h"
#include "game/core/VehicleId.h"
#include "game/services/HttpRemoteConfig.h"
#include "game/services/ManagerAds.h"
#include "game/services/RemoteConfigLoader.h"
#include "game/services/ServiceConfig.h"
#include "game/vehicles/InforPlayer.h"
#include "tests/support/FuzzRecord.h"
#include "tests/support/TinyHttpServer.h"

namespace fuzz_support {

using Bytes = std::span<const uint8_t>;

// What a loader did with one input. The loader behaved when `fault` is empty: it either accepted a value the
// game can use or rejected the input with an error naming the file.
struct LoadOutcome {
    bool accepted = false;
    std::string error;  // the loader's message when it rejected the input
    std::string fault;  // what the loader did wrong, if anything
};

namespace detail {

inline LoadOutcome Accepted() { return {true, "", ""}; }
inline LoadOutcome Fault(std::string what) { return {false, "", std::move(what)}; }

// A rejection is only good when its message starts with the file's name and says something after it.
inline LoadOutcome Rejected(const std::string& error, const std::string& file) {
    if (error.rfind(file + ": ", 0) != 0 || error.size() <= file.size() + 2)
        return Fault("rejected without naming " + file + ": \"" + error + "\"");
    return {false, error, ""};
}

inline std::string Text(Bytes input) {
    return std::string(reinterpret_cast<const char*>(input.data()), input.size());
}

inline bool Finite(float v) { return std::isfinite(v); }
inline bool AllFinite(const std::vector<float>& v) { return std::all_of(v.begin(), v.end(), Finite); }

// The scratch folder for loaders that read a file: created on entry, emptied on exit.
class Scratch {
public:
    explicit Scratch(std::string folder) : folder_(std::move(folder)) {
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
    }
    ~Scratch() {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    // Writes the input as folder/name (name may hold subfolders) and returns the file's path.
    std::string Write(const std::string& name, Bytes input) const {
        std::string path = folder_ + "/" + name;
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
        return path;
    }
    bool HasEntryStartingWith(const std::string& prefix) const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) return true;
        return false;
    }

private:
    std::string folder_;
};

// The first captured log line that names `path`, or none.
inline std::optional<std::string> LineNaming(const eng::LogCapture& log, const std::string& path) {
    for (const std::string& line : log.Lines())
        if (line.find(path) != std::string::npos) return line;
    return std::nullopt;
}

// A key or token from the input that looks like one (8 or more letters and digits, a digit among them), so
// that finding it in a log line means the value itself leaked, not a word of the message.
inline std::vector<std::string> SecretsIn(Bytes input) {
    std::vector<std::string> out;
    nlohmann::json j = nlohmann::json::parse(Text(input), nullptr, false);
    if (!j.is_object()) return out;
    for (const char* ptr : {"/ads/appKeyAndroid", "/ads/appKeyIOS", "/attribution/appToken"}) {
        const nlohmann::json::json_pointer at(ptr);
        if (!j.contains(at) || !j.at(at).is_string()) continue;
        const std::string v = j.at(at).get<std::string>();
        const bool alnum = std::all_of(v.begin(), v.end(),
                                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
        const bool digit = std::any_of(v.begin(), v.end(),
                                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        if (v.size() >= 8 && alnum && digit) out.push_back(v);
    }
    return out;
}

// Judges one ServiceConfig::Load: every section that is off was named in a log line with a file of
// `paths`; every section that is on holds values inside its rules; no key or token reached the log.
inline std::optional<std::string> ServiceConfigFault(const sb::ServiceConfig& c, const eng::LogCapture& log,
                                                     const std::vector<std::string>& paths,
                                                     const std::vector<std::string>& secrets) {
    const bool allOn = c.ads && c.appOpen && c.attribution && c.analytics && c.remoteConfig;
    if (!allOn) {
        bool named = false;
        for (const std::string& line : log.Lines())
            for (const std::string& path : paths)
                if (line.rfind("services config: ", 0) == 0 && line.find(path) != std::string::npos)
                    named = true;
        if (!named) return "a service was turned off without a log line naming the file";
    }
    for (const std::string& secret : secrets) {
        // A value that is part of a file's path is not told apart from the path.
        if (std::any_of(paths.begin(), paths.end(),
                        [&](const std::string& p) { return p.find(secret) != std::string::npos; }))
            continue;
        for (const std::string& line : log.Lines())
            if (line.find(secret) != std::string::npos) return "a key or token reached the log: " + line;
    }
    auto hexKey = [](const std::string& k) {
        return k.size() == 8 && std::all_of(k.begin(), k.end(), [](char ch) {
                   return std::isxdigit(static_cast<unsigned char>(ch));
               });
    };
    if (c.ads && (!hexKey(c.ads->appKeyAndroid) || !hexKey(c.ads->appKeyIOS) || !hexKey(c.ads->appKeyTest) ||
                  !(c.ads->house.fillRate >= 0 && c.ads->house.fillRate <= 1)))
        return std::string("the ads section is on with a bad key or fill rate");
    if (c.appOpen &&
        (c.appOpen->appOpenAdUnitID.empty() || !(c.appOpen->fillRate >= 0 && c.appOpen->fillRate <= 1)))
        return std::string("the app-open section is on with a bad unit or fill rate");
    if (c.attribution && c.attribution->appToken.size() != 12)
        return std::string("attribution is on with a bad token");
    if (c.analytics &&
        (c.analytics->batchSize < 1 || c.analytics->batchSize > 1000 || !(c.analytics->timeoutSeconds > 0)))
        return std::string("analytics is on with a bad batch size or timeout");
    if (c.remoteConfig && !(c.remoteConfig->timeoutSeconds > 0))
        return std::string("remote configuration is on with a bad timeout");
    return std::nullopt;
}

// Serves whatever body it was last given, as the remote configuration's address would.
class BodyServer {
public:
    BodyServer()
        : server_([this](const testing_support::TinyHttpServer::Request&) {
              testing_support::TinyHttpServer::Response r;
              std::lock_guard<std::mutex> lock(mutex_);
              r.body = body_;
              return r;
          }) {}
    void Set(std::string body) {
        std::lock_guard<std::mutex> lock(mutex_);
        body_ = std::move(body);
    }
    std::string url() const { return server_.url("/config"); }

private:
    std::mutex mutex_;
    std::string body_;
    testing_support::TinyHttpServer server_;  // last: stops before the body goes
};

}  // namespace detail

// Data/player.json through the parser the speed table component loads with, then the game's lookups.
inline LoadOutcome LoadSpeedTable(Bytes input) {
    const std::string file = "Data/player.json";
    std::string error;
    std::optional<sb::Infor> infor;
    try {
        infor = sb::InforPlayer::ParseSpeedTable(detail::Text(input), file, &error);
    } catch (const std::exception& e) {
        return detail::Fault(std::string("an exception escaped the parser: ") + e.what());
    }
    if (!infor) return detail::Rejected(error, file);
    sb::InforPlayer table;
    table.MyInforPlayer = std::move(*infor);
    for (int id = 0; id < sb::VehicleId::Count; ++id) {
        const auto& speeds = table.Speeds(id);
        if (speeds.size() < static_cast<size_t>(sb::Terrain::Count))
            return detail::Fault("accepted vehicle " + std::to_string(id) +
                                 " without a speed for every topography");
        for (const auto& s : speeds)
            if (s.speed < 0)
                return detail::Fault("accepted a negative speed for vehicle " + std::to_string(id));
    }
    return detail::Accepted();
}

// Data/levels.json through the level list parser.
inline LoadOutcome LoadLevelList(Bytes input) {
    const std::string file = "Data/levels.json";
    std::string error;
    std::optional<sb::ListLevel> list;
    try {
        list = sb::InforPlayer::ParseLevelList(detail::Text(input), file, &error);
    } catch (const std::exception& e) {
        return detail::Fault(std::string("an exception escaped the parser: ") + e.what());
    }
    if (!list) return detail::Rejected(error, file);
    if (list->buttonLevel.empty()) return detail::Fault("accepted an empty level list");
    auto labelled = [](const std::string& label) {
        return !label.empty() && label.back() >= '0' && label.back() <= '9';
    };
    for (const sb::ButtonLevel& level : list->buttonLevel)
        if (!labelled(level.vehicle1) || !labelled(level.vehicle2) ||
            !(level.vehicle3.empty() || labelled(level.vehicle3)))
            return detail::Fault("accepted a vehicle label without its id digit in level " +
                                 std::to_string(level.level));
    return detail::Accepted();
}

// A level file through LevelFile::Parse, then the track geometry the builder lays the level out with.
inline LoadOutcome LoadLevelFile(Bytes input) {
    const std::string file = sb::LevelFile::FileOf(1);
    std::optional<sb::LevelFile> level;
    try {
        level = sb::LevelFile::Parse(detail::Text(input), file);
    } catch (const std::runtime_error& e) {
        return detail::Rejected(e.what(), file);
    } catch (const std::exception& e) {
        return detail::Fault(std::string("threw something other than a content error: ") + e.what());
    }
    const auto& sections = level->sections;
    if (sections.empty() || sections.front().topography != sb::Terrain::Road)
        return detail::Fault("accepted a level that does not start on road");
    if (!std::all_of(level->lanes.begin(), level->lanes.end(), detail::Finite))
        return detail::Fault("accepted a lane x that is not a finite number");
    for (size_t i = 0; i < sections.size(); ++i) {
        const sb::LevelSection& s = sections[i];
        bool finite = detail::Finite(s.length) && detail::Finite(s.startHeight) &&
                      detail::Finite(s.endHeight) && detail::Finite(s.depth) &&
                      detail::Finite(s.wallHeight) && detail::Finite(s.drop) && detail::Finite(s.fly) &&
                      detail::AllFinite(s.balloons) && detail::AllFinite(s.rocks) &&
                      detail::AllFinite(s.hops) && detail::AllFinite(s.trains);
        if (!finite)
            return detail::Fault("accepted sections[" + std::to_string(i) +
                                 "] with a value that is not finite");
    }
    const float finish = level->FinishZ();
    if (!detail::Finite(finish) || finish < 100) return detail::Fault("accepted a track shorter than a race");
    try {
        sb::TrackProfile profile(*level);
        float lastZ = -1;
        for (const auto& p : profile.Waypoints()) {
            if (!detail::Finite(p.z) || !detail::Finite(p.y) || p.z < lastZ)
                return detail::Fault("the accepted level's waypoints are not finite and in order along z");
            lastZ = p.z;
        }
        for (size_t i = 0; i < sections.size(); ++i) {
            const float z = profile.SectionStart(static_cast<int>(i)) + sections[i].length / 2;
            if (!detail::Finite(profile.PathHeightAt(z)) || !detail::Finite(profile.GroundAt(z)))
                return detail::Fault("the accepted level has no finite height at sections[" +
                                     std::to_string(i) + "]");
            if (sections[i].topography == sb::Terrain::Ramp)
                for (glm::vec2 p : profile.GlideLine(static_cast<int>(i)))
                    if (!detail::Finite(p.x) || !detail::Finite(p.y))
                        return detail::Fault("the glide of sections[" + std::to_string(i) +
                                             "] is not finite");
        }
    } catch (const std::exception& e) {
        return detail::Fault(std::string("the track geometry of an accepted level threw: ") + e.what());
    }
    return detail::Accepted();
}

// MiniGame/map.json through MiniGameMap::Parse.
inline LoadOutcome LoadMiniGameMap(Bytes input) {
    const std::string file = sb::MiniGameMap::kFile;
    std::optional<sb::MiniGameMap> map;
    try {
        map = sb::MiniGameMap::Parse(detail::Text(input), file);
    } catch (const std::runtime_error& e) {
        return detail::Rejected(e.what(), file);
    } catch (const std::exception& e) {
        return detail::Fault(std::string("threw something other than a content error: ") + e.what());
    }
    if (map->areas.empty()) return detail::Fault("accepted a map without areas");
    if (map->plots.size() != static_cast<size_t>(sb::MiniGameMap::kPlots))
        return detail::Fault("accepted " + std::to_string(map->plots.size()) + " plots");
    const sb::MiniGameMap::Rect bounds = map->Bounds();
    for (size_t i = 0; i < map->plots.size(); ++i) {
        const auto& plot = map->plots[i];
        if (plot.id != static_cast<int>(i) || plot.area < 0 ||
            plot.area >= static_cast<int>(map->areas.size()))
            return detail::Fault("accepted plots[" + std::to_string(i) + "] with a bad id or area");
        if (!bounds.Contains(plot.site))
            return detail::Fault("accepted plots[" + std::to_string(i) + "] outside the map");
    }
    return detail::Accepted();
}

// A save file of FuzzRecord through the game's SaveSystem::LoadData (ObjectFile underneath). An accepted
// record must write back to exactly the payload it was read from.
inline LoadOutcome LoadObjectFile(Bytes input, const std::string& folder) {
    detail::Scratch scratch(folder);
    const std::string path = scratch.Write("record.bin", input);
    eng::LogCapture log;
    std::optional<FuzzRecord> record = sb::SaveSystem::LoadData<FuzzRecord>(path);
    if (!record) {
        std::optional<std::string> line = detail::LineNaming(log, path);
        if (!line) return detail::Fault("rejected without a log line naming " + path);
        return {false, *line, ""};
    }
    eng::BinaryWriter w;
    record->Write(w);
    // magic, version, tag (length and bytes), payload size, checksum
    const size_t header = 4 + 4 + 4 + std::strlen(FuzzRecord::kTypeTag) + 4 + 4;
    const auto& payload = w.Bytes();
    if (input.size() != header + payload.size() ||
        !std::equal(payload.begin(), payload.end(), input.begin() + static_cast<std::ptrdiff_t>(header)))
        return detail::Fault("an accepted record does not write back to the payload it was read from");
    return detail::Accepted();
}

// The settings store opened on a file holding the input. Whatever the file holds, the store must come up,
// read and write, say in the log (naming the file) when it gives the file up, and keep what it committed.
inline LoadOutcome LoadSettingsStore(Bytes input, const std::string& folder) {
    detail::Scratch scratch(folder);
    const std::string file = "settings.db";
    const std::string path = scratch.Write(file, input);
    eng::LogCapture log;
    bool onDisk = false;
    {
        eng::SettingsStore store(path);
        store.GetInt("level", 1);
        store.HasString("name");
        store.GetString("name", "");
        store.SetInt("fuzz.int", 7);
        store.SetString("fuzz.text", "seven");
        if (store.GetInt("fuzz.int", 0) != 7 || store.GetString("fuzz.text", "") != "seven")
            return detail::Fault("values written after opening do not read back");
        onDisk = store.IsOpen();
    }
    const bool movedAside = scratch.HasEntryStartingWith(file + ".corrupt-");
    std::optional<std::string> line = detail::LineNaming(log, path);
    if ((movedAside || !onDisk) && !line)
        return detail::Fault("the store gave the file up without a log line naming " + path);
    if (onDisk) {
        eng::SettingsStore reopened(path);
        if (reopened.GetInt("fuzz.int", 0) != 7 || reopened.GetString("fuzz.text", "") != "seven")
            return detail::Fault("values committed to the file are gone when it is opened again");
    }
    if (movedAside || !onDisk) return {false, *line, ""};
    return detail::Accepted();
}

// config/services.json through ServiceConfig::Load, twice: as the build's own file, and as the data
// folder's file laid over the shipped one.
inline LoadOutcome LoadServiceConfig(Bytes input, const std::string& folder) {
    detail::Scratch scratch(folder);
    const std::vector<std::string> secrets = detail::SecretsIn(input);
    LoadOutcome out = detail::Accepted();
    {
        const std::string path = scratch.Write(std::string("build/") + sb::ServiceConfig::kFile, input);
        eng::LogCapture log;
        sb::ServiceConfig config = sb::ServiceConfig::Load(folder + "/build", "");
        if (auto fault = detail::ServiceConfigFault(config, log, {path}, secrets))
            return detail::Fault("as the build's file: " + *fault);
        if (!log.Lines().empty()) out = {false, log.Lines().front(), ""};
    }
    {
        const std::string overlay = scratch.Write(std::string("data/") + sb::ServiceConfig::kFile, input);
        const std::string build = std::string(SWITCHBACK_RESOURCES) + "/" + sb::ServiceConfig::kFile;
        eng::LogCapture log;
        sb::ServiceConfig config = sb::ServiceConfig::Load(SWITCHBACK_RESOURCES, folder + "/data");
        if (auto fault = detail::ServiceConfigFault(config, log, {overlay, build}, secrets))
            return detail::Fault("laid over the shipped file: " + *fault);
    }
    return out;
}

// A remote configuration answer: served over loopback HTTP, fetched and activated by the game's
// HttpRemoteConfig, then applied by RemoteConfigLoader::ShowData to the ad manager's interval, which must
// end up as the answer's "Time_Show_Ads" when that is a whole number of seconds in range, and stay as it
// was otherwise.
inline LoadOutcome LoadRemoteConfigResponse(Bytes input) {
    using Task = sb::RemoteConfigService::TaskStatus;
    static detail::BodyServer server;
    server.Set(detail::Text(input));
    eng::LogCapture log;

    sb::ServiceConfig::RemoteConfig settings;
    settings.url = server.url();
    settings.timeoutSeconds = 5;
    auto service = std::make_shared<sb::HttpRemoteConfig>(settings);
    std::optional<Task> fetched;
    service->FetchAsync(std::chrono::seconds(0), [&](Task t) { fetched = t; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fetched && std::chrono::steady_clock::now() < deadline) {
        service->Poll();
        if (!fetched) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!fetched) return detail::Fault("the fetch of the answer never ended");
    if (*fetched != Task::Completed) {
        std::optional<std::string> line;
        for (const std::string& l : log.Lines())
            if (l.rfind("remote config: fetch failed: ", 0) == 0) line = l;
        if (!line) return detail::Fault("the answer was refused without a log line saying why");
        return {false, *line, ""};
    }
    bool activated = false;
    service->ActivateAsync([&](bool a) { activated = a; });
    service->Poll();
    if (!activated) return detail::Fault("fetched values did not become active");

    sb::ManagerAds ads;
    sb::ManagerAds::ins = &ads;
    sb::RemoteConfigLoader loader;
    loader.service = service;
    loader.ShowData();
    sb::ManagerAds::ins = nullptr;

    const nlohmann::json body = nlohmann::json::parse(detail::Text(input), nullptr, false);
    const auto value = body.find(sb::RemoteConfigLoader::kTimeShowAds);
    const bool usable = value != body.end() && value->is_number_integer() &&
                        !(value->is_number_unsigned() && value->get<uint64_t>() > 3600) &&
                        value->get<int64_t>() >= 0 &&
                        value->get<int64_t>() <= sb::RemoteConfigLoader::kMaxInterval;
    const float expected = usable ? static_cast<float>(value->get<int64_t>()) : 60.0f;
    if (ads.timeShowAds != expected)
        return detail::Fault("the interval became " + std::to_string(ads.timeShowAds) + " instead of " +
                             std::to_string(expected));
    return usable ? detail::Accepted()
                  : LoadOutcome{false, log.Lines().empty() ? "" : log.Lines().back(), ""};
}

// Every loader by the name of its fuzz target, which is also its folder in tests/data/fuzz-regressions/.
// `folder` is a scratch folder for the loaders that read a file.
struct Loader {
    const char* target;
    LoadOutcome (*load)(Bytes input, const std::string& folder);
};

// Names the loader by its target in test names and messages.
inline void PrintTo(const Loader& loader, std::ostream* os) { *os << loader.target; }

inline const std::vector<Loader>& Loaders() {
    static const std::vector<Loader> loaders = {
        {"SpeedTableFuzz", [](Bytes in, const std::string&) { return LoadSpeedTable(in); }},
        {"LevelListFuzz", [](Bytes in, const std::string&) { return LoadLevelList(in); }},
        {"LevelFileFuzz", [](Bytes in, const std::string&) { return LoadLevelFile(in); }},
        {"MiniGameMapFuzz", [](Bytes in, const std::string&) { return LoadMiniGameMap(in); }},
        {"ObjectFileFuzz", &LoadObjectFile},
        {"SettingsStoreFuzz", &LoadSettingsStore},
        {"ServiceConfigFuzz", &LoadServiceConfig},
        {"RemoteConfigFuzz", [](Bytes in, const std::string&) { return LoadRemoteConfigResponse(in); }},
    };
    return loaders;
}

}  // namespace fuzz_support
