/*
 * Builds the argument lists for the tracking calls and sends them through one static Java call.
 * The level and revenue functions put the package id first and the advertising id second, an order
 * the masking in the log relies on. The Java class handle is made on the first call and shared
 * under a mutex until Reset drops it.
 */
#include "GameSDK/SDK.Runtime/ZTrack/TrackUtils.h"

#include "Bridge/Java/AndroidJavaObject.h"
#include "GameSDK/SDK.Core/SDKAndroidUtils.h"
#include "GameSDK/SDK.Core/SDKDebug.h"
#include "GameSDK/SDK.Core/SDKSettings.h"
#include <memory>
#include <mutex>

namespace SDK::ZTrack {

using namespace SDK::Core;

namespace {
// Guards trackClass and is held during the Java call as well, so calls from several threads run
// one after another and Reset cannot drop the handle in the middle of one.
std::mutex gMutex;
std::unique_ptr<Bridge::AndroidJavaClass> trackClass;
} // namespace

void TrackUtils::TrackUtilsCallStatic(const std::string& methodName, const Bridge::JavaArgs& args) {
    if (methodName.empty()) return;
    std::string text;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) text += ", ";
        // A null argument is shown as empty text, without asking it for a string.
        std::string a = args[i].IsNull() ? std::string() : args[i].ToString();
        // Only the log text is masked; the Java side gets the unchanged arguments.
        text += i == 1 ? SDKAndroidUtils::MaskId(a) : a;
    }
    SDKDebug::Log("TrackUtils Method: " + methodName + "\tArgs: " + text);
    try {
        std::lock_guard lock(gMutex);
        // If making the handle throws, the pointer stays null and the next call tries again.
        if (!trackClass) trackClass = std::make_unique<Bridge::AndroidJavaClass>(kTrackClass);
        trackClass->CallStaticRaw(methodName, args);
    } catch (const std::exception& e) {
        SDKDebug::LogError("TrackUtils " + methodName + " failed: " + e.what());
    }
}

void TrackUtils::TrackGameLevel(const std::string& levelNumber, LevelStatus levelStatus) {
    // Stays empty for a status not listed below, and TrackUtilsCallStatic then returns without a
    // log line or a Java call.
    std::string method;
    switch (levelStatus) {
    case LevelStatus::Start:
        method = "trackGameLevelStart";
        break;
    case LevelStatus::Successful:
        method = "trackGameLevelSuccessful";
        break;
    case LevelStatus::Failed:
        method = "trackGameLevelFailed";
        break;
    default:
        break;
    }
    std::string gaid = SDKAndroidUtils::GoogleAdvertisingId();
    TrackUtilsCallStatic(method, {SDKAndroidUtils::PackageName(), gaid, levelNumber});
}

void TrackUtils::TrackAdExposeRevenue(int revenue, const std::string& currency, AdFormat adFormat,
                                      const std::string& adPlacement) {
    // An unlisted format leaves this default-constructed and the call is still made, unlike an
    // unlisted level status, which sends nothing.
    Bridge::JavaValue format;
    switch (adFormat) {
    case AdFormat::Interstitial:
        format = "Interstitial";
        break;
    case AdFormat::Rewarded:
        format = "Rewarded";
        break;
    case AdFormat::Banner:
        format = "Banner";
        break;
    case AdFormat::AppOpen:
        format = "App Open";
        break;
    case AdFormat::Native:
        format = "Native";
        break;
    default:
        break;
    }
    auto* settings = SDKSettings::Instance();
    std::string sdk = settings ? settings->AdSdk() : ToString(AdSdk::None);
    TrackUtilsCallStatic("trackAdExposeRevenue",
                         {SDKAndroidUtils::PackageName(), SDKAndroidUtils::GoogleAdvertisingId(), revenue,
                          currency.empty() ? std::string("USD") : currency, format, adPlacement, sdk});
}

void TrackUtils::Reset() {
    std::lock_guard lock(gMutex);
    trackClass.reset();
}

} // namespace SDK::ZTrack
