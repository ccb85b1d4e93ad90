/*
 * Drives the SDK's event calls, through SDKManager and directly through the utility classes, and
 * checks what reaches the Java side, the log, the record files and the stored preferences. Java
 * calls are read back from CallLog as lists of argument texts, so a test makes its calls in a
 * fixed order and then compares them by index. The settings supply the ad network's name for ad
 * and revenue events. Remote configuration flows the other way: it comes from a file or from the
 * service's thread and reaches preferences and settings in a later frame.
 */
#include "Bridge/Java/ClassHost.h"
#include "Bridge/Services/AdvertisingId/AdvertisingIdStandIn.h"
#include "Bridge/Services/GameAnalytics/GameAnalyticsService.h"
#include "Bridge/Services/Track/TrackStandIn.h"
#include "GameSDK/SDK.Runtime/ZGameAnalytics/GameAnalyticsUtils.h"
#include "SDKFixture.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace SDK::Core;
using Bridge::CallLog;
using SDK::Runtime::SDKManager;
using SDK::ZGameAnalytics::GameAnalyticsUtils;
using Service = Bridge::Services::GameAnalyticsService;
using Track = Bridge::Services::TrackStandIn;

namespace {
// Turns each argument into text so that a whole call compares as one list. The Java type is lost
// on the way, so a test that cares about it must look at the argument itself.
std::vector<std::string> Texts(const Bridge::JavaArgs& args) {
    std::vector<std::string> out;
    for (auto& a : args)
        out.push_back(a.ToString());
    return out;
}
} // namespace

class Analytics : public TestSupport::SDKFixture {};

TEST_F(Analytics, ProgressionEventsCarryLevelPartsAndSpendSeconds) {
    GameAnalyticsUtils::NewProgressionEvent(3, GAProgressionStatus::Complete); // nothing stored yet: score 0
    SDKManager::NewProgressionEvent(7, GAProgressionStatus::Start);
    Step(427, 0.1); // 42.7 game seconds
    SDKManager::NewProgressionEvent(7, GAProgressionStatus::Complete);
    SDKManager::NewProgressionEvent(7, "2", GAProgressionStatus::Fail);
    // Status 9 is outside the known ones and sends nothing: five calls leave four events and four
    // records.
    SDKManager::NewProgressionEvent(7, static_cast<GAProgressionStatus>(9));
    auto calls = CallLog::Find(Service::kLogClass, "addProgressionEvent");
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(Texts(calls[0].args), (std::vector<std::string>{"2", "Level_3", "Spend_Seconds", "0"}));
    // A Start carries no seconds; it only sets the time from which the next event counts.
    EXPECT_EQ(Texts(calls[1].args), (std::vector<std::string>{"1", "Level_7"}));
    // The seconds since the Start are cut to whole ones, so 42.7 becomes 42 and not 43.
    EXPECT_EQ(Texts(calls[2].args), (std::vector<std::string>{"2", "Level_7", "Spend_Seconds", "42"}));
    // No frame ran after the Complete, so the seconds are 0: counting restarted there. The part
    // "2" becomes an entry of its own, Stage_2, between level and seconds.
    EXPECT_EQ(Texts(calls[3].args),
              (std::vector<std::string>{"3", "Level_7", "Stage_2", "Spend_Seconds", "0"}));
    // The preference holds a point in game time, not a duration.
    EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat("GASpend"), Engine::Time::time());
    auto lines = Records(Service::kRecordFile);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2]["score"], 42);
}

