#include "Engine/Storage/PlayerPrefs.h"
#include "GameSDK/SDK.Core/SDKSettings.h"
#include "support/EngineFixture.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace SDK::Core;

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

TEST_F(SettingsTest, RemoteOverridesParseOrKeepTheSetting) {
    struct Case {
        const char* followText; // nullptr: key absent
        const char* countdownText;
        bool follow;
        int countdown;
        bool warned;
    };
    const Case cases[] = {
        {nullptr, "45", true, 45, false},   {"False", " -12 ", false, -12, false},
        {" TRUE ", "+7", true, 7, false},   {"no", "1.5", true, 60, true},
        {"", "2147483648", true, 60, true}, {nullptr, nullptr, true, 60, false},
    };
    for (const auto& c : cases) {
        Engine::PlayerPrefs::DeleteAll();
        if (c.followText) Engine::PlayerPrefs::SetString("AppOpenFollow", c.followText);
        if (c.countdownText) Engine::PlayerPrefs::SetString("QuarnCountdown", c.countdownText);
        SDKSettings s;
        log.lines.clear();
        s.RemoteConfigsUpdate();
        SCOPED_TRACE(std::string(c.followText ? c.followText : "-") + " / " +
                     (c.countdownText ? c.countdownText : "-"));
        EXPECT_EQ(s.appOpenFollow, c.follow);
        EXPECT_EQ(s.quarnCountdown, c.countdown);
        EXPECT_EQ(log.ContainsWarning("RemoteConfigUpdate"), c.warned);
    }
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::SetString("QuarnCountdown", "45");
    Engine::PlayerPrefs::SetString("AppOpenFollow", "False");
    SDKSettings s;
    log.lines.clear();
    s.RemoteConfigsUpdate();
    EXPECT_TRUE(log.Contains("SDKDebug: RemoteConfigUpdate QuarnCountdown:45", Engine::LogType::Log));
    EXPECT_TRUE(log.Contains("SDKDebug: RemoteConfigUpdate AppOpenFollow:False", Engine::LogType::Log));
}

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
    EXPECT_EQ(s->AdSdk(), "QUARN");
    EXPECT_EQ(s->AdmobBannerId(), SDKSettings::admobTestBannerId);
    EXPECT_EQ(s->retryDelay, 3); // a bad value keeps the default, with a warning naming the field
    EXPECT_TRUE(log.ContainsWarning("test.json: field retryDelay"));
    EXPECT_EQ(s->bannerViewPosition, AdPosition::Top);
    EXPECT_TRUE(log.ContainsWarning("test.json: appTrackEvents[3]"));
    const auto& table = s->AppTrackEvents();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at(AppTrackEventName::Login).eventRule, AppTrackEventRule::FirstOnce); // first row wins
    EXPECT_EQ(table.at(AppTrackEventName::Level_up).eventRule, AppTrackEventRule::EveryDay);
    s->admobTest = false;
    EXPECT_EQ(s->AdmobBannerId(), "mine");
    EXPECT_TRUE(SDKSettings::FromJson(nlohmann::json::object(), "empty")->AppTrackEvents().empty());

    // The shipped asset loads and is cached.
    SDKSettings::SetInstance(nullptr);
    auto* shipped = SDKSettings::Instance();
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped, SDKSettings::Instance());
    EXPECT_EQ(shipped->AppTrackEvents().count(AppTrackEventName::Daily_reach_10min), 1u);
    SDKSettings::SetInstance(nullptr);
}
