/*
 * Checks how SDK settings get their values: from JSON text, from the shipped asset, and from
 * remote overrides kept in the preferences. The override case writes preference strings, runs the
 * update on a new settings object and compares fields and log output. The JSON cases build objects
 * directly and read them through fields and getters. Preferences and the cached settings instance
 * are global, so the cases clear what they touch.
 */
#include "Engine/Storage/PlayerPrefs.h"
#include "GameSDK/SDK.Core/SDKSettings.h"
#include "support/EngineFixture.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace SDK::Core;

// Preferences outlive a single case, so they are emptied before and after: a leftover
// QuarnCountdown would otherwise act as an override in the next one.
class SettingsTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        Engine::PlayerPrefs::DeleteAll();
        EngineFixture::TearDown();
    }
};

// Each row holds the two stored texts and the fields expected after the update. A text that parses
// replaces the field; one that does not leaves the default, true or 60, and logs a warning.
TEST_F(SettingsTest, RemoteOverridesParseOrKeepTheSetting) {
    struct Case {
        const char* followText; // nullptr: key absent
        const char* countdownText;
        bool follow;
        int countdown;
        bool warned;
    };
    // Surrounding blanks, letter case and a leading sign are accepted: " TRUE " gives true, " -12
    // " gives -12 and "+7" gives 7. "1.5" is not a whole number and 2147483648 is one above the
    // largest 32-bit int, so both leave 60. An absent key leaves the default without a warning.
    const Case cases[] = {
        {nullptr, "45", true, 45, false},   {"False", " -12 ", false, -12, false},
        {" TRUE ", "+7", true, 7, false},   {"no", "1.5", true, 60, true},
        {"", "2147483648", true, 60, true}, {nullptr, nullptr, true, 60, false},
    };
    for (const auto& c : cases) {
        // Without this, a row with an absent key would still see the text stored by the row before
        // it.
        Engine::PlayerPrefs::DeleteAll();
        if (c.followText) Engine::PlayerPrefs::SetString("AppOpenFollow", c.followText);
        if (c.countdownText) Engine::PlayerPrefs::SetString("QuarnCountdown", c.countdownText);
        // A new object starts from the defaults, so a value kept after a bad text is the default
        // and not the result of an earlier row.
        SDKSettings s;
        // The log is shared by all rows; clearing it ties the warning check to this update alone.
        // The one flag covers both keys.
        log.lines.clear();
        s.RemoteConfigsUpdate();
        SCOPED_TRACE(std::string(c.followText ? c.followText : "-") + " / " +
                     (c.countdownText ? c.countdownText : "-"));
        EXPECT_EQ(s.appOpenFollow, c.follow);
        EXPECT_EQ(s.quarnCountdown, c.countdown);
        EXPECT_EQ(log.ContainsWarning("RemoteConfigUpdate"), c.warned);
    }
    // Successful overrides are logged too, as plain log entries with the key and its value, here
    // 45 and False.
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::SetString("QuarnCountdown", "45");
    Engine::PlayerPrefs::SetString("AppOpenFollow", "False");
    SDKSettings s;
    log.lines.clear();
    s.RemoteConfigsUpdate();
    EXPECT_TRUE(log.Contains("SDKDebug: RemoteConfigUpdate QuarnCountdown:45", Engine::LogType::Log));
    EXPECT_TRUE(log.Contains("SDKDebug: RemoteConfigUpdate AppOpenFollow:False", Engine::LogType::Log));
}

// Mixes good and bad entries in one document to show that a bad one costs only itself: the rest of
// the asset still loads, and each warning names the source and the field or row.
TEST_F(SettingsTest, AssetFieldsNamesAndTrackTable) {
    auto s = SDKSettings::FromJson(nlohmann::json::parse(R"({
        "adSdk": 3, "admobTest": true, "admobBannerId": "mine", "retryDelay": "soon",
        "bannerViewPosition": "Top",
        "appTrackEvents": [
            {"eventName": "Login", "eventRule": "FirstOnce"},
            {"eventName": "Login", "eventRule": "EveryTime"},
            {"eventName": "Level_up", "eventRule": 4},
            "junk"
        ]})"),
                                   "test.json");
    // The number 3 in the asset is read back as a name.
    EXPECT_EQ(s->AdSdk(), "QUARN");
    // While admobTest is on, the getter returns the built-in test id even though the asset
    // supplies "mine"; switching the flag off further down brings "mine" back without a reload.
    EXPECT_EQ(s->AdmobBannerId(), SDKSettings::admobTestBannerId);
    EXPECT_EQ(s->retryDelay, 3); // a bad value keeps the default, with a warning naming the field
    EXPECT_TRUE(log.ContainsWarning("test.json: field retryDelay"));
    // Enum fields accept the name as text here; the test of all getters below passes 0 for the
    // same position.
    EXPECT_EQ(s->bannerViewPosition, AdPosition::Top);
    // Rows are numbered from zero, so the text "junk" in fourth place is reported as row 3.
    EXPECT_TRUE(log.ContainsWarning("test.json: appTrackEvents[3]"));
    const auto& table = s->AppTrackEvents();
    // Four rows leave two entries: the second Login is a duplicate key and the last row is not an
    // object. The ASSERT stops the case here if the count is off.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at(AppTrackEventName::Login).eventRule, AppTrackEventRule::FirstOnce); // first row wins
    // A rule may be a number as well as a name: 4 reads as EveryDay.
    EXPECT_EQ(table.at(AppTrackEventName::Level_up).eventRule, AppTrackEventRule::EveryDay);
    s->admobTest = false;
    EXPECT_EQ(s->AdmobBannerId(), "mine");
    // An object without appTrackEvents gives an empty table.
    EXPECT_TRUE(SDKSettings::FromJson(nlohmann::json::object(), "empty")->AppTrackEvents().empty());

    // The shipped asset loads and is cached.
    SDKSettings::SetInstance(nullptr);
    // With no instance set, the first call loads the asset and the second must return the same
    // pointer.
    auto* shipped = SDKSettings::Instance();
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped, SDKSettings::Instance());
    EXPECT_EQ(shipped->AppTrackEvents().count(AppTrackEventName::Daily_reach_10min), 1u);
    // Drops the loaded asset so that later cases do not inherit it; shipped must not be used past
    // this point.
    SDKSettings::SetInstance(nullptr);
}

