#pragma once
// The bridge proxies of the overseas ad adapter: each implements one listener interface of the ad
// SDK, logs every call the ad SDK makes, then runs the action held in the matching field, if set.
// The ad SDK calls them on its own threads, so an action must only hand its work on (see
// OverseasAdsAdapter::MainThread); one new proxy is made per load, per loaded ad and per rewarded
// show.
#include "Bridge/Java/AndroidJavaObject.h"
#include "Bridge/Java/AndroidJavaProxy.h"
#include "GameSDK/SDK.Ads/OverseasAdsAdapter.h"
#include <functional>
#include <string>

namespace SDK::ZOverseas {

class OverseasAdsAdapter::InitCallback : public Bridge::AndroidJavaProxy {
public:
    InitCallback();
    std::function<void()> strategyInitComplete, mixAdInitComplete;
    std::function<void(int, Bridge::AndroidJavaObject)> channelInitComplete;
    std::function<void()> initComplete;

    Bridge::JavaValue Invoke(const std::string& methodName, const Bridge::JavaArgs& args) override;
};

class OverseasAdsAdapter::AdListener : public Bridge::AndroidJavaProxy {
public:
    explicit AdListener(Core::AdFormat format);
    std::function<void()> adExpose, adClick, adDismissed, adClose;
    std::function<void(int, std::string)> adError;
    Core::AdFormat adFormat;

    Bridge::JavaValue Invoke(const std::string& methodName, const Bridge::JavaArgs& args) override;
};

// The shape the four load listeners share: "on<Kind>Loaded" with the ad, and "onError" with the
// error result. Each listener names its own loaded action.
class OverseasAdsAdapter::LoadListener : public Bridge::AndroidJavaProxy {
public:
    std::function<void(Bridge::AndroidJavaObject)> error;

    Bridge::JavaValue Invoke(const std::string& methodName, const Bridge::JavaArgs& args) override;

protected:
    LoadListener(const std::string& javaInterface, const char* name, const char* loadedMethod);
    virtual const std::function<void(Bridge::AndroidJavaObject)>& Loaded() const = 0;

private:
    const char* _name;
    const char* _loadedMethod;
};

class OverseasAdsAdapter::AppOpenAdListener : public LoadListener {
public:
    AppOpenAdListener();
    std::function<void(Bridge::AndroidJavaObject)> appOpenAdLoaded;

protected:
    const std::function<void(Bridge::AndroidJavaObject)>& Loaded() const override { return appOpenAdLoaded; }
};

class OverseasAdsAdapter::TemplateAdListener : public LoadListener {
public:
    TemplateAdListener();
    std::function<void(Bridge::AndroidJavaObject)> templateAdLoaded;

protected:
    const std::function<void(Bridge::AndroidJavaObject)>& Loaded() const override { return templateAdLoaded; }
};

class OverseasAdsAdapter::InterstitialAdListener : public LoadListener {
public:
    InterstitialAdListener();
    std::function<void(Bridge::AndroidJavaObject)> interstitialAdLoaded;

protected:
    const std::function<void(Bridge::AndroidJavaObject)>& Loaded() const override {
        return interstitialAdLoaded;
    }
};

class OverseasAdsAdapter::RewardedAdListener : public LoadListener {
public:
    RewardedAdListener();
    std::function<void(Bridge::AndroidJavaObject)> rewardedAdLoaded;

protected:
    const std::function<void(Bridge::AndroidJavaObject)>& Loaded() const override { return rewardedAdLoaded; }
};

class OverseasAdsAdapter::RewardCallback : public Bridge::AndroidJavaProxy {
public:
    RewardCallback();
    std::function<void()> reward;
    std::function<void(std::string)> failed;

    Bridge::JavaValue Invoke(const std::string& methodName, const Bridge::JavaArgs& args) override;
};

} // namespace SDK::ZOverseas