TEST_F(Analytics, AdEventsMapActionsTypesReasonsAndPlacements) {
    Settings().adSdk = AdSdk::QUARN;
    struct Case {
        GAAdAction action;
        GAAdType type;
        std::string placement;
        GAAdError error;
        std::vector<std::string> sent;
    };
    // Unknown actions, types and errors are sent as 0. An error of None leaves the last argument
    // out, while Undefined still sends "0". An empty placement is replaced by type and action, as
    // in "AppOpen_Show".
    const Case cases[] = {
        {static_cast<GAAdAction>(9), GAAdType::Banner, "p", GAAdError::None, {"0", "6", "QUARN", "p"}},
        {GAAdAction::Show, GAAdType::AppOpen, "", GAAdError::None, {"2", "7", "QUARN", "AppOpen_Show"}},
        {GAAdAction::FailedShow,
         GAAdType::Interstitial,
         "x",
         GAAdError::NoFill,
         {"3", "4", "QUARN", "x", "3"}},
        {GAAdAction::FailedShow,
         GAAdType::RewardedVideo,
         "x",
         GAAdError::Undefined,
         {"3", "2", "QUARN", "x", "0"}},
        {GAAdAction::Loaded,
         static_cast<GAAdType>(12),
         "x",
         static_cast<GAAdError>(40),
         {"6", "0", "QUARN", "x", "0"}},
    };
    for (const auto& c : cases)
        GameAnalyticsUtils::NewAdEvent(c.action, c.type, c.placement, c.error);
    auto calls = CallLog::Find(Service::kLogClass, "addAdEvent");
    // Must stop the test on a mismatch, since the loop below uses the index of a call to read the
    // cases.
    ASSERT_EQ(calls.size(), std::size(cases));
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(Texts(calls[i].args), cases[i].sent) << i;
    EXPECT_TRUE(
        log.Contains("SDKDebug: NewAdEvent Show AppOpen None QUARN AppOpen_Show", Engine::LogType::Log));
    // Numbers move up by one, so 2 gives 3, which is what a Fail sends above; 3 is already past
    // the range and gives 0.
    EXPECT_EQ(GameAnalyticsUtils::ConvertStatus(2), 3);
    EXPECT_EQ(GameAnalyticsUtils::ConvertStatus(3), 0);
}

TEST_F(Analytics, TrackingCallsAsTheTrackingSdkExpectsThem) {
    Settings().adSdk = AdSdk::QUARN;
    const std::string pkg = SDKAndroidUtils::PackageName();
    const std::string gaid = Bridge::Services::AdvertisingIdStandIn::kDefaultId;
    SDKManager::TrackGameLevel(12, LevelStatus::Start);
    SDKManager::TrackGameLevel("12", LevelStatus::Successful);
    SDKManager::TrackGameLevel(12, LevelStatus::Failed);
    // Emptied so that the zero count below speaks only of the call with the unknown status, not of
    // the three before it.
    log.lines.clear();
    SDKManager::TrackGameLevel(12, static_cast<LevelStatus>(5));
    EXPECT_EQ(LogCount("TrackUtils Method"), 0u);
    // An empty currency is sent as USD, but an empty placement stays empty.
    SDK::ZTrack::TrackUtils::TrackAdExposeRevenue(0, "", AdFormat::AppOpen, "");
    SDK::ZTrack::TrackUtils::TrackAdExposeRevenue(5, "EUR", AdFormat::Rewarded, "Revive");

    auto calls = CallLog::Find(Track::kTrackClass);
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].member, "trackGameLevelStart");
    EXPECT_EQ(calls[1].member, "trackGameLevelSuccessful");
    EXPECT_EQ(calls[2].member, "trackGameLevelFailed");
    // The Java call itself gets the full advertising id; only the log and the record mask it.
    EXPECT_EQ(Texts(calls[0].args), (std::vector<std::string>{pkg, gaid, "12"}));
    EXPECT_EQ(Texts(calls[3].args),
              (std::vector<std::string>{pkg, gaid, "0", "USD", "App Open", "", "QUARN"}));
    EXPECT_EQ(Texts(calls[4].args),
              (std::vector<std::string>{pkg, gaid, "5", "EUR", "Rewarded", "Revive", "QUARN"}));
    // The texts above can't show this: the amount must cross the bridge as a Java int.
    EXPECT_EQ(calls[3].args[2].type(), Bridge::JavaType::Int);
    // The log masks the advertising id.
    EXPECT_TRUE(log.Contains("TrackUtils Method: trackAdExposeRevenue\tArgs: " + pkg + ", " +
                                 SDKAndroidUtils::MaskId(gaid) + ", 0, USD, App Open, , QUARN",
                             Engine::LogType::Log));
    // So does the record on disk.
    auto records = Records(Track::kRecordFile);
    ASSERT_EQ(records.size(), 5u);
    for (const auto& r : records)
        EXPECT_EQ(r["gaid"], SDKAndroidUtils::MaskId(gaid)) << r.dump();

    // A failing tracking SDK is logged, never thrown at the game.
    Track::SetFailing(true);
    EXPECT_NO_THROW(SDKManager::TrackGameLevel(13, LevelStatus::Start));
    EXPECT_TRUE(log.ContainsError("TrackUtils trackGameLevelStart failed"));
    // With the class gone and the utilities reset, the next call ends in a class-not-found error,
    // which is logged just like a failure inside the SDK.
    Bridge::ClassHost::Unregister(Track::kTrackClass);
    SDK::ZTrack::TrackUtils::Reset();
    EXPECT_NO_THROW(SDKManager::TrackGameLevel(13, LevelStatus::Start));
    EXPECT_TRUE(log.ContainsError("ClassNotFoundException: com.zintu.track.TrackUtils"));
}

