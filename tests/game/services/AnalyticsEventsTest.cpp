/*
 * Checks which event names and parameters AnalyticsEvents produces, without any analytics service
 * behind it. The fixture installs a sink that records each event, a test then calls the static
 * reporting functions or Pref, and the recorded names are compared as a whole list, so an extra,
 * missing or reordered event fails too. The sink is shared static state, which is why the fixture
 * sets its own for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/core/Const.h"
#include "game/core/Pref.h"
#include "game/services/AnalyticsEvents.h"
#include "tests/game/core/PrefSandbox.h"

using sb::AnalyticsEvents;
using sb::Const;
using sb::Pref;

namespace {

class AnalyticsEventsTest : public ::testing::Test {
protected:
    AnalyticsEventsTest() {
        AnalyticsEvents::SetSink([this](const std::string& name, const AnalyticsEvents::Params& params) {
            names.push_back(name);
            // Overwritten by each event, so it describes only the latest one; names keeps the full
            // history.
            lastParams = params;
        });
    }
    PrefSandbox sandbox;
    std::vector<std::string> names;
    AnalyticsEvents::Params lastParams;
};

TEST_F(AnalyticsEventsTest, EventsGoToTheLogAndTheSink) {
    eng::LogCapture log;
    AnalyticsEvents::LogLevelEvent(Const::WIN_LEVEL_ + std::to_string(3));
    AnalyticsEvents::LogLevelEvent(Const::BUILD_FACTORY + std::to_string(0));
    AnalyticsEvents::InterAdShow();
    EXPECT_EQ(names, (std::vector<std::string>{"WIN_LEVEL_3", "BUILD_FACTORY_0", "INTER_AD_SHOW"}));
    EXPECT_TRUE(log.Contains("analytics: WIN_LEVEL_3"));
    EXPECT_TRUE(lastParams.empty());

    // An empty sink replaces the recorder: names stays at its three entries while the log still
    // gains the new event.
    AnalyticsEvents::SetSink({});
    AnalyticsEvents::SetplayLv(12);
    EXPECT_EQ(names.size(), 3u) << "no sink, log only";
    EXPECT_TRUE(log.Contains("analytics: PLAY_LEVEL_12"));
}

TEST_F(AnalyticsEventsTest, UpgradeNamesCarryTheVehicleTag) {
    const std::vector<std::string> expected = {
        "UPDGRADE_VEHICLE__HUMAN_1",    "UPDGRADE_VEHICLE__CAR_1",  "UPDGRADE_VEHICLE__HELICOPTER_1",
        "UPDGRADE_VEHICLE__PARADING_1", "UPDGRADE_VEHICLE__CANO_1", "UPDGRADE_VEHICLE__ARMORCAR_1",
        "UPDGRADE_VEHICLE__BIKE_1",     "UPDGRADE_VEHICLE__SNOW_1", "UPDGRADE_VEHICLE__KAYA_1",
        "UPDGRADE_VEHICLE__DRILLING_1"};
    for (int id = 0; id < 10; ++id) AnalyticsEvents::UpdateVehicle(id, 1);
    // Ids just outside 0 to 9 must report nothing, since expected holds only the ten names from
    // the loop above.
    AnalyticsEvents::UpdateVehicle(-1, 1);
    AnalyticsEvents::UpdateVehicle(10, 1);
    EXPECT_EQ(names, expected);
}

TEST_F(AnalyticsEventsTest, BuyingAnUpgradeReportsTheNewLevel) {
    // Vehicle index 1 is stored under "Veh2". With 2 stored, the purchase has to report level 3,
    // the value after the increase.
    Pref::Store().SetInt("Veh2", 2);
    Pref::SetVehUpdate(1);
    EXPECT_EQ(names, (std::vector<std::string>{"UPDGRADE_VEHICLE__CAR_3"}));
}

TEST_F(AnalyticsEventsTest, StartOfALevelIsReportedOncePerInstall) {
    for (int i = 0; i < 3; ++i) {
        AnalyticsEvents::SetStartLv(5);
        AnalyticsEvents::SetplayLv(5);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"START_LEVEL_5", "PLAY_LEVEL_5", "PLAY_LEVEL_5", "PLAY_LEVEL_5"}));
    EXPECT_EQ(Pref::GetStartLv(5), 1);

    // The flag outlives the app run; another level still gets its first report.
    Pref::Open(sandbox.dataDir);
    names.clear();
    AnalyticsEvents::SetStartLv(5);
    AnalyticsEvents::SetStartLv(6);
    EXPECT_EQ(names, (std::vector<std::string>{"START_LEVEL_6"}));
}

TEST_F(AnalyticsEventsTest, AdImpressionCarriesItsSixParametersInOrder) {
    eng::LogCapture log;
    AnalyticsEvents::AdImpression("house", "local", "interstitial_main", "inter_1", 0.0125);
    ASSERT_EQ(names, (std::vector<std::string>{"ad_impression"}));
    // The call passes five values; the currency entry is added by AdImpression itself. The price
    // stays a number, unlike the text entries.
    const AnalyticsEvents::Params expected = {
        {"ad_platform", "house"}, {"ad_source", "local"}, {"ad_unit_name", "interstitial_main"},
        {"ad_format", "inter_1"}, {"currency", "USD"},    {"value", 0.0125}};
    EXPECT_EQ(lastParams, expected);
    EXPECT_TRUE(log.Contains("analytics: ad_impression ad_platform=house"));
}

}  // namespace