// Text and number fields get values that differ from one another, so a getter wired to the wrong
// field returns a visibly wrong value. When a setting is added, its key belongs in this document
// and its getter in the checks below.
TEST_F(SettingsTest, EveryFieldHasItsReadOnlyView) {
    auto s = SDKSettings::FromJson(nlohmann::json::parse(R"({
        "launcher": true, "admobTest": true, "admobAppId": "a1", "overseasDebugLog": true,
        "overseasAppId": "o1", "overseasBannerId": "o2", "overseasRewardedId": "o3",
        "overseasAppOpenId": "o4", "overseasInterstitialId": "o5", "overseasAdmobAppId": "o6",
        "quarnAppId": "q1", "quarnAdsId": "q2", "quarnCountdown": 11, "quarnMinReward": 12,
        "quarnAddReward": 13, "quarnMaxReward": 14, "gameAnalyticsGameKey": "g1",
        "gameAnalyticsGameSecret": "g2", "adjustAppToken": "j1", "adjustEnvironment": 1,
        "adjustLogLevel": 4, "adjustDefaultTracker": "j2", "adjustDefaultTrackerEnable": true,
        "facebookAppName": "f1", "facebookAppId": "f2", "facebookClientToken": "f3",
        "appOpenBefore": false, "appOpenLaunch": false, "appOpenLaunchCountdown": 15,
        "appOpenResume": false, "appOpenFollow": false, "bannerViewVisible": false,
        "bannerRefreshCountdown": 16, "bannerViewPosition": 0, "interstitialLoopCountdown": 17,
        "retryDelay": 18})"),
                                   "all.json");
    EXPECT_TRUE(s->Launcher());
    EXPECT_TRUE(s->AdmobTest());
    EXPECT_TRUE(s->OverseasDebugLog());
    EXPECT_TRUE(s->AdjustDefaultTrackerEnable());
    // admobTest is on in this document, yet AdmobAppId still returns "a1": the test flag replaces
    // the banner id, not the app id.
    const std::pair<std::string, std::string> texts[] = {{s->AdmobAppId(), "a1"},
                                                         {s->OverseasAppId(), "o1"},
                                                         {s->OverseasBannerId(), "o2"},
                                                         {s->OverseasRewardedId(), "o3"},
                                                         {s->OverseasAppOpenId(), "o4"},
                                                         {s->OverseasInterstitialId(), "o5"},
                                                         {s->OverseasAdmobAppId(), "o6"},
                                                         {s->QuarnAppId(), "q1"},
                                                         {s->QuarnAdsId(), "q2"},
                                                         {s->GameAnalyticsGameKey(), "g1"},
                                                         {s->GameAnalyticsGameSecret(), "g2"},
                                                         {s->AdjustAppToken(), "j1"},
                                                         {s->AdjustDefaultTracker(), "j2"},
                                                         {s->FacebookAppName(), "f1"},
                                                         {s->FacebookAppId(), "f2"},
                                                         {s->FacebookClientToken(), "f3"}};
    for (auto& [got, want] : texts)
        EXPECT_EQ(got, want);
    const std::pair<int, int> numbers[] = {{s->QuarnCountdown(), 11},
                                           {s->QuarnMinReward(), 12},
                                           {s->QuarnAddReward(), 13},
                                           {s->QuarnMaxReward(), 14},
                                           {s->AppOpenLaunchCountdown(), 15},
                                           {s->BannerRefreshCountdown(), 16},
                                           {s->InterstitialLoopCountdown(), 17},
                                           {s->RetryDelay(), 18}};
    for (auto& [got, want] : numbers)
        EXPECT_EQ(got, want);
    // The three enums arrive as numbers here: environment 1 is Production, log level 4 is Error
    // and banner position 0 is Top.
    EXPECT_EQ(s->AdjustEnvironment(), AdjustEnvironment::Production);
    EXPECT_EQ(s->AdAdjustLogLevel(), AdjustLogLevel::Error);
    // One getter returning true is enough to fail this; the message does not tell which one it
    // was.
    EXPECT_FALSE(s->AppOpenBefore() || s->AppOpenLaunch() || s->AppOpenResume() || s->AppOpenFollow() ||
                 s->BannerViewVisible());
    EXPECT_EQ(s->BannerViewPosition(), AdPosition::Top);
    EXPECT_FALSE(log.ContainsWarning("all.json")); // every field above is read
}
