/*
 * Tests the daily play timer, the rules that decide how often an app event is tracked, and the
 * report sent at start-up. Two kinds of time are kept apart: Play advances the engine's frames,
 * while the calendar date comes from the fixture's own clock and moves only when a test assigns
 * it. Tracked events are counted from log lines, and the dates and timer values behind them are
 * read from the preferences. Destroying the timer object and creating it again stands for a new
 * launch, with the preferences carrying the state across.
 */
#include "Bridge/Java/Android.h"
#include "Bridge/Services/Tarv/TarvStandIn.h"
#include "GameSDK/SDK.Core/Track/AppDailyReach.h"
#include "SDKFixture.h"
#include "Scripts/TarvGAManager.h"
#include <gtest/gtest.h>

using namespace SDK::Core;

class DailyReach : public TestSupport::SDKFixture {
protected:
    void SetUp() override {
        SDKFixture::SetUp();
        // The clock reads the member at each call, so assigning to it changes the SDK's date at
        // once.
        SDKClock::SetSource([this] { return now; });
        auto row = [](AppTrackEventName n, AppTrackEventRule r) {
            AppTrackEvent e;
            e.eventName = n;
            e.eventRule = r;
            return e;
        };
        // Register has no row here, which the test of the rules relies on. The two reach events
        // are once-a-day events, so their stored dates decide whether they may be tracked again.
        Settings().appTrackEvents = {row(AppTrackEventName::Daily_reach_10min, AppTrackEventRule::EveryDay),
                                     row(AppTrackEventName::Daily_reach_15min, AppTrackEventRule::EveryDay),
                                     row(AppTrackEventName::Login, AppTrackEventRule::FirstOnce),
                                     row(AppTrackEventName::Ad_show, AppTrackEventRule::EveryTime),
                                     row(AppTrackEventName::Level_up, AppTrackEventRule::EveryDay)};
    }
    // Real seconds of running frames, in quarter-second frames.
    void Play(double seconds) { Step(static_cast<int>(seconds * 4), 0.25); }
    // Counts matching log lines since the log was last cleared, so the numbers in a test add up
    // over its launches and days.
    std::size_t Tracked(const char* name) {
        return LogCount(std::string("AppTrackEventClient TrackEvent ") + name + " 2");
    }
    LocalDateTime now{2026, 3, 14, 23, 50, 0};
};

TEST_F(DailyReach, ThresholdsTrackOnceADayAcrossLaunchesAndDates) {
    auto* reach = AppDailyReach::Create();
    ASSERT_EQ(reach, AppDailyReach::Create()); // one instance
    EXPECT_EQ(Engine::PlayerPrefs::GetString(AppDailyReach::daterKey), "20260314");
    Engine::Time::SetTimeScale(0); // a paused level does not stop the daily timer
    // One second short of the 600 that ten minutes need; the next two seconds cross it.
    Play(599);
    EXPECT_EQ(Tracked("Daily_reach_10min"), 0u);
    Play(2);
    EXPECT_EQ(Tracked("Daily_reach_10min"), 1u);
    // A once-a-day event stores its date with the time set to midnight, although the clock says
    // 23:50.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Daily_reach_10min"), "2026-03-14 00:00:00");
    // 599 + 2 + 300 gives 901 seconds, just past the 900 of the last threshold.
    Play(300);
    EXPECT_EQ(Tracked("Daily_reach_15min"), 1u);
    float stopped = reach->timer;
    Play(60);
    EXPECT_EQ(reach->timer, stopped); // every threshold reached: counting stops
    Engine::Time::SetTimeScale(1);

    // A later launch on the same day with 700 s stored: only the 15-minute threshold is pending.
    Engine::Object::DestroyImmediate(reach->gameObject());
    Engine::PlayerPrefs::SetFloat(AppDailyReach::timerKey, 700);
    // Without its stored date the 15-minute event counts as not yet tracked today, so it can fire
    // a second time below.
    Engine::PlayerPrefs::DeleteKey("Daily_reach_15min");
    reach = AppDailyReach::Create();
    ASSERT_TRUE(reach->seconds.has_value());
    // 700 stored seconds are already past 600, so only 900 is left to wait for; 201 more seconds
    // reach 901.
    EXPECT_EQ(*reach->seconds, std::vector<int>{900});
    Play(201);
    EXPECT_EQ(Tracked("Daily_reach_10min"), 1u);
    EXPECT_EQ(Tracked("Daily_reach_15min"), 2u);

    // Past midnight the running object keeps its day; the next launch starts a new one.
    now = {2026, 3, 15, 0, 5, 0};
    Engine::Object::DestroyImmediate(reach->gameObject());
    // The thresholds are given in minutes. The stored date is from the day before, so the timer
    // starts at 0 instead of going on from the stored value.
    reach = AppDailyReach::Create({5, 10});
    EXPECT_EQ(reach->timer, 0.0f);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(AppDailyReach::daterKey), "20260315");
    EXPECT_EQ(Engine::PlayerPrefs::GetFloat(AppDailyReach::timerKey),
              0.0f); // not yesterday's under today's date
    Play(301);       // the 5-minute threshold is saved but tracks nothing
    // The tolerance rules out 301: the value was saved when the threshold was crossed, not at the
    // end of the play.
    EXPECT_NEAR(Engine::PlayerPrefs::GetFloat(AppDailyReach::timerKey), 300.0f, 0.5f);
    Play(300);
    EXPECT_EQ(Tracked("Daily_reach_10min"), 2u);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Daily_reach_10min"), "2026-03-15 00:00:00");

    // The timer is saved when the app pauses or loses focus.
    Engine::PlayerPrefs::SetFloat(AppDailyReach::timerKey, 0);
    app->NotifyFocus(false);
    EXPECT_GE(Engine::PlayerPrefs::GetFloat(AppDailyReach::timerKey), 600.0f);
    EXPECT_TRUE(log.Contains("AppDailyReach OnApplicationFocus TimerSaved", Engine::LogType::Log));

    // The save at quit reaches the file, although the store's own quit save has already run.
    reach->timer = 777;
    app->NotifyQuit();
    EXPECT_TRUE(log.Contains("AppDailyReach OnApplicationQuit TimerSaved", Engine::LogType::Log));
    // Reads the file itself, because the preferences in memory would show 777 even if nothing had
    // been written.
    std::ifstream file(dataDir / "prefs.json");
    auto onDisk = nlohmann::json::parse(file);
    EXPECT_EQ(onDisk["values"][AppDailyReach::timerKey]["value"], 777.0f);
}

