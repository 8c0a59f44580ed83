/*
 * Checks the objects, names, boxes and paths that level files turn into, by building whole levels
 * in an empty scene and comparing them with the numbers LevelFile and TrackProfile give for the
 * same level. The fixture registers the content templates, then loads that scene; Make and PathSet
 * build tracks and path sets into it by resource path. Tests then find objects by tag and test
 * points against their box colliders, or run followers along the lanes and log the zones they
 * meet. The test of broken files moves the resource root to a temporary folder, and the last test
 * works on parsed text alone, without an engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/path/PathFollower.h"
#include "engine/path/WaypointPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/content/ContentTemplates.h"
#include "game/content/track/LevelFile.h"
#include "game/content/track/TrackProfile.h"
#include "game/core/MapManager.h"
#include "game/core/PathManagerInLevel.h"
#include "game/core/PoolLevel.h"
#include "game/core/SetPathFly.h"
#include "game/core/Terrain.h"
#include "game/core/TrackLayers.h"
#include "game/core/ZoneNames.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

// Walks depth first and tests the object itself before its children, so a tagged root is part of
// the result. It appends to `out` and never clears it.
void Collect(eng::GameObject& o, const std::string& tag, std::vector<eng::GameObject*>& out) {
    if (o.tag() == tag) out.push_back(&o);
    for (auto* c : o.transform().children()) Collect(c->gameObject(), tag, out);
}

// The pointers refer to live objects of the scene; an empty result means that no object under the
// root, nor the root itself, has the tag.
std::vector<eng::GameObject*> Tagged(eng::GameObject& root, const std::string& tag) {
    std::vector<eng::GameObject*> out;
    Collect(root, tag, out);
    return out;
}

// Whether a world point lies in the object's box collider.
bool Inside(const eng::GameObject& o, const glm::vec3& p) {
    // An object without a box contains no point, so a missing collider shows up as a failed
    // EXPECT_TRUE instead of a crash.
    auto* box = o.GetComponent<eng::BoxCollider>();
    if (!box) return false;
    // Taking the point into the object's own space lets the test work for turned or scaled
    // objects; the box's centre is an offset in that same space.
    glm::vec3 local = o.transform().InverseTransformPoint(p) - box->center();
    // The small margin counts points lying exactly on a face as inside despite rounding: for a box
    // 8 wide, half.x is 4.001, so 4.0 is in and 4.01 is out.
    glm::vec3 half = box->size() * 0.5f + glm::vec3(1e-3f);
    return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y && std::fabs(local.z) <= half.z;
}

// Remembers the zones its racer's body enters.
struct ZoneLog : eng::Component {
    // One "tag:name" entry per entry event, in the order they happen, so a zone entered twice is
    // listed twice.
    std::vector<std::string> entered;
    void OnTriggerEnter(eng::GameObject& other) override {
        entered.push_back(other.tag() + ":" + other.name());
    }
};

// Each test gets its own engine with the templates registered and an empty scene named "Track".
class TrackBuilderTest : public ::testing::Test {
protected:
    // The templates have to be registered before Make or PathSet asks for a path, which is why
    // this comes first.
    void SetUp() override {
        sb::ContentTemplates::Register(res());
        scene = &t.LoadScene("Track", [](eng::Scene&) {});
    }
    eng::Resources& res() { return t.engine->resources(); }
    // A failed build is recorded with the resource system's own message, and an empty object named
    // "missing" is returned so that the reference stays valid. The failure does not stop the test:
    // later lookups on that object find none of the expected children or components.
    eng::GameObject& Make(const std::string& path) {
        eng::GameObject* o = res().Instantiate(path, *scene);
        if (!o) ADD_FAILURE() << path << ": " << res().lastError();
        return o ? *o : scene->CreateObject("missing");
    }
    // Builds a new Waypoint_Manager on each call and picks the path set of one level. Levels count
    // from 1 and the vector from 0, so n = 2 reads levels[1]; at() throws for a number outside the
    // list. The size check makes sure there is one set for each level file.
    sb::PathManagerInLevel& PathSet(int n) {
        auto& pool = *Make("Waypoint_Manager").GetComponent<sb::PoolLevel>();
        EXPECT_EQ(static_cast<int>(pool.levels.size()), sb::ContentTemplates::LevelCount(res()));
        return *pool.levels.at(static_cast<size_t>(n - 1));
    }

    TestEngine t;
    // Points at a scene held by the engine in `t`, and is null until SetUp has run. Make builds
    // into this scene, so a test that loads another one uses the reference LoadScene returns
    // instead.
    eng::Scene* scene = nullptr;
};

// One marker serves all four lanes, which works only if waypoint i has the same z and height in
// each lane. The test therefore compares the lanes with each other first, and then the markers
// with lane 0.
TEST_F(TrackBuilderTest, Level1LanesShareWaypointsAndMarkersNameThem) {
    sb::LevelFile level = sb::LevelFile::Load(res(), 1);
    sb::PathManagerInLevel& set = PathSet(1);
    EXPECT_FALSE(set.gameObject().activeSelf()) << "path sets start hidden";
    eng::GameObject& track = Make("Level/Level 1");
    t.Frame();  // LevelManager names the markers when the scene starts

    // Lane 0 is the reference for the count, the z and the height of the other three. The lower
    // limit of 50 keeps the loops below from passing on a nearly empty path.
    const int n = set.paths[0]->Count();
    ASSERT_GT(n, 50);
    eng::Transform* markers = track.transform().Find("Markers");
    ASSERT_NE(markers, nullptr);
    ASSERT_EQ(markers->childCount(), n) << "one marker per waypoint index";
    // The counts are asserted, not just expected, because the loop further down indexes every lane
    // with lane 0's count.
    for (size_t k = 0; k < 4; ++k) {
        ASSERT_EQ(set.paths[k]->Count(), n) << "lane " << k;
        EXPECT_FLOAT_EQ(set.targetFinish[k]->position().z, level.FinishZ());
        EXPECT_FLOAT_EQ(set.targetFinish[k]->position().x, level.lanes[k]);
    }
    // Starts below zero so that a first waypoint at z 0 still counts as moving forward. The
    // comparison is strict: two waypoints at the same z fail.
    float lastZ = -1;
    for (int i = 0; i < n; ++i) {
        glm::vec3 p0 = set.paths[0]->Point(i);
        EXPECT_GT(p0.z, lastZ) << "waypoint " << i;
        if (i > 0) {
            EXPECT_LT(glm::distance(p0, set.paths[0]->Point(i - 1)), 50.0f) << "markers within search reach";
        }
        lastZ = p0.z;
        for (size_t k = 1; k < 4; ++k) {
            glm::vec3 p = set.paths[k]->Point(i);
            EXPECT_FLOAT_EQ(p.z, p0.z) << "lane " << k << " waypoint " << i;
            EXPECT_FLOAT_EQ(p.y, p0.y) << "lane " << k << " waypoint " << i;
            EXPECT_FLOAT_EQ(p.x, level.lanes[k]);
        }
        eng::GameObject& m = markers->GetChild(i)->gameObject();
        // The child order has to match the waypoint index, as child 12 must be called "W12.Point".
        EXPECT_EQ(m.name(), "W" + std::to_string(i) + ".Point");
        EXPECT_EQ(m.layer(), sb::TrackLayers::Marker);
        // A layer is a bit number while the mask is a set of bits, hence the shift before the two
        // are compared.
        EXPECT_TRUE(sb::TrackLayers::MarkerMask & (1u << m.layer()));
        EXPECT_FLOAT_EQ(m.transform().position().z, p0.z);
        // Markers stand in lane 0 alone, so a search from another lane has to reach sideways as
        // well as forward.
        EXPECT_FLOAT_EQ(m.transform().position().x, level.lanes[0]);
        ASSERT_NE(m.GetComponent<eng::BoxCollider>(), nullptr);
    }
}

// Expects sections times 4 zones in total and exactly one at each section start in each lane.
// Together the two checks leave no room for a stray or doubled zone.
TEST_F(TrackBuilderTest, Level1HasOneSectionZonePerLaneAndAFinishAcrossAllLanes) {
    sb::LevelFile level = sb::LevelFile::Load(res(), 1);
    sb::TrackProfile profile(level);
    eng::GameObject& track = Make("Level/Level 1");

    auto zones = Tagged(track, "WayPoint");
    EXPECT_EQ(zones.size(), level.sections.size() * 4);
    for (size_t i = 0; i < level.sections.size(); ++i) {
        for (size_t k = 0; k < 4; ++k) {
            // A zone's origin sits at the start of its section and in the middle of its lane, so
            // its position is enough to identify it without relying on the name that is being
            // tested.
            float x = level.lanes[k], z = profile.SectionStart(static_cast<int>(i));
            int found = 0;
            for (auto* zone : zones) {
                glm::vec3 p = zone->transform().position();
                if (std::fabs(p.x - x) > 0.01f || std::fabs(p.z - z) > 0.01f) continue;
                ++found;
                // The two digits after the "L" carry the terrain id, so "L04 home" reads as 4. A
                // name without them gives an empty optional, which equals no topography and fails
                // here too.
                EXPECT_EQ(sb::ZoneNames::TwoDigitsAfter(zone->name(), 'L'), level.sections[i].topography)
                    << zone->name();
                EXPECT_LE(zone->GetComponent<eng::BoxCollider>()->size().x, 8.0f) << "wider than a lane";
                EXPECT_EQ(zone->layer(), sb::TrackLayers::Zone);
            }
            EXPECT_EQ(found, 1) << "section " << i << " lane " << k;
        }
    }

    // The ground a racer lands on names the section it belongs to.
    for (auto* line : Tagged(track, "line"))
        EXPECT_TRUE(sb::ZoneNames::TwoDigitsAfter(line->name(), 'P').has_value()) << line->name();

    // Exactly one of each is asserted before win[0] and win2[0] are used; both boxes must span all
    // four lanes.
    auto win = Tagged(track, "Win");
    auto win2 = Tagged(track, "win2");
    ASSERT_EQ(win.size(), 1u);
    ASSERT_EQ(win2.size(), 1u);
    float f = level.FinishZ();
    for (float x : level.lanes) {
        float y = profile.GroundAt(f);
        EXPECT_TRUE(Inside(*win[0], {x, y + 1.0f, f})) << "lane at x " << x;
        EXPECT_TRUE(Inside(*win[0], {x, y + 40.0f, f})) << "a helicopter at the finish's z";
        EXPECT_TRUE(Inside(*win2[0], {x, y + 1.0f, win2[0]->transform().position().z}));
    }
    // The "win2" zone lies before the finish, by less than 30 units, so a racer reaches it first.
    float before = f - win2[0]->transform().position().z;
    EXPECT_GT(before, 0.0f);
    EXPECT_LT(before, 30.0f);
}

// Drives a body down each lane and compares the whole list of section zones it entered. A zone
// that is skipped, met twice, met out of order or reached from a neighbouring lane makes the lists
// differ.
TEST_F(TrackBuilderTest, RacersRunningTheirLanesMeetOnlyTheirOwnSectionZonesInOrder) {
    sb::LevelFile level = sb::LevelFile::Load(res(), 1);
    sb::PathManagerInLevel& set = PathSet(1);
    Make("Level/Level 1");
    std::vector<ZoneLog*> logs;
    for (size_t k = 0; k < 4; ++k) {
        auto& racer = scene->CreateObject("racer " + std::to_string(k));
        // The box is 2 high and its centre is raised by 1, so its bottom is level with the
        // follower's point on the path.
        racer.AddComponent<eng::BoxCollider>(glm::vec3(2.0f, 2.0f, 3.0f), glm::vec3(0.0f, 1.0f, 0.0f), false);
        // Kinematic, so that the path follower alone decides where the body goes and gravity does
        // not pull it off the lane.
        racer.AddComponent<eng::RigidBody>(1.0f).setIsKinematic(true);
        logs.push_back(&racer.AddComponent<ZoneLog>());
        auto& follower = racer.AddComponent<eng::PathFollower>();
        follower.setPath(set.paths[k]);
        follower.ChangeSpeed(60.0f);
        follower.StartMove();
    }
    // Time to cover the track and the run-out at 60 units a second, plus one second to spare: a
    // finish at 1000 with a run-out of 50 gives 17.5 + 1 = 18.5 s.
    t.Run((level.FinishZ() + level.runout) / 60.0f + 1.0f);

    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE("lane " + std::to_string(k));
        std::vector<std::string> sections, want;
        int wins = 0;
        for (const auto& e : logs[k]->entered) {
            // rfind with position 0 matches only at the start of the string, which makes it a
            // prefix test. Entries with other tags, such as ground or obstacles, are left out of
            // the comparison.
            if (e.rfind("WayPoint:", 0) == 0) sections.push_back(e);
            if (e == "Win:Win") ++wins;
        }
        // Zone names are built from the level file's zone text, the section index and the lane, so
        // the names for section 2 in lane 1 end in " s2 lane1".
        for (size_t i = 0; i < level.sections.size(); ++i)
            want.push_back("WayPoint:" + level.sections[i].zone + " s" + std::to_string(i) + " lane" +
                           std::to_string(k));
        EXPECT_EQ(sections, want);
        EXPECT_EQ(wins, 1);
    }
}

// Checks that the zones which trigger special moves sit where those moves need them: level 1
// supplies the lake, level 2 the ramp and the wall. The heights and edges come from the level's
// profile, so the test follows changes to the level files as long as each still has one such
// section.
TEST_F(TrackBuilderTest, LakesWallsAndRampsAreWhereTheirMovesAim) {
    // Level 1's lake: the zone object is on the water near the far shore, inside the next section's zone
    // (a racer carried across meets that section there), and its box covers the water from before the
    // section zone.
    {
        sb::LevelFile level = sb::LevelFile::Load(res(), 1);
        sb::TrackProfile profile(level);
        eng::GameObject& track = Make("Level/Level 1");
        // Minus one means no lake was found. If there were several, the last would be kept, but
        // the count of 4 zones below allows just one lake across four lanes.
        int lake = -1;
        for (int i = 0; i < static_cast<int>(level.sections.size()); ++i)
            if (level.sections[static_cast<size_t>(i)].topography == sb::Terrain::Lake) lake = i;
        ASSERT_GE(lake, 0);
        auto lakes = Tagged(track, "Lake");
        ASSERT_EQ(lakes.size(), 4u);
        for (auto* zone : lakes) {
            glm::vec3 p = zone->transform().position();
            EXPECT_FLOAT_EQ(p.y, profile.WaterHeight(lake));
            // The zone's origin lies in the last 5 units of the lake, its end included.
            EXPECT_GT(p.z, profile.SectionEnd(lake) - 5.0f);
            EXPECT_LE(p.z, profile.SectionEnd(lake));
            EXPECT_TRUE(Inside(*zone, p));
            int next = 0;
            // The spaces around the section number keep " s1 " from also matching section 10. The
            // probe is raised by 1 because the lake zone's own origin lies on the water.
            for (auto* wp : Tagged(track, "WayPoint"))
                if (wp->name().find(" s" + std::to_string(lake + 1) + " ") != std::string::npos &&
                    Inside(*wp, {p.x, p.y + 1.0f, p.z}))
                    ++next;
            EXPECT_EQ(next, 1) << "in the next section's zone of its own lane only";
            // A point one unit past the near edge, and one unit above the ground before the drop,
            // must already be in the box, so that the lake is noticed there.
            EXPECT_TRUE(Inside(*zone, {p.x, level.sections[static_cast<size_t>(lake)].startHeight + 1.0f,
                                       profile.SectionStart(lake) + 1.0f}));
            EXPECT_GT(level.sections[static_cast<size_t>(lake)].startHeight - p.y, 0.5f)
                << "a drop onto the water";
        }
    }
    // Level 2's ramp and wall.
    sb::LevelFile level = sb::LevelFile::Load(res(), 2);
    sb::TrackProfile profile(level);
    sb::PathManagerInLevel& set = PathSet(2);
    eng::GameObject& track = Make("Level/Level 2");
    // One ramp in the level means one flight entry, and that entry holds a path for each lane.
    ASSERT_EQ(set.ListPath.size(), 1u);

    auto lines = Tagged(track, "line");
    int ramps = 0;
    for (auto* zone : Tagged(track, "WayPoint"))
        if (auto* fly = zone->GetComponent<sb::SetPathFly>()) {
            ++ramps;
            // The zone stores Path 1 while the matching lanes are read from ListPath[0] below.
            EXPECT_EQ(fly->Path, 1);
            EXPECT_EQ(sb::ZoneNames::TwoDigitsAfter(zone->name(), 'L'), sb::Terrain::Ramp);
        }
    // One ramp zone for each lane. Together with the topography check above, this shows that no
    // other kind of section carries the flight component.
    EXPECT_EQ(ramps, 4);
    for (size_t k = 0; k < 4; ++k) {
        eng::WaypointPath* fly = set.ListPath[0].pathsFly[k];
        ASSERT_NE(fly, nullptr);
        // The last point of the flight path is where the glide touches down.
        glm::vec3 end = fly->Point(fly->Count() - 1);
        // The glide ends in a landing zone of its own lane, not on a neighbour's.
        int landings = 0;
        // Objects tagged "line" can be solid ground or triggers; only the triggers are landing
        // zones, so solid boxes are passed over even if the end point lies in them.
        for (auto* line : lines)
            if (!line->GetComponent<eng::BoxCollider>()->isTrigger())
                continue;
            else if (Inside(*line, end))
                ++landings;
        EXPECT_EQ(landings, 1) << "lane " << k;
        EXPECT_FLOAT_EQ(end.x, level.lanes[k]);
    }

    auto walls = Tagged(track, "wall");
    ASSERT_EQ(walls.size(), 4u);
    for (auto* wall : walls) {
        EXPECT_EQ(wall->name().back(), 'W') << "the helicopter moves onto the wall";
        glm::vec3 p = wall->transform().position();
        // The section is looked up from the wall zone's own z, so the test needs no fixed index
        // for the wall.
        int i = profile.SectionAt(p.z);
        const sb::LevelSection& s = level.sections[static_cast<size_t>(i)];
        EXPECT_EQ(s.topography, sb::Terrain::Wall);
        // The object's position is the target of the move, so it must not be lower than the top of
        // the wall.
        EXPECT_GE(p.y, s.startHeight + s.wallHeight);
        // A helicopter taking off where a stopped racer stands enters the zone on its way up.
        EXPECT_FALSE(Inside(*wall, {p.x, s.startHeight + 1.0f, profile.SectionStart(i) + 1.0f}));
        // Nine up and nine along from the section start is inside, while the point one up and one
        // along is not: the box begins above a racer on the ground but lies in the path of one
        // climbing.
        EXPECT_TRUE(Inside(*wall, {p.x, s.startHeight + 9.0f, profile.SectionStart(i) + 9.0f}));
    }
    // Four lanes times two places gives 8.
    EXPECT_EQ(Tagged(track, "WallHelicopter").size(), 8u) << "after the chasm and after the wall";
}

// Builds each level in turn and checks the balance rule that a vehicle offered on a button must be
// strictly the fastest on at least one section of that level. Otherwise there would be no reason
// to pick it.
TEST_F(TrackBuilderTest, EveryShippedLevelBuildsAndEachButtonVehicleIsBestSomewhere) {
    int count = sb::ContentTemplates::LevelCount(res());
    ASSERT_GE(count, 3);
    auto levels = nlohmann::json::parse(*res().LoadText("Data/levels.json"))["buttonLevel"];
    auto speeds = nlohmann::json::parse(*res().LoadText("Data/player.json"));
    // The position in this array is the vehicle id, the same number the button labels end in; a
    // different order would look up the wrong speeds.
    const char* keys[10] = {"human",       "car",     "helicopter", "Paragliding", "Cano",
                            "Armored_car", "Bicycle", "SnowMobile", "Kayak",       "Drilling"};
    auto speed = [&](int v, int topo) {
        // Each vehicle's entry is an object whose first member is the speed table, so begin()
        // reaches it without naming its key. The table is indexed by terrain id.
        const auto& obj = speeds[keys[v]];
        return obj.begin()->at(static_cast<size_t>(topo))["speed"].get<int>();
    };
    // More button rows than level files are allowed, but fewer would make the index n - 1 below
    // run past the end.
    ASSERT_GE(static_cast<int>(levels.size()), count) << "every level file needs its vehicle buttons";
    for (int n = 1; n <= count; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        eng::GameObject* track = res().Instantiate("Level/Level " + std::to_string(n), *scene);
        ASSERT_NE(track, nullptr) << res().lastError();
        sb::LevelFile level = sb::LevelFile::Load(res(), n);
        // A sanity range only: how long a race lasts is measured by the simulator (docs/balance.md).
        EXPECT_GE(level.FinishZ(), 600.0f);
        EXPECT_LE(level.FinishZ(), 2000.0f);
        std::vector<int> vehicles;
        for (const char* b : {"vehicle1", "vehicle2", "vehicle3"}) {
            std::string label = levels[static_cast<size_t>(n - 1)][b];
            // The label's last character is the vehicle id, so one ending in "2" gives 2, the
            // helicopter. An empty label means the button offers no vehicle.
            if (!label.empty()) vehicles.push_back(label.back() - '0');
        }
        for (int v : vehicles) {
            bool best = false;
            for (const auto& s : level.sections) {
                bool beats = true;
                // A tie counts as a loss: with speeds 20, 20 and 15 on a section, none of the
                // three is best there.
                for (int o : vehicles)
                    if (o != v && speed(o, s.topography) >= speed(v, s.topography)) beats = false;
                best = best || beats;
            }
            EXPECT_TRUE(best) << "vehicle " << v << " is never the fastest";
        }
    }
}

// The manager and its template must outlive the scene they were created in, because a later scene
// builds its path sets from them.
TEST_F(TrackBuilderTest, MapManagerKeepsTheWaypointTemplateAcrossSceneLoads) {
    t.LoadScene("WithMap", [](eng::Scene& s) { s.CreateObject("maps").AddComponent<sb::MapManager>(); });
    sb::MapManager* maps = sb::MapManager::Instance;
    ASSERT_NE(maps, nullptr);
    ASSERT_TRUE(maps->Waypoint.has_value());
    eng::Scene& next = t.LoadScene("Next", [](eng::Scene&) {});
    ASSERT_EQ(sb::MapManager::Instance, maps) << "its object survives the load";
    // The stored template is called with the new scene and no parent, and has to give a full set
    // of levels there, not in the scene that was left.
    eng::GameObject& root = (*maps->Waypoint)(next, nullptr);
    auto* pool = root.GetComponent<sb::PoolLevel>();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(static_cast<int>(pool->levels.size()), sb::ContentTemplates::LevelCount(res()));
}

// Broken content: each kind of fault names the file and the element; nothing is left half-built.
TEST_F(TrackBuilderTest, BrokenLevelFilesReportTheFileAndTheElement) {
    std::string root = testing_support::FreshTempDir("levels");
    std::filesystem::create_directories(root + "/Level");
    // From here on, level files are read from the temporary folder; the templates were already
    // registered in SetUp.
    res().setRoot(root);
    const std::string ok = R"({"topography": "road", "length": 100})";
    // Wraps the given section in a level behind four good roads of 100, so it has index 4 and
    // starts at z 400 and height 0. That is why most messages below name sections[4].
    auto five = [&](const std::string& fifth) {
        return R"({"sections": [)" + ok + "," + ok + "," + ok + "," + ok + "," + fifth + "]}";
    };
    // One faulty setup: the path to build, the level files to write first, by level number, and
    // the error to expect. With prefixOnly set, just the start of the message is compared, for
    // messages whose tail is a parser position or a long list.
    struct Case {
        const char* what;
        std::string path;
        std::map<int, std::string> files;
        std::string message;
        bool prefixOnly;
    };
    // The glide case adds up as follows: the road ends at z 100, the ramp at 116 and its landing
    // section at 176, while a flight of 80 from the ramp's end comes down at 196. In the last case
    // level 1 is valid, yet the path sets still fail, because Waypoint_Manager needs every level
    // file.
    std::vector<Case> cases = {
        {"missing file", "Level/Level 3", {}, "Level/Level 3.json: no such level file in " + root, false},
        {"not JSON",
         "Level/Level 3",
         {{3, "{\"sections\": [\n  {\"topography\": 0,,}]}"}},
         "Level/Level 3.json: not valid JSON at line 2, column ",
         true},
        {"terrain id",
         "Level/Level 3",
         {{3, five(R"({"topography": 15, "length": 100})")}},
         "Level/Level 3.json: sections[4].topography: 15 is not a terrain id (0..13)",
         false},
        {"terrain name",
         "Level/Level 3",
         {{3, five(R"({"topography": "rood", "length": 100})")}},
         "Level/Level 3.json: sections[4].topography: \"rood\" is not a terrain name (road, stairs, ",
         true},
        {"typo",
         "Level/Level 3",
         {{3, five(R"({"topography": "road", "lenght": 100})")}},
         "Level/Level 3.json: sections[4]: unknown key \"lenght\"",
         false},
        {"missing length",
         "Level/Level 3",
         {{3, five(R"({"topography": "road"})")}},
         "Level/Level 3.json: sections[4].length: missing",
         false},
        {"zone without digits",
         "Level/Level 3",
         {{3, five(R"({"topography": "road", "length": 100, "zone": "Lx0 home"})")}},
         "Level/Level 3.json: sections[4].zone: \"Lx0 home\" has no two digits after its \"L\"",
         false},
        {"zone of another section",
         "Level/Level 3",
         {{3, five(R"({"topography": "road", "length": 100, "zone": "L04 home"})")}},
         "Level/Level 3.json: sections[4].zone: \"L04 home\" names topography 4 but the section is road (0)",
         false},
        {"step up",
         "Level/Level 3",
         {{3, five(R"({"topography": "road", "length": 100, "height": 5})")}},
         "Level/Level 3.json: sections[4].height: 5 is above the end of sections[3] (0); climb with stairs "
         "(1) or a "
         "cliff (6)",
         false},
        {"glide past its landing",
         "Level/Level 3",
         {{3, R"({"sections": [)" + ok + R"(, {"topography": "ramp", "length": 16, "fly": 80},
                {"topography": "road", "length": 60}, )" +
                  ok + "]}"}},
         "Level/Level 3.json: sections[1].fly: the glide ends at z 196, too close to the end of its landing "
         "section "
         "sections[2] (z 176)",
         false},
        {"obstacle past the end",
         "Level/Level 3",
         {{3, five(R"({"topography": "road", "length": 100, "rocks": [20, 130]})")}},
         "Level/Level 3.json: sections[4].rocks[1]: 130 is past the section's end (100)",
         false},
        {"another level's file breaks the path sets",
         "Waypoint_Manager",
         {{1, five(ok)}, {2, five(R"({"topography": 5, "length": 100})")}},
         "Level/Level 2.json: sections[4].topography: the finish needs plain ground; a chasm (5) cannot be "
         "the last "
         "section",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied for each case, so a file written by an earlier one cannot hide a
        // missing file or add a fault of its own.
        std::filesystem::remove_all(root + "/Level");
        std::filesystem::create_directories(root + "/Level");
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before Instantiate reads it.
        for (const auto& [n, text] : c.files) std::ofstream(root + "/" + sb::LevelFile::FileOf(n)) << text;
        // Compared with the count after the failed build, to show that no partly built object
        // stays in the scene.
        size_t before = scene->objects().size();
        EXPECT_EQ(res().Instantiate(c.path, *scene), nullptr);
        if (c.prefixOnly)
            EXPECT_EQ(res().lastError().substr(0, c.message.size()), c.message) << res().lastError();
        else
            EXPECT_EQ(res().lastError(), c.message);
        EXPECT_EQ(scene->objects().size(), before);
    }
    std::filesystem::remove_all(root);
}

}  // namespace

// A section that starts well below the last one: the path comes down to its ground just past the edge,
// inside its zone (3 deep), not on a slope through the air to the next waypoint. A small step, and the
// land after a ramp (jumped or glided onto), keep the straight line.
TEST(TrackProfileTest, DeepStepsDownComeDownAtTheEdge) {
    // The sections start at z 0, 60, 160, 220 and 228. The steps down are 30 at z 60 and 3 at z
    // 160, which puts one on each side of the limit for a deep step.
    const sb::LevelFile level = sb::LevelFile::Parse(R"({"sections": [
        {"topography": "road", "length": 60},
        {"topography": "stones", "length": 100, "height": -30},
        {"topography": "dirt", "length": 60, "height": -33},
        {"topography": "ramp", "length": 8},
        {"topography": "dirt", "length": 200}
    ]})",
                                                     "steps");
    const sb::TrackProfile profile(level);
    // Three units past the edge at z 60 the path is already at the full depth of -30.
    EXPECT_FLOAT_EQ(profile.PathHeightAt(63.0f), -30.0f);
    EXPECT_TRUE(profile.StepsDownTo(1));
    EXPECT_FALSE(profile.StepsDownTo(2));  // 3 down
    EXPECT_FALSE(profile.StepsDownTo(4));  // after the ramp
    // At the same distance past the shallow edge at z 160 the path is still between the two
    // heights, since it slopes on to the next waypoint.
    EXPECT_LT(profile.PathHeightAt(163.0f), -30.0f);
    EXPECT_GT(profile.PathHeightAt(163.0f), -33.0f);
}
