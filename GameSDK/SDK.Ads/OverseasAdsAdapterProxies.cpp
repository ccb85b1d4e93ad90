/*
 * Turns the ad SDK's calls, which arrive as a method name and an argument list, into runs of the
 * actions stored on each proxy. Invoke matches the name, and the argument count wherever arguments
 * are read, logs the call, then runs the action on the calling thread. The four load listeners
 * share one Invoke and differ in the interface, log name and loaded method given to its
 * constructor. No lock guards the action fields, so set them before handing the proxy to Java.
 */
#include "GameSDK/SDK.Ads/OverseasAdsAdapterProxies.h"

#include "GameSDK/SDK.Core/SDKDebug.h"
#include "GameSDK/SDK.Core/SDKEnums.h"

namespace SDK::ZOverseas {

using Bridge::JavaArgs;
using Bridge::JavaValue;
using Core::AdFormat;
using Core::SDKDebug;

namespace {
// The trailing dot lets constructors append an interface name, or a subpackage first, as in
// template.ITemplateAdListener.
const std::string kApi = "com.dreq.overseas.ad.api.";
} // namespace

OverseasAdsAdapter::InitCallback::InitCallback() : AndroidJavaProxy(kApi + "IInitCallback") {}

JavaValue OverseasAdsAdapter::InitCallback::Invoke(const std::string& m, const JavaArgs& a) {
    if (m == "onStrategyInitComplete") {
        SDKDebug::Log("InitCallback onStrategyInitComplete");
        if (strategyInitComplete) strategyInitComplete();
    } else if (m == "onMixAdInitComplete") {
        SDKDebug::Log("InitCallback onMixAdInitComplete");
        if (mixAdInitComplete) mixAdInitComplete();
    } else if (m == "onChannelInitComplete" && a.size() == 2) {
        auto info = a[1].AsObject();
        // An empty info is logged as null rather than asked for toString, yet it still goes to the
        // action, which must check it.
        std::string text = info ? info.Call<std::string>("toString") : "null";
        SDKDebug::Log("InitCallback onChannelInitComplete\nCode:\n" + std::to_string(a[0].AsInt()) +
                      "\nChannelAppInfoData:\n" + text);
        if (channelInitComplete) channelInitComplete(a[0].AsInt(), info);
    } else if (m == "onInitComplete") {
        SDKDebug::Log("InitCallback onInitComplete");
        if (initComplete) initComplete();
    } else {
        // A known name with the wrong argument count also lands here, so a[1] is not read from a
        // shorter list.
        return AndroidJavaProxy::Invoke(m, a);
    }
    return {};
}

OverseasAdsAdapter::AdListener::AdListener(AdFormat format)
    : AndroidJavaProxy(kApi + "IAdListener"), adFormat(format) {}

JavaValue OverseasAdsAdapter::AdListener::Invoke(const std::string& m, const JavaArgs& a) {
    std::string prefix = Core::ToString(adFormat) + " AdListener ";
    // Logs before checking for an action, so an event without one still shows up in the log.
    auto run = [&](const std::function<void()>& fn) {
        SDKDebug::Log(prefix + m);
        if (fn) fn();
    };
    if (m == "onAdExpose")
        run(adExpose);
    else if (m == "onAdClick")
        run(adClick);
    else if (m == "onAdDismissed")
        run(adDismissed);
    else if (m == "onAdClose")
        run(adClose);
    else if (m == "onAdError" && a.size() == 2) {
        SDKDebug::LogError(prefix + "onAdError\nCode: " + std::to_string(a[0].AsInt()) +
                           "\nMsg: " + a[1].AsString());
        if (adError) adError(a[0].AsInt(), a[1].AsString());
    } else {
        return AndroidJavaProxy::Invoke(m, a);
    }
    return {};
}

// Only the pointers are kept, so name and loadedMethod must outlive the listener; the subclasses
// pass string literals.
OverseasAdsAdapter::LoadListener::LoadListener(const std::string& javaInterface, const char* name,
                                               const char* loadedMethod)
    : AndroidJavaProxy(javaInterface), _name(name), _loadedMethod(loadedMethod) {}

JavaValue OverseasAdsAdapter::LoadListener::Invoke(const std::string& m, const JavaArgs& a) {
    if (m == _loadedMethod && a.size() == 1) {
        SDKDebug::Log(std::string(_name) + " " + _loadedMethod);
        // Loaded() gives the subclass's own field: for InterstitialAdListener,
        // onInterstitialAdLoaded with one argument runs interstitialAdLoaded.
        if (const auto& loaded = Loaded()) loaded(a[0].AsObject());
    } else if (m == "onError" && a.size() == 1) {
        OverseasAdsAdapter::LogError(std::string(_name) + " onError", a[0].AsObject());
        if (error) error(a[0].AsObject());
    } else {
        return AndroidJavaProxy::Invoke(m, a);
    }
    return {};
}

OverseasAdsAdapter::AppOpenAdListener::AppOpenAdListener()
    : LoadListener(kApi + "IAppOpenAdListener", "AppOpenAdListener", "onAppOpenAdLoaded") {}

OverseasAdsAdapter::TemplateAdListener::TemplateAdListener()
    : LoadListener(kApi + "template.ITemplateAdListener", "TemplateAdListener", "onTemplateAdLoaded") {}

OverseasAdsAdapter::InterstitialAdListener::InterstitialAdListener()
    : LoadListener(kApi + "IInterstitialAdListener", "InterstitialAdListener", "onInterstitialAdLoaded") {}

OverseasAdsAdapter::RewardedAdListener::RewardedAdListener()
    : LoadListener(kApi + "IRewardedAdListener", "RewardedAdListener", "onRewardedAdLoaded") {}

OverseasAdsAdapter::RewardCallback::RewardCallback() : AndroidJavaProxy(kApi + "IRewardCallback") {}

JavaValue OverseasAdsAdapter::RewardCallback::Invoke(const std::string& m, const JavaArgs& a) {
    // Matched by name alone because no argument is read; onFailed needs exactly one, its message.
    if (m == "onReward") {
        SDKDebug::Log("RewardCallback onReward");
        if (reward) reward();
    } else if (m == "onFailed" && a.size() == 1) {
        SDKDebug::LogError("RewardCallback onFailed\nMsg:\n" + a[0].AsString());
        if (failed) failed(a[0].AsString());
    } else {
        return AndroidJavaProxy::Invoke(m, a);
    }
    return {};
}

} // namespace SDK::ZOverseas
