#pragma once
// The ad adapter over the overseas ad SDK, reached through the Java bridge: it starts the ad SDK,
// loads app-open ads, the template ad shown as the banner, interstitials and rewarded ads, shows
// them on the Android UI thread, and applies the reaction rules of each format to the ad SDK's
// callbacks. The ad SDK calls back on threads of its own; every reaction that touches a handler,
// an observable state, analytics or tracking is handed to the main thread first.
#include "Bridge/Java/AndroidJavaObject.h"
#include "Bridge/Java/AndroidJavaProxy.h"
#include "GameSDK/SDK.Ads/AdsAdapter.h"
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace SDK::ZOverseas {

class OverseasAdsAdapter : public ZAds::AdsAdapter {
public:
    OverseasAdsAdapter();
    ~OverseasAdsAdapter() override;

    void Initialize() override;
    void ShowAppOpenAd() override;
    void ShowBannerView(bool visible) override;
    void ShowInterstitialAd(const std::string& adPlacement) override;
    void ShowRewardedAd(const std::string& adPlacement, std::function<void()> onRewarded,
                        std::function<void()> onFailed, std::function<void()> onClosed = nullptr) override;

    void LoadAppOpenAd() override;
    void DestroyAppOpenAd() override;
    void LoadBannerView() override;
    void DestroyBannerView() override;
    void LoadInterstitialAd() override;
    void DestroyInterstitialAd() override;
    void LoadRewardedAd() override;
    void DestroyRewardedAd() override;

    // Logs an ad SDK error result: its code and message.
    static void LogError(const std::string& listenerName, const Bridge::AndroidJavaObject& errorResult);

    // The bridge proxies (OverseasAdsAdapterProxies.h): each method logs, then runs the action of
    // the matching field.
    class InitCallback;
    class AdListener;
    class LoadListener;
    class AppOpenAdListener;
    class TemplateAdListener;
    class InterstitialAdListener;
    class RewardedAdListener;
    class RewardCallback;

private:
    // Hands work to the main thread, where it runs only while the adapter still lives. Made on the
    // main thread and copied into the proxies' actions, which the ad SDK calls on its own threads:
    // they must read nothing of the adapter, not even its life token, as it may be gone.
    class MainThreadHop {
    public:
        explicit MainThreadHop(std::weak_ptr<char> alive) : _alive(std::move(alive)) {}
        void operator()(std::function<void()> fn) const;

    private:
        std::weak_ptr<char> _alive;
    };
    MainThreadHop MainThread() const { return MainThreadHop(_life); }
    // Runs fn on the main thread while the adapter lives (for callers on the main thread).
    void OnMain(std::function<void()> fn);
    // Runs fn on the Android UI thread while the adapter lives: the run holds the gate, and the
    // destructor closes it, waiting for a run under way, so banner work never meets a dead adapter.
    void OnUiThread(std::function<void()> fn);
    struct UiGate {
        std::recursive_mutex mutex; // the UI work may post more UI work, run at once on that thread
        bool open = true;
    };
    std::shared_ptr<AdListener> MakeAdListener(Core::AdFormat format);
    void AppOpenLoaded(Bridge::AndroidJavaObject ad);
    void BannerLoaded(Bridge::AndroidJavaObject ad, int contentWidth, int contentHeight);
    void BannerExposed(int contentWidth, int contentHeight);
    void InterstitialLoaded(Bridge::AndroidJavaObject ad);
    void RewardedLoaded(Bridge::AndroidJavaObject ad);
    // Runs the failure callback of the rewarded show on screen, once.
    void FailRewardedShow();
    void SetBannerVisibilityOnUiThread(bool visible);
    Engine::Routine BannerRefresh(Core::CancellationToken token);
    static Bridge::AndroidJavaObject DefaultParams();
    static std::string NewGuid();

    std::mutex _viewMutex; // the banner's views are used on the main and the Android UI thread
    Bridge::AndroidJavaObject _appOpenAd, _templateAd, _templateView, _activityView;
    int VISIBLE = 0, INVISIBLE = 4, GONE = 8;
    Core::CancellationTokenSource _bannerViewCts;
    Bridge::AndroidJavaObject _interstitialAd, _rewardedAd;
    std::shared_ptr<UiGate> _uiGate = std::make_shared<UiGate>();
};

} // namespace SDK::ZOverseas
