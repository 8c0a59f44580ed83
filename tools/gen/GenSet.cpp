/*
 * Builds a resources folder that can be raced from: it reads the source's speed table, copies the
 * source apart from its levels, then draws level after level and writes each with its buttons. One
 * generator makes the whole run, so its random state and its counts carry from each level to the
 * next. The order matters: the checks and the table come before anything is written, and the lint
 * runs last, on the finished files.
 */
#include "tools/gen/GenSet.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/scene/Resources.h"
#include "game/content/track/LevelFile.h"
#include "game/vehicles/InforPlayer.h"
#include "tools/gen/LevelGen.h"
#include "tools/lint/ContentLint.h"

namespace sb {

namespace fs = std::filesystem;

namespace {

// Throws when the text cannot be written. A failed open leaves the stream in a failed state, so
// the single test after the insertion covers both steps.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

GenSet::Result GenSet::Write(const std::string& sourceDir, const std::string& dir, uint64_t seed, int count) {
    std::error_code ec;
    if (!fs::is_directory(fs::path(sourceDir) / "Level", ec))
        throw std::runtime_error(sourceDir + " is not a resources folder (no Level folder)");
    // The Level folder in dir is deleted below, which would destroy the source's own levels if
    // both were one folder. Comparing the folders themselves also catches another spelling of the
    // same path.
    if (fs::exists(dir, ec) && fs::equivalent(sourceDir, dir, ec))
        throw std::runtime_error(dir + " is the source resources folder; write the levels elsewhere");

    eng::Resources resources;
    resources.setRoot(sourceDir);
    const std::string tableFile = "Data/player.json";
    const auto tableText = resources.LoadText(tableFile);
    if (!tableText) throw std::runtime_error(sourceDir + "/" + tableFile + ": missing or unreadable");
    std::string error;
    const std::optional<Infor> table = InforPlayer::ParseSpeedTable(*tableText, tableFile, &error);
    if (!table) throw std::runtime_error(error);

    // Everything but the levels and their list, as the source has it.
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(sourceDir)) {
        const std::string name = entry.path().filename().string();
        if (name == "Level") continue;
        fs::copy(entry.path(), fs::path(dir) / name,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // Levels of an earlier run must go: after a run of 10, a run of 3 would otherwise leave Level
    // 4 to 10 without list entries.
    fs::remove_all(fs::path(dir) / "Level");
    fs::create_directories(fs::path(dir) / "Level");

    LevelGen gen(seed, LevelRules::Speeds(*table));
    nlohmann::json list = {{"buttonLevel", nlohmann::json::array()}};
    nlohmann::json levels = nlohmann::json::array();
    for (int n = 1; n <= count; ++n) {
        LevelGen::Level level = gen.Make(n);
        WriteText(fs::path(dir) / LevelFile::FileOf(n), level.file.dump(2) + "\n");
        const ButtonLevel& b = level.buttons;
        list["buttonLevel"].push_back(
            {{"level", n}, {"vehicle1", b.vehicle1}, {"vehicle2", b.vehicle2}, {"vehicle3", b.vehicle3}});
        nlohmann::json kinds = nlohmann::json::array();
        // A kind appears here as the section spells it, by name or by number.
        for (const auto& s : level.file["sections"]) kinds.push_back(s["topography"]);
        levels.push_back(
            {{"level", n}, {"vehicles", {b.vehicle1, b.vehicle2, b.vehicle3}}, {"sections", kinds}});
    }
    // Has to follow the copy, which brings the source's own level list along.
    WriteText(fs::path(dir) / "Data" / "levels.json", list.dump(2) + "\n");

    Result r;
    r.summary = {
        {"seed", seed}, {"count", count}, {"resources", dir}, {"levels", levels}, {"drawn", gen.drawn()}};
    r.problems = ContentLint::Check(dir);
    return r;
}

}  // namespace sb