TEST_F(Analytics, RemoteConfigurationIsCopiedOnTheMainThreadAndOverridesSettings) {
    {
        // The inner block closes the stream, so the whole text is on disk before Initialize runs.
        std::ofstream f(dataDir / Service::kRemoteConfigFile);
        f << R"({"QuarnCountdown": 45, "AppOpenFollow": "False", "GASpend": 3.5, "nested": {"a": [1]}})";
    }
    // Stored as a float first, to show that a remote key of the same name replaces both the value
    // and its type.
    Engine::PlayerPrefs::SetFloat("GASpend", 1.0f);
    SDKManager::Initialize();
    EXPECT_EQ(Settings().quarnCountdown, 60); // not before the next frame
    Step();
    EXPECT_EQ(Settings().quarnCountdown, 45); // but in it
    EXPECT_FALSE(Settings().appOpenFollow);
    // Preferences receive text whatever the JSON type was: the number 45 becomes "45", and a
    // nested object becomes compact JSON.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("QuarnCountdown"), "45");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("GASpend"), "3.5"); // overwritten as a string
    EXPECT_EQ(Engine::PlayerPrefs::GetString("nested"), R"({"a":[1]})");
    EXPECT_NE(SDKManager::Adapter(), nullptr); // start-up also made the ad adapter

    // An update from the service's thread; a bad one is logged and changes nothing.
    Service::SetRemoteConfigs(R"({"QuarnCountdown": "30"})");
    // The update arrives on another thread. Waiting for it to go idle before stepping ensures that
    // the work for the main thread is queued when the frame runs.
    Bridge::JavaThreads::WaitIdle();
    Step();
    EXPECT_EQ(Settings().quarnCountdown, 30);
    // Valid JSON, but an array and not an object with keys, so the update is refused as a whole.
    Service::SetRemoteConfigs("[1, 2]");
    Bridge::JavaThreads::WaitIdle();
    Step(3);
    EXPECT_TRUE(log.ContainsError("GameAnalyticsUtils:OnRemoteConfigsUpdatedEvent"));
    EXPECT_EQ(Settings().quarnCountdown, 30);
}

TEST_F(Analytics, RecordFilesRotateAtTheirLimitKeepingOneOldFile) {
    const auto path = dataDir / Service::kRecordFile;
    const auto old = dataDir / (std::string(Service::kRecordFile) + ".1");
    std::ofstream(old) << "oldest\n";
    // One less than the limit plus the line break makes a file of exactly the limit, which is
    // enough for the next record to rotate it. The temporary stream closes at the end of the
    // statement, so the size is final before the event is sent.
    std::ofstream(path) << std::string(Bridge::Services::kRecordFileLimit - 1, 'x') << "\n";
    SDKManager::NewProgressionEvent(1, GAProgressionStatus::Start);
    // The full file became the old one (the oldest is gone); the new line starts a fresh file.
    EXPECT_EQ(std::filesystem::file_size(old), Bridge::Services::kRecordFileLimit);
    EXPECT_EQ(Records(Service::kRecordFile).size(), 1u);
    // Under the limit, lines are appended.
    SDKManager::NewProgressionEvent(1, GAProgressionStatus::Complete);
    EXPECT_EQ(Records(Service::kRecordFile).size(), 2u);
}
