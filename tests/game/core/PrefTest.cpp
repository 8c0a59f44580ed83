/*
 * Pins down the saved settings: their defaults, the exact keys they are stored under, the rules
 * for race places, coins and vehicle upgrades, and what survives closing and reopening the store.
 * Pref is static state shared by the whole process, so most tests run inside a PrefSandbox that
 * opens it on a fresh folder and closes it afterwards. The last test covers the random helpers,
 * which draw from a source that is likewise set globally.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/store/SettingsStore.h"
#include "game/core/Const.h"
#include "game/core/PathSave.h"
#include "game/core/Pref.h"
#include "tests/game/core/PrefSandbox.h"

using sb::Const;
using sb::Pref;

namespace {

// gtest builds a new fixture object for each test, so every test starts with an empty store and
// nothing written by one reaches the next.
class PrefTest : public ::testing::Test {
protected:
    PrefSandbox sandbox;
};

TEST_F(PrefTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(Pref::GetLevel(), 1);
    EXPECT_EQ(Pref::GetCurrentLevel(), 1);
    EXPECT_EQ(Pref::GetVehiclePref(), "Human 0");
    EXPECT_EQ(Pref::GetMussic(), 1);
    EXPECT_EQ(Pref::GetSfx(), 1);
    EXPECT_EQ(Pref::GetCoin(), 0);
    for (int id = 0; id < 10; ++id) EXPECT_EQ(Pref::GetVehUpdate(id), 0) << id;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Pref::GetWin(i), 0) << i;
    EXPECT_EQ(Pref::GetCountWin(), 0);
    EXPECT_EQ(Pref::GetNewVehicle(), 0);
    EXPECT_EQ(Pref::GetTopographicPref(), 0);
    EXPECT_EQ(Pref::GetMoneyMapStart(), 0);
    EXPECT_EQ(Pref::GetIdFactoryBuildGame(), 0);
    EXPECT_EQ(Pref::GetStartLv(1), 0);
}

// The saved-progress format: each setter writes exactly its key, readable by that name in the store.
TEST_F(PrefTest, SettersWriteTheirKeys) {
    // The setter is kept as a callable, so one loop can run setters of different shapes and then
    // look at the raw store.
    struct Case {
        std::function<void()> set;
        std::string key;
        int value;
    };
    // Vehicle ids count from 0 but their keys from 1, so id 0 is stored as Veh1 and id 9 as Veh10.
    // SetWin takes the place first and the racer second: SetWin(3, 2) stores place 3 under
    // Bot2Win. Changing a key here means that progress saved under the old one is no longer found.
    const std::vector<Case> cases = {
        {[] { Pref::SetLevel(5); }, "Level", 5},
        {[] { Pref::SetCurrentLevel(6); }, "CurrentLv", 6},
        {[] { Pref::SetNewVehicle(3); }, "NewVehicle", 3},
        {[] { Pref::SetOldVehicle(4); }, "OldVehicle", 4},
        {[] { Pref::SetTopographicPref(11); }, "Topographic", 11},
        {[] { Pref::SetOldTopographicPref(12); }, "OldTopographic", 12},
        {[] { Pref::SetCountWin(2); }, "CountWin", 2},
        {[] { Pref::SetWin(1, 0); }, "PlayerWin", 1},
        {[] { Pref::SetWin(2, 1); }, "Bot1Win", 2},
        {[] { Pref::SetWin(3, 2); }, "Bot2Win", 3},
        {[] { Pref::SetWin(4, 3); }, "Bot3Win", 4},
        {[] { Pref::SetCoin(70); }, "Coin", 70},
        {[] { Pref::Fn_SetMussic(0); }, "SetMussic", 0},
        {[] { Pref::Fn_SetSfx(0); }, "SetSfx", 0},
        {[] { Pref::SetVehUpdate(0); }, "Veh1", 1},
        {[] { Pref::SetVehUpdate(9); }, "Veh10", 1},
        {[] { Pref::SetIdMapGame(2); }, "IdMap", 2},
        {[] { Pref::SetIdFactoryGame(7); }, "IdFactory", 7},
        {[] { Pref::SetIdFactoryBuildGame(8); }, "IdFactoryBuild", 8},
        {[] { Pref::SetMoneyPlayer(300); }, "MoneyPlayer", 300},
        {[] { Pref::SetMoneyMapStart(400); }, "MoneyMap", 400},
        {[] { Pref::SetMoneyFactory(500); }, "MoneyFactory", 500},
        {[] { Pref::SetStartLv(12); }, "START_LEVEL_12", 1},
    };
    for (const Case& c : cases) {
        c.set();
        // The fallback is a value no case writes. With 0 as fallback, a misspelt SetMussic or
        // SetSfx key would still pass, as 0 is what those two cases expect.
        EXPECT_EQ(Pref::Store().GetInt(c.key, -99), c.value) << c.key;
    }
    Pref::SetVehiclePref("Cano 4");
    EXPECT_EQ(Pref::Store().GetString("CurrentVehicle", ""), "Cano 4");
    // Only the upgrade of the named vehicle moved.
    EXPECT_EQ(Pref::GetVehUpdate(1), 0);
    // Ids 1 and 8 sit next to the two ids raised above, where a wrong offset between id and key
    // would show.
    EXPECT_EQ(Pref::GetVehUpdate(8), 0);
}

TEST_F(PrefTest, PlacesOnlyForRacerIndexesZeroToThree) {
    Pref::SetWin(2, 7);
    Pref::SetWin(2, -1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Pref::GetWin(i), 0) << i;
    // Planted directly in the store under the name the bot pattern would give racer 4, so a getter
    // that built the key without checking the index would return 3.
    Pref::Store().SetInt("Bot4Win", 3);
    EXPECT_EQ(Pref::GetWin(-1), 0);
    EXPECT_EQ(Pref::GetWin(4), 0);
}

TEST_F(PrefTest, FinishersTakePlacesOneToFourAndANewRaceClearsThem) {
    // Arrival order: bot 2, the player, bot 3, bot 1.
    for (int racer : {2, 0, 3, 1}) {
        // Without an argument the count goes up by one, so it has to run before the place is read:
        // bot 2 arrives first and gets place 1, the player gets 2.
        Pref::SetCountWin();
        Pref::SetWin(Pref::GetCountWin(), racer);
    }
    EXPECT_EQ(Pref::GetWin(2), 1);
    EXPECT_EQ(Pref::GetWin(0), 2);
    EXPECT_EQ(Pref::GetWin(3), 3);
    EXPECT_EQ(Pref::GetWin(1), 4);

    Pref::Reset();
    EXPECT_EQ(Pref::GetCountWin(), 4) << "Reset leaves the count alone";
    // Reset does not touch the count, so without this line the next finisher would be given place
    // 5.
    Pref::SetCountWin(0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Pref::GetWin(i), 0) << i;
    EXPECT_EQ(Pref::GetCountWin(), 0);
}

TEST_F(PrefTest, CoinsAndMoneyAccumulate) {
    // The form with two arguments adds and the form with one overwrites: 50 + 50 - 130 gives -30,
    // then 5 replaces it.
    Pref::SetCoin(50, 9);
    Pref::SetCoin(50, 0);
    EXPECT_EQ(Pref::GetCoin(), 100) << "the second argument plays no part";
    Pref::SetCoin(-130, 1);
    EXPECT_EQ(Pref::GetCoin(), -30) << "a purchase is not clamped";
    Pref::SetCoin(5);
    EXPECT_EQ(Pref::GetCoin(), 5);

    // This also adds, but to the money lying on the map; the coins stay at 5.
    Pref::SetDolad(600);
    Pref::SetDolad(600);
    EXPECT_EQ(Pref::GetMoneyMapStart(), 1200);
    EXPECT_EQ(Pref::GetCoin(), 5);
}

TEST_F(PrefTest, VehicleUpgradeOutsideTheTenIdsIsIgnored) {
    eng::LogCapture log;
    Pref::SetVehUpdate(10);
    Pref::SetVehUpdate(-1);
    EXPECT_EQ(Pref::GetVehUpdate(10), 0);
    EXPECT_TRUE(log.Contains("vehicle id 10 is not 0..9"));
    for (int id = 0; id < 10; ++id) EXPECT_EQ(Pref::GetVehUpdate(id), 0) << id;
}

TEST_F(PrefTest, StartGameResetsTheRacingState) {
    Pref::SetTopographicPref(7);
    Pref::SetVehicel(4, 2, "Helicopter 2");
    Pref::Fn_SetSfx(0);

    // The topography in use, 7, has to move to the old slot before it is set to 0, or the old
    // value would be lost.
    EXPECT_EQ(Pref::StartGame(), 0) << "returns the sound-effects switch";
    EXPECT_EQ(Pref::GetOldTopographicPref(), 7);
    EXPECT_EQ(Pref::GetTopographicPref(), 0);
    EXPECT_EQ(Pref::GetVehiclePref(), "Human 0");
    EXPECT_EQ(Pref::GetNewVehicle(), 0);
    EXPECT_EQ(Pref::GetOldVehicle(), 4) << "the old vehicle is not touched";

    // The same shift again: the current 0 becomes the old topography and 9 the current one.
    EXPECT_EQ(Pref::SetWayPointParading(9), 9);
    EXPECT_EQ(Pref::GetOldTopographicPref(), 0);
    EXPECT_EQ(Pref::GetTopographicPref(), 9);
}

TEST(PrefStoreTest, ValuesPersistAcrossReopen) {
    std::string dir;
    {
        // The sandbox lives in an inner block and its destructor closes the store reopened below,
        // then removes the folder.
        PrefSandbox sandbox;
        dir = sandbox.dataDir;
        Pref::SetLevel(9);
        Pref::SetCoin(250, 0);
        Pref::SetVehiclePref("Bike 6");
        Pref::SetVehUpdate(3);
        // Closing by hand and reopening the same folder stands for an app restart, so the values
        // read afterwards can only come from the file.
        Pref::Close();
        EXPECT_EQ(Pref::GetLevel(), 1) << "closed: back to defaults in memory";

        Pref::Open(dir);
        EXPECT_TRUE(Pref::IsOpen());
        EXPECT_EQ(Pref::GetLevel(), 9);
        EXPECT_EQ(Pref::GetCoin(), 250);
        EXPECT_EQ(Pref::GetVehiclePref(), "Bike 6");
        EXPECT_EQ(Pref::GetVehUpdate(3), 1);
        EXPECT_EQ(Pref::Store().Path(), dir + "/settings.db");
        EXPECT_EQ(sb::PathSave::PathTest(), dir + "/pathTest.fun");
    }
}

TEST(PrefStoreTest, BeforeOpenValuesLiveInMemoryAndTheUseIsLoggedOnce) {
    // An earlier test may have left Pref open, as its state is static.
    Pref::Close();
    eng::LogCapture log;
    EXPECT_EQ(Pref::GetLevel(), 1);
    Pref::SetCoin(40);
    EXPECT_EQ(Pref::GetCoin(), 40);
    int warnings = 0;
    for (const std::string& line : log.Lines())
        if (line.find("before Pref::Open") != std::string::npos) ++warnings;
    // Three calls ran while the store was closed, yet one warning is logged.
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(Pref::IsOpen());

    // Opening drops the in-memory values for the real store's.
    PrefSandbox sandbox;
    EXPECT_EQ(Pref::GetCoin(), 0);
}

TEST(ConstRandomTest, HelpersDrawFromTheGivenSourceWithTheirRanges) {
    eng::Random source(7);
    // Same seed, same sequence: the helpers match the twin only if each call makes one draw from
    // the given source, in this order.
    eng::Random twin(7);
    Const::SetRandom(&source);
    EXPECT_EQ(Const::RandomInt2(0, 1000), twin.RangeInt(0, 1000));
    EXPECT_FLOAT_EQ(Const::RandomInt(3.0f, 5.0f), twin.Range(3.0f, 5.0f));

    std::set<int> seen;
    // The integer range leaves out its upper end while the float range may reach it. With the
    // fixed seed the 200 draws are repeatable, and they are plenty to hit 0, 1 and 2.
    for (int i = 0; i < 200; ++i) {
        int k = Pref::GetRandom(0, 3);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 3) << "upper end excluded";
        seen.insert(k);
        float f = Const::RandomInt(0.3f, 0.6f);
        ASSERT_GE(f, 0.3f);
        ASSERT_LE(f, 0.6f);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(Const::RandomInt2(4, 4), 4);
    EXPECT_FLOAT_EQ(Const::RandomInt(2.0f, 2.0f), 2.0f);
    // The source is a local variable, so the global pointer to it must be cleared before the test
    // returns.
    Const::SetRandom(nullptr);
}

}  // namespace
