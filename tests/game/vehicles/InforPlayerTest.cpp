/*
 * Feeds a pair of JSON texts, a table of speeds by vehicle and topography and a list of levels, to
 * one loader and checks the tables, the error text and the log it leaves behind. The loader is
 * reached by three routes: waking as a scene component, reading through a resource root, and
 * taking the two texts directly. SpeedTable and LevelList build a small valid pair, which a test
 * may spoil in one place before loading. The shipped files are also checked against the driving
 * rules, since a wrong zero there would strand a racer. A load either fills both tables or leaves
 * both empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/vehicles/InforPlayer.h"
#include "support/TestEngine.h"

using nlohmann::json;
using sb::InforPlayer;

namespace {

// The row number is the vehicle id, so the order must stay as it is: SpeedTable derives its speeds
// from it. The first name is the member at the top level, the second the array inside it.
const char* const kMembers[10][2] = {{"human", "humanInfors"},
                                     {"car", "carInfors"},
                                     {"helicopter", "helicopterInfors"},
                                     {"Paragliding", "ParaglidingInfors"},
                                     {"Cano", "CanoInfors"},
                                     {"Armored_car", "Armored_carInfors"},
                                     {"Bicycle", "BicycleInfors"},
                                     {"SnowMobile", "SnowMobileInfors"},
                                     {"Kayak", "KayakInfors"},
                                     {"Drilling", "DrillingInfors"}};

// A valid speed table: vehicle v on topography k goes 100 * v + k.
json SpeedTable() {
    json root = json::object();
    for (int v = 0; v < 10; ++v) {
        json elements = json::array();
        // Fourteen elements are the fewest the loader takes (topographies 0 to 13), so erasing a
        // single one is enough to make a vehicle's array too short.
        for (int k = 0; k < 14; ++k)
            elements.push_back({{"path", "t" + std::to_string(k)}, {"speed", 100 * v + k}});
        // The double braces matter: a list holding one pair that starts with a string becomes a
        // JSON object, here {"carInfors": [...]} for row 1.
        root[kMembers[v][0]] = {{kMembers[v][1], elements}};
    }
    return root;
}

// Both levels sit just inside the rules. Each filled label ends in its vehicle id, a vehicle is
// spelled the same way in both levels, and each level offers exactly two vehicles besides the
// helicopter, so changing one label is enough to break a rule.
json LevelList() {
    return {{"buttonLevel",
             {{{"level", 1}, {"vehicle1", "Human 0"}, {"vehicle2", "Car 1"}, {"vehicle3", ""}},
              {{"level", 2}, {"vehicle1", "Human 0"}, {"vehicle2", "Car 1"}, {"vehicle3", "Helicopter 2"}}}}};
}

TEST(InforPlayerTest, ShippedFilesLoadWhenTheComponentAwakes) {
    testing_support::TestEngine te("infor");
    InforPlayer* infor = nullptr;
    eng::Scene& scene = te.LoadScene("Playing", [&](eng::Scene& s) {
        infor = &s.CreateObject("InforPlayer").AddComponent<InforPlayer>();
    });
    // Fatal on failure, because the checks below index into the loaded tables.
    ASSERT_TRUE(infor->IsLoaded()) << infor->Error();
    EXPECT_EQ(InforPlayer::Instance, infor);
    for (int v = 0; v < 10; ++v) EXPECT_GE(infor->Speeds(v).size(), 14u) << v;
    // Id 10 is one past the last vehicle and must give an empty table instead of reading out of
    // range.
    EXPECT_TRUE(infor->Speeds(10).empty());
    // Addresses are compared, not contents: the lookup by id and the named accessor must return
    // the same table.
    EXPECT_EQ(&infor->Speeds(8), &infor->Kayak());

    const auto& levels = infor->LevelPlayer();
    ASSERT_GE(levels.size(), 12u);
    EXPECT_EQ(levels[0].vehicle1, "Human 0");
    EXPECT_EQ(levels[0].vehicle3, "") << "level 1 hides the third button";

    // Destroying the object has to reset the static Instance, or later code would reach a dead
    // component. The local pointer infor dangles from here on and must not be used.
    scene.DestroyImmediate(*scene.Find("InforPlayer"));
    EXPECT_EQ(InforPlayer::Instance, nullptr);
}

// The shipped numbers must agree with what the vehicle code does on each topography.
TEST(InforPlayerTest, ShippedSpeedsAgreeWithTheVehicleRules) {
    testing_support::TestEngine te("infor-rules");
    // Built on the stack without a scene, so nothing wakes it and the load has to be asked for
    // explicitly.
    InforPlayer infor;
    ASSERT_TRUE(infor.LoadFromResources(te.engine->resources())) << infor.Error();
    // Indexes without a bounds check. That holds for k from 0 to 13 because a successful load
    // guarantees at least 14 elements for each vehicle.
    auto speed = [&](int v, int k) { return infor.Speeds(v)[static_cast<size_t>(k)].speed; };

    // Car, armored car, snow vehicle and drilling machine stop on 1, 5, 6, 8, 9, 10; the bike passes 9.
    for (int k : {1, 5, 6, 8, 9, 10})
        for (int v : {1, 5, 7, 9}) EXPECT_EQ(speed(v, k), 0) << "vehicle " << v << " topography " << k;
    // The bike's list differs from the one above in two places: 9 is left out, as it can pass
    // there, and 13 is added.
    for (int k : {1, 5, 6, 8, 10, 13}) EXPECT_EQ(speed(6, k), 0) << k;
    EXPECT_EQ(speed(5, 13), 0);
    EXPECT_GT(speed(6, 9), 0);
    // Lake crossings divide by the water vehicles' speed; on land they do not drive.
    for (int v : {4, 8}) {
        for (int k = 0; k < 14; ++k) {
            // Topographies 3 and 12 are the two water columns; a zero in either would end up as a
            // divisor.
            if (k == 3 || k == 12) {
                EXPECT_GT(speed(v, k), 0) << v << " " << k;
            } else {
                EXPECT_EQ(speed(v, k), 0) << v << " " << k;
            }
        }
    }
    // Only the helicopter passes 5 and 10; only the runner climbs 6.
    for (int v = 0; v < 10; ++v) {
        // Comparing two truth values checks both directions at once: vehicle 2 must have a speed
        // here and the other nine must not. In the check for 6 below, the helicopter is let
        // through along with the runner.
        EXPECT_EQ(speed(v, 5) > 0, v == 2) << v;
        EXPECT_EQ(speed(v, 10) > 0, v == 2) << v;
        EXPECT_EQ(speed(v, 6) > 0, v == 0 || v == 2) << v;
    }
    // A bot on foot that cannot move makes no new choice: it must move everywhere but 5 and 10.
    for (int k = 0; k < 14; ++k) {
        if (k != 5 && k != 10) {
            EXPECT_GT(speed(0, k), 0) << k;
        }
    }
    // The car and the drilling machine cross lakes at a fixed 10.
    EXPECT_EQ(speed(1, 3), 10);
    EXPECT_EQ(speed(9, 3), 10);
}

TEST(InforPlayerTest, LookupsGoByPositionOnly) {
    json table = SpeedTable();
    // Exchanges two whole elements, labels included. Position 2 then holds path "t3" and speed 100
    // * 1 + 3 = 103, which shows that the path label plays no part in the lookup.
    std::swap(table["car"]["carInfors"][2], table["car"]["carInfors"][3]);
    table["car"]["extra"] = "ignored";
    json levels = LevelList();
    // The first entry now calls itself level 40 but must still be found at index 0.
    levels["buttonLevel"][0]["level"] = 40;

    InforPlayer infor;
    ASSERT_TRUE(infor.LoadFromText(table.dump(), levels.dump())) << infor.Error();
    EXPECT_EQ(infor.CarPlayer()[2].speed, 103);
    EXPECT_EQ(infor.CarPlayer()[2].path, "t3");
    EXPECT_EQ(infor.Drilling()[13].speed, 913);
    EXPECT_EQ(infor.LevelPlayer()[0].level, 40);
    EXPECT_EQ(infor.LevelPlayer()[1].vehicle3, "Helicopter 2");
    EXPECT_TRUE(infor.Error().empty());
}

// Runs a table of spoiled inputs, each with one defect, and expects the load to fail with a
// message that leads to the exact element.
TEST(InforPlayerTest, BadContentStopsLoadingWithAMessageNamingFileAndElement) {
    struct Case {
        std::string name;
        // Edits the two texts in place. A row normally touches one of them and leaves the other
        // valid, so the error can only come from the spoiled one.
        std::function<void(std::string& player, std::string& levels)> spoil;
        std::string message;
    };
    // Turns an edit of a JSON value into an edit of the speed table's text by parsing, changing
    // and dumping it again. The inner lambda copies f because it runs long after this call has
    // returned.
    auto table = [](std::function<void(json&)> f) {
        return [f](std::string& player, std::string&) {
            json j = json::parse(player);
            f(j);
            player = j.dump();
        };
    };
    auto list = [](std::function<void(json&)> f) {
        return [f](std::string&, std::string& levels) {
            json j = json::parse(levels);
            f(j);
            levels = j.dump();
        };
    };
    // Replaces one field of level n, counted from 0. Captures by value, since the arguments are
    // gone by the time the row is run.
    auto level = [&](int n, const char* key, json value) {
        return list([=](json& j) { j["buttonLevel"][n][key] = value; });
    };
    // Broken syntax and 1e400 must be written as raw text, because a parsed JSON value could not
    // carry them. In the last row level 1 becomes Car 1, Car 1, Helicopter 2, which leaves one
    // distinct vehicle for the bots where two are needed.
    const std::vector<Case> cases = {
        {"unparsable table", [](std::string& p, std::string&) { p = "{\"human\": [1, 2"; },
         "Data/player.json: not valid JSON at line 1, column "},
        {"number too large for a double", [](std::string& p, std::string&) { p = "{\"human\": 1e400}"; },
         "Data/player.json: not valid JSON: number overflow parsing '1e400'"},
        {"table not an object", [](std::string& p, std::string&) { p = "[]"; },
         "Data/player.json: the top level: expected an object, found array"},
        {"missing vehicle", table([](json& j) { j.erase("Kayak"); }), "Data/player.json: \"Kayak\": missing"},
        {"missing array", table([](json& j) { j["car"] = json::object(); }),
         "Data/player.json: \"car\".\"carInfors\": missing"},
        {"array of the wrong type", table([](json& j) { j["Cano"]["CanoInfors"] = 5; }),
         "Data/player.json: \"Cano\".\"CanoInfors\": expected an array, found number"},
        {"too few elements", table([](json& j) { j["car"]["carInfors"].erase(13); }),
         "Data/player.json: \"car\".\"carInfors\"[13]: missing (13 elements, topographies 0..13 need 14)"},
        {"missing speed", table([](json& j) { j["Bicycle"]["BicycleInfors"][4].erase("speed"); }),
         "Data/player.json: \"Bicycle\".\"BicycleInfors\"[4].\"speed\": missing"},
        {"speed as text", table([](json& j) { j["human"]["humanInfors"][0]["speed"] = "20"; }),
         "Data/player.json: \"human\".\"humanInfors\"[0].\"speed\": expected a whole number, found string"},
        {"fractional speed", table([](json& j) { j["human"]["humanInfors"][1]["speed"] = 12.5; }),
         "\"human\".\"humanInfors\"[1].\"speed\": expected a whole number, found number"},
        {"negative speed", table([](json& j) { j["Kayak"]["KayakInfors"][12]["speed"] = -3; }),
         "\"Kayak\".\"KayakInfors\"[12].\"speed\": -3 is negative"},
        {"missing path label", table([](json& j) { j["Drilling"]["DrillingInfors"][2].erase("path"); }),
         "\"Drilling\".\"DrillingInfors\"[2].\"path\": missing"},
        {"unparsable levels", [](std::string&, std::string& l) { l = ""; },
         "Data/levels.json: not valid JSON"},
        {"missing level array", list([](json& j) { j.erase("buttonLevel"); }),
         "Data/levels.json: \"buttonLevel\": missing"},
        {"empty level array", list([](json& j) { j["buttonLevel"] = json::array(); }),
         "Data/levels.json: \"buttonLevel\": empty"},
        {"missing vehicle3", list([](json& j) { j["buttonLevel"][1].erase("vehicle3"); }),
         "Data/levels.json: \"buttonLevel\"[1].\"vehicle3\": missing"},
        {"label without id", level(1, "vehicle2", "Car"),
         "Data/levels.json: \"buttonLevel\"[1].\"vehicle2\": \"Car\" does not end in a vehicle id digit"},
        {"runner misspelled", level(0, "vehicle1", "Runner 0"),
         "\"buttonLevel\"[0].\"vehicle1\": \"Runner 0\" names vehicle 0, whose label must be \"Human 0\""},
        {"vehicle spelled two ways", level(1, "vehicle2", "Auto 1"),
         "\"buttonLevel\"[1].\"vehicle2\": \"Auto 1\" spells vehicle 1 differently from \"Car 1\" at "
         "\"buttonLevel\"[0].\"vehicle2\""},
        {"bots without a choice", level(1, "vehicle1", "Car 1"),
         "\"buttonLevel\"[1]: the bots need two different vehicles besides the helicopter (found 1)"},
    };
    for (const Case& c : cases) {
        // Both texts are built afresh for each row, so one row's damage cannot reach the next.
        std::string player = SpeedTable().dump();
        std::string levels = LevelList().dump();
        c.spoil(player, levels);
        InforPlayer infor;
        // Has to exist before the load, as the message is logged while loading.
        eng::LogCapture log;
        EXPECT_FALSE(infor.LoadFromText(player, levels)) << c.name;
        EXPECT_FALSE(infor.IsLoaded()) << c.name;
        // A substring search, so a row may leave out the file name or stop before a detail such as
        // the column number.
        EXPECT_NE(infor.Error().find(c.message), std::string::npos) << c.name << "\n  got: " << infor.Error();
        EXPECT_TRUE(log.Contains(infor.Error())) << c.name;
        // Holds for the rows that spoil only the level list too: a valid speed table is not kept
        // when the levels fail.
        EXPECT_TRUE(infor.HumanPlayer().empty() && infor.LevelPlayer().empty()) << c.name;
    }
}

TEST(InforPlayerTest, AFailedReloadClearsTheTables) {
    InforPlayer infor;
    // The first load must succeed, otherwise the empty tables below would prove nothing.
    ASSERT_TRUE(infor.LoadFromText(SpeedTable().dump(), LevelList().dump()));
    // Only the speed table is broken here, yet the level list is expected to be cleared with it.
    EXPECT_FALSE(infor.LoadFromText("{", LevelList().dump()));
    EXPECT_TRUE(infor.CarPlayer().empty());
    EXPECT_TRUE(infor.LevelPlayer().empty());
}

TEST(InforPlayerTest, MissingResourceFileIsNamed) {
    // A new empty directory as resource root makes the first file the loader asks for impossible
    // to read.
    std::string dir = testing_support::FreshTempDir("infor-missing");
    eng::Resources resources;
    resources.setRoot(dir);
    InforPlayer infor;
    EXPECT_FALSE(infor.LoadFromResources(resources));
    // rfind with position 0 tries the match at the very start only, so a result of 0 means the
    // message begins with this text.
    EXPECT_EQ(infor.Error().rfind("Data/player.json: cannot be read", 0), 0u) << infor.Error();
    std::filesystem::remove_all(dir);
}

}  // namespace
