/*
 * Reads a level's JSON text into a LevelFile and checks it in two stages. Each element is first
 * read by itself, where a failure notes the problem and ends only that element. If every section
 * could be read, a second stage walks the track in order, works out the heights and checks what
 * depends on neighbouring sections. Load reads the text and passes it to the throwing Parse, which
 * collects all problems through the other Parse and throws the first. Heights and the track checks
 * are therefore complete only when no section failed.
 */
#include "game/content/track/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/scene/Resources.h"
#include "game/core/JsonReader.h"
#include "game/core/Terrain.h"
#include "game/core/ZoneNames.h"

namespace sb {

namespace {

// Bounds of the geometry a level may ask for (units): far beyond any real track, well inside float range.
constexpr double kMaxHeight = 2000;
constexpr double kMaxLaneX = 200;

using json = JsonReader::json;
using Stop = JsonReader::Stop;
// Short names for the reader's static helpers, so the free functions below can use them without an
// object.
constexpr auto Num = &JsonReader::Num;
constexpr auto Join = &JsonReader::Join;

std::string Kind(int topography) {
    return Terrain::Name(topography) + " (" + std::to_string(topography) + ")";
}

// The level file's own elements on top of the shared reader: terrain ids and obstacle offsets.
class Reader : public JsonReader {
public:
    using JsonReader::JsonReader;

    // Accepts an id or a name. The id is read as a long long and checked before it is narrowed, so
    // a huge number cannot wrap into the valid range. A number written as 3.0 is not an integer to
    // the JSON library and ends at the last failure. No path returns after a Fail, so this relies
    // on Fail throwing.
    int TerrainId(const json& v, const std::string& where) const {
        if (v.is_number_integer()) {
            auto id = v.get<long long>();
            if (id < 0 || id >= Terrain::Count)
                Fail(where, std::to_string(id) + " is not a terrain id (0.." +
                                std::to_string(Terrain::Count - 1) + ")");
            return static_cast<int>(id);
        }
        if (v.is_string()) {
            if (auto id = Terrain::IdOf(v.get<std::string>())) return *id;
            Fail(where, v.dump() + " is not a terrain name (" + Terrain::NameList() + ")");
        }
        Fail(where,
             "must be a terrain id (0.." + std::to_string(Terrain::Count - 1) + ") or name, not " + v.dump());
    }