TEST_F(DailyReach, APausedAppStopsTheDailyTimer) {
    auto* reach = AppDailyReach::Create();
    Play(10);
    float before = reach->timer;
    EXPECT_NEAR(before, 10.0f, 0.01f);
    app->NotifyPause(true); // minimised: frames may still step on desktop
    EXPECT_TRUE(log.Contains("AppDailyReach OnApplicationPause TimerSaved", Engine::LogType::Log));
    Play(100);
    // The timer keeps its value through the pause and goes on from there, so the 100 seconds are
    // not made up later.
    EXPECT_EQ(reach->timer, before);
    app->NotifyPause(false);
    Play(5);
    EXPECT_NEAR(reach->timer, before + 5.0f, 0.01f);
}

TEST_F(DailyReach, TrackEventRules) {
    for (int i = 0; i < 2; ++i) {
        AppTrackEventUtils::TrackEvent(AppTrackEventName::Login);
        AppTrackEventUtils::TrackEvent(AppTrackEventName::Ad_show);
        AppTrackEventUtils::TrackEvent(AppTrackEventName::Level_up);
        AppTrackEventUtils::TrackEvent(AppTrackEventName::Register); // not in the table: ignored silently
        // Sets the two rounds one second apart, so that the stored times below tell a first
        // tracking from a latest one.
        now.second += 1;
    }
    now = {2026, 3, 15, 9, 0, 0};
    AppTrackEventUtils::TrackEvent(AppTrackEventName::Login);
    AppTrackEventUtils::TrackEvent(AppTrackEventName::Level_up);
    EXPECT_EQ(Tracked("Login"), 1u);
    EXPECT_EQ(Tracked("Ad_show"), 2u);
    EXPECT_EQ(Tracked("Level_up"), 2u); // once on each day
    EXPECT_EQ(LogCount("TrackEvent Register"), 0u);
    // The first-once event keeps the time of its only tracking, 23:50:00; the every-time event
    // holds that of its second, 23:50:01.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Login"), "2026-03-14 23:50:00");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Ad_show"), "2026-03-14 23:50:01");
}

TEST_F(DailyReach, StartUpReportSendsOneMessage) {
    // One minute and 40 seconds after the start of 1970, which makes the expected client time 60 +
    // 40 = 100.
    now = {1970, 1, 1, 0, 1, 40};
    auto* t = TarvGAManager::CreatePersistent();
    Step();
    auto records = Records(Bridge::Services::TarvStandIn::kRecordFile);
    ASSERT_EQ(records.size(), 1u);
    auto& f = records[0]["fields"];
    EXPECT_EQ(f["game_id"], "");
    EXPECT_EQ(f["gaid"], "");
    EXPECT_EQ(f["enter_id"], "");
    EXPECT_EQ(f["pack_name"], SDKAndroidUtils::PackageName());
    EXPECT_EQ(f["device_category"], "pc");
    EXPECT_EQ(f["client_time"], 100);
    EXPECT_EQ(records[0]["post"], nlohmann::json::array({"10001", "101"}));
    EXPECT_TRUE(log.Contains("========== Game Start Tarv", Engine::LogType::Log));

    // A second instance destroys itself and sends nothing.
    scene().CreateGameObject("again")->AddComponent<TarvGAManager>();
    Step(2);
    // The first instance must stay the registered one after the second has removed itself.
    EXPECT_EQ(TarvGAManager::Instance(), t);
    EXPECT_EQ(Records(Bridge::Services::TarvStandIn::kRecordFile).size(), 1u);

    // Both handhelds have the same device type, so the model name alone separates tablet from
    // phone.
    for (auto [type, model, want] : {std::tuple{Bridge::DeviceType::Handheld, "iPad13,1", "tablet"},
                                     std::tuple{Bridge::DeviceType::Handheld, "Pixel 7", "phone"},
                                     std::tuple{Bridge::DeviceType::Desktop, "PC", "pc"}}) {
        Bridge::Android::SetDevice(type, model);
        EXPECT_EQ(TarvGAManager::GetDeviceCate(), want);
    }
    // The device set in the loop is shared static state and would otherwise stay in force after
    // this test.
    Bridge::Android::ResetDevice();
}