    // A missing key gives an empty list on any section, but a key that is present fails where
    // obstacles are not allowed, even with an empty list. The section's topography and length must
    // be set before this is called.
    std::vector<float> Offsets(const json& obj, const std::string& where, const char* key,
                               const LevelSection& s, bool allowed) const {
        std::vector<float> out;
        auto it = obj.find(key);
        if (it == obj.end()) return out;
        std::string at = Join(where, key);
        if (!allowed) Fail(at, "obstacles cannot stand on a " + Kind(s.topography));
        if (!it->is_array())
            Fail(at, "must be a list of distances from the section's start, not " + it->dump());
        for (size_t k = 0; k < it->size(); ++k) {
            const json& e = (*it)[k];
            std::string ek = at + "[" + std::to_string(k) + "]";
            if (!e.is_number()) Fail(ek, "must be a number, not " + e.dump());
            double v = e.get<double>();
            // The finite test comes first because a NaN would pass both range comparisons.
            if (!std::isfinite(v) || v < 0) Fail(ek, Num(v) + " is before the section's start");
            // An obstacle exactly at the end is accepted: on a length of 60, 60 passes and 60.5
            // does not.
            if (v > s.length) Fail(ek, Num(v) + " is past the section's end (" + Num(s.length) + ")");
            out.push_back(static_cast<float>(v));
        }
        // The file may list offsets in any order; [30, 10] comes back as 10, 30. Duplicates are
        // kept.
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Defaults and limits by topography.
double DefaultRise(int t) {
    // Used when a section gives neither "rise" nor "endHeight". Other topographies stay level.
    switch (t) {
        case Terrain::Stairs:
            return 6;
        case Terrain::Cliff:
            return 20;
        case Terrain::Ramp:
            return 4;
        default:
            return 0;
    }
}

// Stricter than CanLandAfterRamp: water is ruled out as well, because the finish needs plain
// ground.
bool CanEndTrack(int t) {
    return !(Terrain::IsWater(t) || Terrain::IsHelicopterOnly(t) || t == Terrain::Cliff ||
             t == Terrain::Ramp);
}

bool CanLandAfterRamp(int t) {
    return !(Terrain::IsHelicopterOnly(t) || t == Terrain::Cliff || t == Terrain::Ramp);
}

// Has the same conditions as CanLandAfterRamp but answers another question, so a change to one
// need not apply to the other.
bool TakesObstacles(int t) {
    return !(Terrain::IsHelicopterOnly(t) || t == Terrain::Cliff || t == Terrain::Ramp);
}

// The height fields of a section as written; resolved once the previous section is known.
struct HeightSpec {
    // Optional values keep "not written" apart from a written 0: no "height" means carry on from
    // the previous section, while 0 sets the start to 0.
    std::optional<double> height, rise, endHeight;
};

// Reads one section on its own and leaves its heights in `h`; startHeight and endHeight are not
// set until ParseInto knows the section before. Topography is read first because the limits and
// allowed keys depend on it, and length comes before the obstacle lists, which are checked against
// it. The first Fail ends the whole section.
LevelSection ReadSection(const Reader& r, const json& j, const std::string& where, HeightSpec& h) {
    if (!j.is_object()) r.Fail(where, "must be an object, not " + j.dump());
    r.OnlyKeys(j, where,
               {"topography", "terrain", "length", "height", "rise", "endHeight", "depth", "wallHeight",
                "climb", "drop", "fly", "label", "zone", "balloons", "rocks", "hops", "trains"});
    LevelSection s;
    auto topo = j.find("topography");
    if (topo == j.end()) r.Fail(where + ".topography", "missing");
    s.topography = r.TerrainId(*topo, where + ".topography");
    const int t = s.topography;
    // Without a "terrain" the section looks like what it is: its topography id is used for both.
    s.terrain = j.contains("terrain") ? r.TerrainId(j["terrain"], where + ".terrain") : t;

    auto length = r.MaybeNumber(j, where, "length");
    if (!length) r.Fail(where + ".length", "missing");
    // Both limits are inclusive, and the lower one depends on the topography: a ramp of 8 passes
    // and one of 7 does not.
    if (*length < LevelFile::MinLength(t) || *length > 3000)
        r.Fail(where + ".length",
               Num(*length) + " is outside " + Num(LevelFile::MinLength(t)) + "..3000 for a " + Kind(t));
    s.length = static_cast<float>(*length);

    // Heights are resolved along the chain of sections by the caller.
    // Heights stay within what the track geometry and the camera handle.
    auto bounded = [&](const char* key) -> std::optional<double> {
        // A key that is not written stays empty and passes, so the caller can still apply a
        // default.
        auto v = r.MaybeNumber(j, where, key);
        if (v && std::fabs(*v) > kMaxHeight)
            r.Fail(Join(where, key), Num(*v) + " is outside " + Num(-kMaxHeight) + ".." + Num(kMaxHeight));
        return v;
    };
    h.height = bounded("height");
    h.rise = bounded("rise");
    h.endHeight = bounded("endHeight");
    if (h.rise && h.endHeight) r.Fail(where, "give \"rise\" or \"endHeight\", not both");
    // A written rise of 0 is accepted, as it says the same as leaving it out.
    if (Terrain::IsHelicopterOnly(t) && h.rise && *h.rise != 0)
        r.Fail(where + ".rise", "a " + Kind(t) + " is flat");
    // Any endHeight is refused, even one equal to the start, since the start is not known yet.
    if (Terrain::IsHelicopterOnly(t) && h.endHeight)
        r.Fail(where + ".endHeight", "a " + Kind(t) + " is flat");
    // Only "rise" can be judged here. A cliff or ramp given by "endHeight" is checked in
    // ParseInto, once its start is resolved.
    if (t == Terrain::Cliff && h.rise && *h.rise < 2)
        r.Fail(where + ".rise", Num(*h.rise) + ": a cliff climbs at least 2");
    if (t == Terrain::Ramp && h.rise && *h.rise <= 0)
        r.Fail(where + ".rise", Num(*h.rise) + ": a ramp rises");
    // The default comes from the terrain, not the topography, so the label names what the section
    // looks like.
    s.label = r.Text(j, where, "label").value_or(Terrain::Name(s.terrain));

    // Tests only that the key is present, so a misplaced key is reported whatever its value.
    auto only = [&](const char* key, bool ok, const char* who) {
        if (j.contains(key) && !ok) r.Fail(Join(where, key), std::string("only ") + who + " have this");
    };
    only("depth", Terrain::IsWater(t) || t == Terrain::Chasm, "lakes, seas and chasms");
    only("wallHeight", t == Terrain::Wall, "walls");
    only("climb", t == Terrain::Wall, "walls");
    only("drop", t == Terrain::Ramp, "ramps");
    only("fly", t == Terrain::Ramp, "ramps");

    // The numbers are the default, then the lowest and highest value allowed: water is 1.5 deep
    // unless the file gives a depth from 0.6 to 20.
    if (Terrain::IsWater(t)) s.depth = static_cast<float>(r.NumberOr(j, where, "depth", 1.5, 0.6, 20));
    if (t == Terrain::Chasm) s.depth = static_cast<float>(r.NumberOr(j, where, "depth", 40, 8, 200));
    if (t == Terrain::Wall) {
        s.wallHeight = static_cast<float>(r.NumberOr(j, where, "wallHeight", 14, 3, 60));
        auto climb = r.Text(j, where, "climb").value_or("toWall");
        if (climb != "toWall" && climb != "straightUp")
            r.Fail(where + ".climb", "\"" + climb + "\" is neither \"toWall\" nor \"straightUp\"");
        s.climbToWall = climb == "toWall";
    }
    if (t == Terrain::Ramp) {
        s.drop = static_cast<float>(r.NumberOr(j, where, "drop", 10, 0, 60));
        s.fly = static_cast<float>(r.NumberOr(j, where, "fly", 80, 20, 300));
    }

    auto zone = r.Text(j, where, "zone");
    // The default zone name needs the label, so it is built after it. It passes through the same
    // checks as a written one.
    s.zone = zone.value_or(ZoneNames::Prefix('L', t) + " " + s.label);
    auto id = ZoneNames::TwoDigitsAfter(s.zone, 'L');
    if (!id) r.Fail(where + ".zone", "\"" + s.zone + "\" has no two digits after its \"L\"");
    // The digits must repeat the topography id, so a zone "L06 Face" fits a cliff (6) but is
    // refused on stairs (1).
    if (*id != t)
        r.Fail(where + ".zone", "\"" + s.zone + "\" names topography " + std::to_string(*id) +
                                    " but the section is " + Kind(t));

    bool obstacles = TakesObstacles(t);
    s.balloons = r.Offsets(j, where, "balloons", s, obstacles);
    s.rocks = r.Offsets(j, where, "rocks", s, obstacles);
    s.hops = r.Offsets(j, where, "hops", s, obstacles);
    s.trains = r.Offsets(j, where, "trains", s, obstacles);
    return s;
}

// The "lanes" key: the x of each racer's lane, far enough apart that a lane's zones never catch another.
void ReadLanes(const Reader& r, const json& root, LevelFile& level) {
    // Without the key the level keeps its default lanes. Values are stored as they pass, so a bad
    // third entry leaves the first two already replaced; the problem has been noted by then.
    auto it = root.find("lanes");
    if (it == root.end()) return;
    constexpr size_t kLanes = LevelFile::kLanes;
    if (!it->is_array() || it->size() != kLanes)
        r.Fail("lanes", "must list the x of the " + std::to_string(kLanes) + " lanes, not " + it->dump());
    for (size_t k = 0; k < kLanes; ++k) {
        const std::string lane = "lanes[" + std::to_string(k) + "]";
        if (!(*it)[k].is_number()) r.Fail(lane, "must be a number");
        const double x = (*it)[k].get<double>();
        // Written as a negated test so that a NaN fails too.
        if (!(std::fabs(x) <= kMaxLaneX))
            r.Fail(lane, Num(x) + " is outside " + Num(-kMaxLaneX) + ".." + Num(kMaxLaneX));
        level.lanes[k] = static_cast<float>(x);
    }
    // Every pair is compared because the lanes need not be listed from left to right. Lanes
    // exactly 7 apart pass, and the default lanes, 8 apart at the closest, would too.
    for (size_t a = 0; a < kLanes; ++a)
        for (size_t b = a + 1; b < kLanes; ++b)
            if (std::fabs(level.lanes[a] - level.lanes[b]) < 7)
                r.Fail("lanes", "lanes " + std::to_string(a) + " and " + std::to_string(b) +
                                    " are less than 7 apart; a lane's zones are 6 wide");
}

}  // namespace

std::string LevelFile::FileOf(int n) { return "Level/Level " + std::to_string(n) + ".json"; }

// The error code overload makes a file system error count as "does not exist" instead of throwing.
bool LevelFile::Exists(const eng::Resources& resources, int n) {
    std::error_code ec;
    return std::filesystem::is_regular_file(resources.PathOf(FileOf(n)), ec);
}

// The name serves both as the path to read and as the source in messages. The number is set after
// parsing, because the text does not carry it.
LevelFile LevelFile::Load(const eng::Resources& resources, int n) {
    std::string file = FileOf(n);
    auto text = resources.LoadText(file);
    if (!text) throw std::runtime_error(file + ": no such level file in " + resources.root());
    LevelFile level = Parse(*text, file);
    level.number = n;
    return level;
}

// The whole text is read before anything is thrown, so the exception carries the problem that was
// noted first.
LevelFile LevelFile::Parse(const std::string& text, const std::string& source) {
    std::vector<std::string> problems;
    LevelFile level = Parse(text, source, problems);
    if (!problems.empty()) throw std::runtime_error(problems.front());
    return level;
}

// Problems are appended to the caller's list, which is not cleared here. The source must be set
// before ParseInto runs, as its reader takes it from the level.
LevelFile LevelFile::Parse(const std::string& text, const std::string& source,
                           std::vector<std::string>& problems) {
    LevelFile level;
    level.source = source;
    try {
        ParseInto(level, text, problems);
    } catch (const Stop&) {
        // noted; what could be read stays in `level`
    }
    return level;
}

void LevelFile::ParseInto(LevelFile& level, const std::string& text, std::vector<std::string>& problems) {
    const std::string& source = level.source;
    Reader r(source, problems);
    // Runs one element's reading; a problem that stops it leaves the others to be read.
    auto part = [](auto&& read) {
        // Only Stop is caught. Any other exception passes through and out of the parse.
        try {
            read();
            return true;
        } catch (const Stop&) {
            return false;
        }
    };
    // A failure here or at the "sections" checks below is outside any part, so its Stop ends the
    // whole parse and is caught in Parse.
    json root = r.Parse(text);
    if (!root.is_object()) r.Fail("", "the top level must be an object with \"sections\"");
    r.OnlyKeys(root, "", {"name", "lanes", "waypointStep", "runout", "sections"});

    // Each of these is its own part, so a bad waypointStep does not hide a bad runout; the field
    // that failed keeps its default.
    part([&] { level.name = r.Text(root, "", "name").value_or(""); });
    part([&] { level.waypointStep = static_cast<float>(r.NumberOr(root, "", "waypointStep", 10, 4, 40)); });
    part([&] { level.runout = static_cast<float>(r.NumberOr(root, "", "runout", 30, 10, 200)); });
    part([&] { ReadLanes(r, root, level); });

    auto secs = root.find("sections");
    if (secs == root.end()) r.Fail("sections", "missing");
    if (!secs->is_array() || secs->empty()) r.Fail("sections", "must be a non-empty list of sections");

    // Runs parallel to level.sections: heights[i] holds what section i wrote.
    std::vector<HeightSpec> heights(secs->size());
    bool allRead = true;
    for (size_t i = 0; i < secs->size(); ++i) {
        LevelSection s;
        // The reading stands on the left of the && so that it runs for each section, even after
        // one has failed.
        allRead = part([&] {
                      s = ReadSection(r, (*secs)[i], "sections[" + std::to_string(i) + "]", heights[i]);
                  }) &&
                  allRead;
        // A section that failed is added with its default values, which keeps the indexes equal to
        // those in the file.
        level.sections.push_back(std::move(s));
    }
    // The checks along the track need every section as written; a broken one has been named already.
    if (!allRead) return;

    // Resolve the chain of heights: each section starts where the previous one ended (after a ramp: its
    // top minus the drop) unless it gives its own "height", and may not start above that point.
    int ramps = 0;
    // Must run from first to last, since each start is taken from the end height stored for the
    // section before.
    for (size_t i = 0; i < level.sections.size(); ++i) {
        LevelSection& s = level.sections[i];
        std::string where = "sections[" + std::to_string(i) + "]";
        const HeightSpec& h = heights[i];
        float natural = 0.0f;
        if (i > 0) {
            const LevelSection& p = level.sections[i - 1];
            // A ramp from 0 that rises 4 with a drop of 10 lets the next section start at -6.
            natural = p.endHeight - (p.topography == Terrain::Ramp ? p.drop : 0.0f);
        }
        float start = natural;
        if (h.height) {
            start = static_cast<float>(*h.height);
            // A start up to 0.5 above the previous end is tolerated: after an end of 6, 6.5 passes
            // and 7 is noted. Starting lower is allowed, and the first section may start at any
            // height within the bounds.
            if (i > 0 && start > natural + 0.5f)
                r.Note(where + ".height", Num(start) + " is above the end of sections[" +
                                              std::to_string(i - 1) + "] (" + Num(natural) +
                                              "); climb with stairs (1) or a cliff (6)");
        }
        s.startHeight = start;
        // "endHeight" is absolute and "rise" is relative to the start. Stairs that start at 6 and
        // give neither end at 12.
        s.endHeight = h.endHeight ? static_cast<float>(*h.endHeight)
                                  : start + static_cast<float>(h.rise.value_or(DefaultRise(s.topography)));
        if (s.topography == Terrain::Cliff && s.endHeight - s.startHeight < 2)
            r.Note(where + ".endHeight", "a cliff climbs at least 2");
        if (s.topography == Terrain::Ramp && s.endHeight <= s.startHeight)
            r.Note(where + ".endHeight", "a ramp rises");
        // The counter goes up only on ramps, and each ramp past the limit gets its own note.
        if (s.topography == Terrain::Ramp && ++ramps > kMaxFlyPaths)
            r.Note(where, "a level holds at most " + std::to_string(kMaxFlyPaths) +
                              " ramps (fly paths); this is ramp " + std::to_string(ramps));
    }

    const LevelSection& first = level.sections.front();
    if (first.topography != Terrain::Road)
        r.Note("sections[0].topography", "a race starts on road (0), not on a " + Kind(first.topography));
    const LevelSection& last = level.sections.back();
    if (!CanEndTrack(last.topography))
        r.Note("sections[" + std::to_string(level.sections.size() - 1) + "].topography",
               "the finish needs plain ground; a " + Kind(last.topography) + " cannot be the last section");

    // Stops before the last section, which has no landing ground after it; a ramp there has been
    // noted above.
    for (size_t i = 0; i + 1 < level.sections.size(); ++i) {
        const LevelSection& s = level.sections[i];
        if (s.topography != Terrain::Ramp) continue;
        const LevelSection& land = level.sections[i + 1];
        std::string next = "sections[" + std::to_string(i + 1) + "]";
        if (!CanLandAfterRamp(land.topography))
            r.Note(next + ".topography",
                   "a ramp needs landing ground after it, not a " + Kind(land.topography));
        float end = level.SectionStart(static_cast<int>(i)) + s.length;
        // The glide starts at the ramp's end and must finish at least 5 before the landing section
        // does. With a fly of 80, a landing length of 84 is noted and 85 passes.
        if (s.fly > land.length - 5)
            r.Note("sections[" + std::to_string(i) + "].fly",
                   "the glide ends at z " + Num(end + s.fly) +
                       ", too close to the end of its landing section " + next + " (z " +
                       Num(end + land.length) + ")");
    }

    // Measured to the finish line, so the run-out does not count towards the 100.
    float total = level.FinishZ();
    if (total < 100) r.Note("sections", "the track is " + Num(total) + " long; a race needs at least 100");
}

// Adds up the lengths before section i. An index past the end gives the full length, which is how
// FinishZ gets the finish line; a negative one gives 0.
float LevelFile::SectionStart(int i) const {
    float z = 0;
    for (int k = 0; k < i && k < static_cast<int>(sections.size()); ++k)
        z += sections[static_cast<size_t>(k)].length;
    return z;
}

float LevelFile::FinishZ() const { return SectionStart(static_cast<int>(sections.size())); }

// Counts the ramps before section i. With ramps at sections 2 and 5 the slots are 0 and 1, and
// section 3 gives -1, as does an index outside the list.
int LevelFile::FlySlotOf(int i) const {
    if (i < 0 || i >= static_cast<int>(sections.size()) ||
        sections[static_cast<size_t>(i)].topography != Terrain::Ramp)
        return -1;
    int slot = 0;
    for (int k = 0; k < i; ++k)
        if (sections[static_cast<size_t>(k)].topography == Terrain::Ramp) ++slot;
    return slot;
}

// ReadSection enforces these limits. The 20 for a chasm also leaves Landscape at least 14 units of
// gorge floor after its rim of 6.
double LevelFile::MinLength(int t) {
    switch (t) {
        case Terrain::Cliff:
            return 2;
        case Terrain::Ramp:
            return 8;
        case Terrain::Lake:
        case Terrain::Sea:
            return 12;
        case Terrain::Chasm:
        case Terrain::Wall:
            return 20;
        default:
            return 4;
    }
}

}  // namespace sb
