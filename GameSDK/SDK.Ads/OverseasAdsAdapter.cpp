/*
 * Connects the ad SDK's Java objects to the adapter's load handlers and observable states. For
 * each format a load builds a Java loader with a listener; the ad that arrives is stored and given
 * a second listener for its clicks, close and errors, and those results go back to the handler,
 * which schedules the next load. Java callbacks hop to the main thread before they touch the
 * adapter, while view work goes to the Android UI thread. Banners differ from the other formats:
 * they place themselves once loaded and are reloaded by a timed routine, and their Java references
 * are shared between both threads under a mutex.
 */
#include "GameSDK/SDK.Ads/OverseasAdsAdapter.h"

#include "Engine/App/Application.h"
#include "GameSDK/SDK.Ads/OverseasAdsAdapterProxies.h"
#include "GameSDK/SDK.Core/SDKAndroidUtils.h"
#include <cstdio>
#include <exception>
#include <random>

namespace SDK::ZOverseas {

using Bridge::AndroidJavaClass;
using Bridge::AndroidJavaObject;
using Bridge::JavaArgs;
using Bridge::JavaValue;
using Core::AdFormat;
using Core::AdLoadState;
using Core::AdsReport;
using Core::CancellationToken;
using Core::CancellationTokenSource;
using Core::DelayType;
using Core::GAAdAction;
using Core::GAAdType;
using Core::SDKDebug;
using Core::SDKSettings;
using Core::SDKTask;

namespace {

// Prefixes of the SDK's Java class names. A nested class is appended with a dollar sign, as in its
// binary Java name, because the bridge looks classes up by name.
const std::string kApi = "com.dreq.overseas.ad.api.";
const std::string kEntry = "com.dreq.overseas.ad.entry.api.";
const std::string kParams = "com.dreq.overseas.ad.entry.nv.api.params.ReqNativeAdParams";

AndroidJavaObject Activity() {
    return Core::SDKAndroidUtils::Activity();
}

void RunOnUiThread(std::function<void()> action) {
    Core::SDKAndroidUtils::RunOnUiThread(std::move(action));
}

SDKSettings& Settings() {
    return *SDKSettings::Instance();
}

} // namespace

// ---- Adapter ----

OverseasAdsAdapter::OverseasAdsAdapter() = default;
// Taking the mutex waits for a UI-thread action that is running now, and closing the gate makes
// later ones do nothing. The gate is shared with the queued actions, so they can still check it
// after the adapter is gone.
OverseasAdsAdapter::~OverseasAdsAdapter() {
    std::lock_guard lock(_uiGate->mutex);
    _uiGate->open = false;
}

void OverseasAdsAdapter::MainThreadHop::operator()(std::function<void()> fn) const {
    // Checked on the main thread, where the adapter is destroyed, so the check cannot race it.
    Core::SDKThreadDispatcher::RunOnMainThread([alive = _alive, fn = std::move(fn)] {
        if (!alive.expired()) fn();
    });
}

// Makes the hop at the moment of the call, so the adapter must still exist then. Listeners that
// may be called much later capture a ready-made MainThread() instead.
void OverseasAdsAdapter::OnMain(std::function<void()> fn) {
    MainThread()(std::move(fn));
}

void OverseasAdsAdapter::OnUiThread(std::function<void()> fn) {
    RunOnUiThread([gate = _uiGate, fn = std::move(fn)] {
        // The mutex stays locked while fn runs, so the adapter cannot be destroyed halfway through
        // it. For the same reason fn must not destroy the adapter or wait for something that does.
        std::lock_guard lock(gate->mutex);
        if (gate->open) fn();
    });
}

void OverseasAdsAdapter::LogError(const std::string& listenerName, const AndroidJavaObject& errorResult) {
    // A null result logs code 0 and an empty message. Reading the Java object may throw, and the
    // catch keeps that from escaping into the callback that only wanted to log.
    try {
        int code = errorResult ? errorResult.Call<int>("getErrCode") : 0;
        std::string msg = errorResult ? errorResult.Call<std::string>("getErrMsg") : "";
        SDKDebug::LogError(listenerName + "\nErrorResult:\nCode:\n" + std::to_string(code) + "\nMsg:\n" +
                           msg);
    } catch (const std::exception& e) {
        SDKDebug::LogError(listenerName + "\nErrorResult:\n" + e.what());
    }
}

void OverseasAdsAdapter::Initialize() {
    // An exception at any step is logged and ends the set-up; SetInitialized is then not reached
    // from here, and the ad loads it would start do not begin.
    try {
        auto brand = AndroidJavaClass("android.os.Build").GetStatic<std::string>("BRAND");
        auto region = AndroidJavaClass("com.zintu.pindo.track.TrackApiHelper")
                          .GetStatic<AndroidJavaObject>("INSTANCE")
                          .Call<std::string>("getRegion");
        auto manager =
            AndroidJavaClass(kApi + "AdLoaderManager").CallStatic<AndroidJavaObject>("getInstance");
        auto activity = Activity();
        if (Settings().overseasDebugLog) manager.Call("openDebugLog", activity);
        AndroidJavaObject builder(kApi + "params.InitParams$Builder", activity);
        builder.Call<AndroidJavaObject>("setAppId", Settings().overseasAppId);
        builder.Call<AndroidJavaObject>("setSystemId", "");
        builder.Call<AndroidJavaObject>("setChannel", "");
        builder.Call<AndroidJavaObject>("setBrand", brand);
        builder.Call<AndroidJavaObject>("setRegion", region);
        auto params = builder.Call<AndroidJavaObject>("build");
        auto onMain = MainThread();
        auto callback = std::make_shared<InitCallback>();
        // The callback may arrive on a thread of the ad SDK. It captures the adapter's pointer but
        // does not use it until the hop has found the adapter alive on the main thread.
        callback->initComplete = [onMain, this] { onMain([this] { SetInitialized(true); }); };
        manager.Call("init", params, callback);
    } catch (const std::exception& e) {
        SDKDebug::LogError(std::string("InitCallback ") + e.what());
    }
}

// Builds the listener for what happens to an ad after it has loaded; failures of the load itself
// go to the listeners made in the Load methods. An error here also goes to the handler's OnFailed,
// so a show that breaks leads to a delayed retry, while a close leads to a reload on the next
// frame.
std::shared_ptr<OverseasAdsAdapter::AdListener> OverseasAdsAdapter::MakeAdListener(AdFormat format) {
    auto onMain = MainThread();
    auto l = std::make_shared<AdListener>(format);
    switch (format) {
    case AdFormat::AppOpen:
        l->adExpose = [onMain] { onMain([] { AdsReport::TrackAdExposeRevenue(AdFormat::AppOpen, ""); }); };
        l->adClick = [onMain] {
            onMain([] { AdsReport::NewAdEvent(GAAdAction::Clicked, GAAdType::AppOpen, ""); });
        };
        l->adClose = [onMain, this] {
            onMain([this] {
                if (_appOpenHandler) _appOpenHandler->OnClosed();
                _onLoadAppOpenAd.SetValue(AdLoadState::Closed);
            });
        };
        l->adError = [onMain, this](int, std::string) {
            onMain([this] {
                if (_appOpenHandler) _appOpenHandler->OnFailed();
                _onLoadAppOpenAd.SetValue(AdLoadState::Failed);
            });
        };
        break;
    // No adExpose is set for banners here: BannerLoaded adds its own, because it has to carry the
    // content size measured at load time.
    case AdFormat::Banner:
        l->adClick = [onMain] {
            onMain([] { AdsReport::NewAdEvent(GAAdAction::Clicked, GAAdType::Banner, ""); });
        };
        l->adClose = [onMain, this] {
            onMain([this] {
                Follow();
                if (_bannerHandler) _bannerHandler->OnClosed();
            });
        };
        l->adError = [onMain, this](int, std::string) {
            onMain([this] {
                if (_bannerHandler) _bannerHandler->OnFailed();
            });
        };
        break;
    case AdFormat::Interstitial:
        l->adExpose = [onMain, this] {
            onMain([this] {
                AdsReport::TrackAdExposeRevenue(AdFormat::Interstitial, _interstitialAdPlacement);
            });
        };
        l->adClick = [onMain, this] {
            onMain([this] {
                AdsReport::NewAdEvent(GAAdAction::Clicked, GAAdType::Interstitial, _interstitialAdPlacement);
            });
        };
        l->adClose = [onMain, this] {
            onMain([this] {
                Follow();
                // The timed interstitial is restarted on close as well as on error, so it carries
                // on whichever way the show ends.
                Replay();
                if (_interstitialHandler) _interstitialHandler->OnClosed();
            });
        };
        l->adError = [onMain, this](int, std::string) {
            onMain([this] {
                Replay();
                if (_interstitialHandler) _interstitialHandler->OnFailed();
            });
        };
        break;
    case AdFormat::Rewarded:
        l->adExpose = [onMain, this] {
            onMain([this] { AdsReport::TrackAdExposeRevenue(AdFormat::Rewarded, _rewardedAdPlacement); });
        };
        l->adClick = [onMain, this] {
            onMain([this] {
                AdsReport::NewAdEvent(GAAdAction::Clicked, GAAdType::RewardedVideo, _rewardedAdPlacement);
            });
        };
        l->adClose = [onMain, this] {
            onMain([this] {
                Follow();
                if (_rewardedHandler) _rewardedHandler->OnClosed();
                // Taken out and cleared before it is called: the game may start another rewarded
                // show from inside it, and clearing afterwards would wipe the callbacks of that
                // new show. The explicit null is needed because a moved-from std::function has no
                // specified content.
                if (auto closed = std::move(_rewardedOnClosed)) {
                    _rewardedOnClosed = nullptr;
                    closed();
                }
            });
        };
        l->adError = [onMain, this](int, std::string) {
            onMain([this] {
                FailRewardedShow();
                if (_rewardedHandler) _rewardedHandler->OnFailed();
            });
        };
        break;
    case AdFormat::Native:
        break;
    }
    return l;
}

// Request parameters with nothing set on the builder, used by the banner, interstitial and
// rewarded loads. The app-open load builds its own, with a request id from NewGuid.
AndroidJavaObject OverseasAdsAdapter::DefaultParams() {
    return AndroidJavaObject(kParams + "$Builder").Call<AndroidJavaObject>("build");
}

std::string OverseasAdsAdapter::NewGuid() {
    // The generator is seeded once and shared by all calls, so both draws are made under the lock;
    // the formatting below works on local values and needs none.
    static std::mutex mutex;
    static std::mt19937_64 rng{std::random_device{}()};
    std::uint64_t a, b;
    {
        std::lock_guard lock(mutex);
        a = rng();
        b = rng();
    }
    // The third group is the low 16 bits of a. Its first hex digit is replaced by 4, so 0xABCD
    // becomes 0x4BCD.
    a = (a & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull; // version 4
    // The top two bits of b become 10, so the fourth group starts with 8, 9, a or b; 0xFFFF
    // becomes 0xBFFF.
    b = (b & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull; // variant 1
    // 32 hex digits, 4 dashes and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFFF),
                  static_cast<unsigned>(b >> 48), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
    return text;
}

// ---- App-open ----

void OverseasAdsAdapter::LoadAppOpenAd() {
    try {
        // The previous ad is released before a new one is requested. If the Java destroy throws,
        // the catch below treats the whole load as failed and the handler tries again later.
        DestroyAppOpenAd();
        _onLoadAppOpenAd.SetValue(AdLoadState::Loading);
        auto onMain = MainThread();
        auto l = std::make_shared<AppOpenAdListener>();
        l->appOpenAdLoaded = [onMain, this](AndroidJavaObject ad) {
            onMain([this, ad] { AppOpenLoaded(ad); });
        };
        l->error = [onMain, this](AndroidJavaObject) {
            onMain([this] {
                if (_appOpenHandler) _appOpenHandler->OnFailed();
                _onLoadAppOpenAd.SetValue(AdLoadState::Failed);
            });
        };
        AndroidJavaObject loader(kEntry + "AppOpenAdLoader", Activity(), Settings().overseasAppOpenId, l);
        AndroidJavaObject pageInfo(kParams + "$PageInfo", "pageId", "modelId", "posId");
        auto params = AndroidJavaObject(kParams + "$Builder")
                          .Call<AndroidJavaObject>("setMediaReqId", NewGuid())
                          .Call<AndroidJavaObject>("setPageInfo", pageInfo)
                          .Call<AndroidJavaObject>("setTimeout", 3600)
                          .Call<AndroidJavaObject>("build");
        loader.Call("loadAd", params);
    } catch (const std::exception& e) {
        SDKDebug::LogError(std::string("LoadAppOpenAd: ") + e.what());
        // A load that never started is a failed load: back to the retry path, not in flight.
        OnMain([this] {
            if (_appOpenHandler) _appOpenHandler->OnFailed();
            _onLoadAppOpenAd.SetValue(AdLoadState::Failed);
        });
    }
}

void OverseasAdsAdapter::AppOpenLoaded(AndroidJavaObject ad) {
    // Told first, so that the in-flight flag and the retry count are already reset when the state
    // changes to Loaded.
    if (_appOpenHandler) _appOpenHandler->OnLoaded();
    _onLoadAppOpenAd.SetValue(AdLoadState::Loaded);
    _appOpenAd = ad;
    try {
        ad.Call("registerAdListener", MakeAdListener(AdFormat::AppOpen));
    } catch (const std::exception& e) {
        SDKDebug::LogError(std::string("AppOpenAdListener registerAdListener: ") + e.what());
    }
}

void OverseasAdsAdapter::ShowAppOpenAd() {
    SDKDebug::Log("ShowAppOpenAd");
    if (_appOpenAd) {
        // The copy keeps the Java object referenced until the UI thread runs the action, even if a
        // reload clears the member in the meantime.
        auto ad = _appOpenAd;
        try {
            RunOnUiThread([ad] { ad.Call("show", Activity()); });
        } catch (const std::exception& e) {
            SDKDebug::LogError(std::string("ShowAppOpenAd: ") + e.what());
        }
        // Counted when the show is requested, not when the ad appears; the exposure is tracked
        // separately by the listener.
        AdsReport::NewAdEvent(GAAdAction::Show, GAAdType::AppOpen, "");
    } else {
        // A show without an ad is reported as a failure, which restarts the handler's retry wait
        // and so leads to a new load.
        if (_appOpenHandler) _appOpenHandler->OnFailed();
        AdsReport::NewAdEvent(GAAdAction::FailedShow, GAAdType::AppOpen, "");
    }
}

void OverseasAdsAdapter::DestroyAppOpenAd() {
    SDKDebug::Log("DestroyAppOpenAd");
    if (!_appOpenAd) return;
    auto ad = _appOpenAd;
    // Cleared before the Java call: if destroy throws, the reference is already gone and the next
    // load does not try to destroy the same ad again.
    _appOpenAd = nullptr;
    ad.Call("destroy");
}

// ---- Banner ----

void OverseasAdsAdapter::LoadBannerView() {
    try {
        // Releases the ad object but leaves _templateView in place; the old view is taken out of
        // the layout by BannerLoaded, when its replacement is ready.
        DestroyBannerView();
        AndroidJavaObject content;
        {
            std::lock_guard lock(_viewMutex);
            // Looked up once and then kept. The view is assigned last, so an exception in any of
            // these calls leaves it null and the next load repeats the whole lookup. The lock is
            // needed because a load may run on the main thread, from the refresh, or on the UI
            // thread, from a visibility change.
            if (!_activityView) {
                AndroidJavaClass view("android.view.View");
                VISIBLE = view.GetStatic<int>("VISIBLE");
                INVISIBLE = view.GetStatic<int>("INVISIBLE");
                GONE = view.GetStatic<int>("GONE");
                int id = AndroidJavaClass("android.R$id").GetStatic<int>("content");
                _activityView = Activity().Call<AndroidJavaObject>("findViewById", id);
            }
            content = _activityView;
        }
        // Measured now and passed along through the listeners, so that BannerExposed can relate
        // the banner's height to the content it was loaded for.
        int width = content.Call<int>("getWidth");
        int height = content.Call<int>("getHeight");
        auto onMain = MainThread();
        auto l = std::make_shared<TemplateAdListener>();
        l->templateAdLoaded = [onMain, this, width, height](AndroidJavaObject ad) {
            onMain([this, ad, width, height] { BannerLoaded(ad, width, height); });
        };
        l->error = [onMain, this](AndroidJavaObject) {
            onMain([this] {
                if (_bannerHandler) _bannerHandler->OnFailed();
                // A banner goes on screen by itself once loaded, so a failed load is recorded as a
                // failed show.
                AdsReport::NewAdEvent(GAAdAction::FailedShow, GAAdType::Banner, "");
            });
        };
        AndroidJavaObject loader(kEntry + "TemplateAdLoader", Activity(), Settings().overseasBannerId, l);
        loader.Call("loadAd", DefaultParams());
    } catch (const std::exception& e) {
        SDKDebug::LogError(std::string("LoadBannerView: ") + e.what());
        // This load may be running on the Android UI thread, so the handler is told through the
        // main thread instead of being called here.
        OnMain([this] {
            if (_bannerHandler) _bannerHandler->OnFailed();
        });
    }
}

void OverseasAdsAdapter::BannerLoaded(AndroidJavaObject ad, int contentWidth, int contentHeight) {
    if (_bannerHandler) _bannerHandler->OnLoaded();
    {
        std::lock_guard lock(_viewMutex);
        _templateAd = ad;
    }
    try {
        auto onMain = MainThread();
        auto l = MakeAdListener(AdFormat::Banner);
        // Completes the listener from MakeAdListener before it is handed to the ad, so the first
        // exposure already finds it.
        l->adExpose = [onMain, this, contentWidth, contentHeight] {
            onMain([this, contentWidth, contentHeight] { BannerExposed(contentWidth, contentHeight); });
        };
        ad.Call("setAdListener", l);
        bool top = Settings().bannerViewPosition == Core::AdPosition::Top;
        // Android views may be changed only on the thread that owns them, so building, removing
        // and adding all happen in this action. The position was read beforehand on the main
        // thread and is passed in as a plain value.
        OnUiThread([this, ad, top] {
            try {
                auto attributes = AndroidJavaObject(kApi + "template.TemplateAdViewAttributes$Builder")
                                      .Call<AndroidJavaObject>("build");
                AndroidJavaObject content, old;
                {
                    // Only the references are copied under the lock. The Java calls that follow
                    // can take long, and the main thread would wait for them if the lock were
                    // held.
                    std::lock_guard lock(_viewMutex);
                    content = _activityView;
                    old = _templateView;
                }
                // Without this each refresh would stack another banner on top of the last one.
                // There is no old view for the first banner.
                if (old) content.Call("removeView", old);
                auto view = ad.Call<AndroidJavaObject>("buildTemplateView", Activity(), attributes);
                {
                    // Stored before the view is added; from here on ShowBannerView changes this
                    // view instead of just remembering the wish.
                    std::lock_guard lock(_viewMutex);
                    _templateView = view;
                }
                AndroidJavaClass gravity("android.view.Gravity");
                // The two gravity values are bit flags: one picks the screen edge, the other
                // centres the banner along it.
                int g = gravity.GetStatic<int>(top ? "TOP" : "BOTTOM") |
                        gravity.GetStatic<int>("CENTER_HORIZONTAL");
                int wrap =
                    AndroidJavaClass("android.view.ViewGroup$LayoutParams").GetStatic<int>("WRAP_CONTENT");
                AndroidJavaObject params("android.widget.FrameLayout$LayoutParams", wrap, wrap, g);
                // The stored visibility before the view goes on screen, so a banner hidden
                // early never flashes up.
                SDKDebug::Log(std::string("ShowBannerView ") + (_bannerViewVisible ? "True" : "False"));
                view.Call("setVisibility", _bannerViewVisible ? VISIBLE : GONE);
                content.Call("addView", view, params);
            } catch (const std::exception& e) {
                SDKDebug::LogError(std::string("LoadBannerView: ") + e.what());
            }
        });
    } catch (const std::exception& e) {
        SDKDebug::LogError(std::string("LoadBannerView: ") + e.what());
    }
    AdsReport::NewAdEvent(GAAdAction::Show, GAAdType::Banner, "");
}

void OverseasAdsAdapter::BannerExposed(int contentWidth, int contentHeight) {
    AndroidJavaObject view;
    {
        std::lock_guard lock(_viewMutex);
        view = _templateView;
    }
    // Both stay 0 when there is no view or its size cannot be read. The observers then get a
    // height of 0, and the refresh is still scheduled.
    int width = 0, height = 0;
    try {
        if (view) {
            width = view.Call<int>("getWidth");
            height = view.Call<int>("getHeight");
        }
    } catch (const std::exception& e) {
        SDKDebug::LogError(std::string("Template View Size: ") + e.what());
    }
    // A content view of no height (not laid out yet) gives no banner height rather than NaN.
    float fraction =
        contentHeight > 0 ? static_cast<float>(height) / static_cast<float>(contentHeight) : 0.0f;
    // For example, a banner 150 pixels high in a content view of 2400 gives 0.0625.
    _onLoadBannerView.SetValue(fraction);
    auto* app = Engine::Application::Current();
    SDKDebug::Log("Screen Size " + std::to_string(app ? app->screenWidth() : 0) + "x" +
                  std::to_string(app ? app->screenHeight() : 0));
    SDKDebug::Log("Activity View Size " + std::to_string(contentWidth) + "x" + std::to_string(contentHeight));
    SDKDebug::Log("Template View Size " + std::to_string(width) + "x" + std::to_string(height) + " " +
                  std::to_string(fraction));
    AdsReport::TrackAdExposeRevenue(AdFormat::Banner, "");
    // One refresh is pending at a time: an exposure that comes before the last wait has ended
    // cancels it and starts the full wait again. The old routine keeps its own token, so replacing
    // the source does not hide the cancellation from it.
    _bannerViewCts.Cancel();
    _bannerViewCts = CancellationTokenSource();
    SDKTask::Run(BannerRefresh(_bannerViewCts.Token()), _life);
}

Engine::Routine OverseasAdsAdapter::BannerRefresh(CancellationToken token) {
    auto wait = SDKTask::Delay(Settings().bannerRefreshCountdown, DelayType::UnscaledDeltaTime, token);
    co_await std::move(wait);
    // A wait replaced by a newer exposure also ends here, so this log line appears in normal
    // running too.
    if (token.IsCancellationRequested()) {
        SDKDebug::LogError(std::string("LoadBannerView ") + CancellationToken::kCanceledText);
        co_return;
    }
    // A visible banner is reloaded, and its exposure schedules the next refresh, which keeps the
    // cycle going. If the banner is hidden when the wait ends, nothing is loaded and the cycle
    // stops until showing it again starts a load.
    if (_bannerViewVisible) {
        SDKDebug::Log("LoadBannerView Refresh");
        LoadBannerView();
    }
}

void OverseasAdsAdapter::ShowBannerView(bool visible) {
    SDKDebug::Log(std::string("ShowBannerView ") + (visible ? "True" : "False"));
    bool hasView;
    {
        // The view is stored by the UI thread, so even this null check needs the lock.
        std::lock_guard lock(_viewMutex);
        hasView = static_cast<bool>(_templateView);
    }
    if (!hasView) {
        // Remembered, and applied when the first banner is placed.
        _bannerViewVisible = visible;
        return;
    }
    try {
        OnUiThread([this, visible] { SetBannerVisibilityOnUiThread(visible); });
    } catch (const std::exception& e) {
        SDKDebug::LogError(std::string("ShowBannerView: ") + e.what());
    }
}

void OverseasAdsAdapter::SetBannerVisibilityOnUiThread(bool visible) {
    try {
        // Going from hidden to visible loads a fresh banner instead of uncovering the old one.
        // Showing a banner that is already visible, or hiding it, only sets the view's visibility.
        if (visible && !_bannerViewVisible) {
            LoadBannerView();
        } else {
            AndroidJavaObject view;
            {
                std::lock_guard lock(_viewMutex);
                view = _templateView;
            }
            if (view) view.Call("setVisibility", visible ? VISIBLE : GONE);
        }
    } catch (const std::exception& e) {
        SDKDebug::LogError(std::string("ShowBannerView: ") + e.what());
    }
    // Written last because the branch above compares with the old value. The new banner is placed
    // by a later action on this same thread, so it already reads the updated value.
    _bannerViewVisible = visible;
}

void OverseasAdsAdapter::DestroyBannerView() {
    SDKDebug::Log("DestroyBannerView");
    AndroidJavaObject ad;
    {
        // Reading and clearing in one locked step means that two threads cannot both destroy the
        // same ad. The Java call itself is made after the lock is released.
        std::lock_guard lock(_viewMutex);
        ad = _templateAd;
        _templateAd = nullptr;
    }
    if (ad) ad.Call("destroy");
}

// ---- Interstitial ----

void OverseasAdsAdapter::LoadInterstitialAd() {
    try {
        DestroyInterstitialAd();
        // Stays false until InterstitialLoaded sets it. Closing an ad does not change it; the
        // reload that follows the close does.
        _onLoadInterstitialAd.SetValue(false);
        auto onMain = MainThread();
        auto l = std::make_shared<InterstitialAdListener>();
        l->interstitialAdLoaded = [onMain, this](AndroidJavaObject ad) {
            onMain([this, ad] { InterstitialLoaded(ad); });
        };
        l->error = [onMain, this](AndroidJavaObject) {
            onMain([this] {
                if (_interstitialHandler) _interstitialHandler->OnFailed();
            });
        };
        AndroidJavaObject loader(kEntry + "InterstitialAdLoader", Activity(),
                                 Settings().overseasInterstitialId, l);
        loader.Call("loadAd", DefaultParams());
    } catch (const std::exception& e) {
        SDKDebug::LogError(std::string("LoadInterstitialAd: ") + e.what());
        // A load that could not be started must still be reported, or the handler would count it
        // as in flight and ignore every later request.
        OnMain([this] {
            if (_interstitialHandler) _interstitialHandler->OnFailed();
        });
    }
}

void OverseasAdsAdapter::InterstitialLoaded(AndroidJavaObject ad) {
    if (_interstitialHandler) _interstitialHandler->OnLoaded();
    _onLoadInterstitialAd.SetValue(true);
    _interstitialAd = ad;
    try {
        ad.Call("registerAdListener", MakeAdListener(AdFormat::Interstitial));
    } catch (const std::exception& e) {
        SDKDebug::LogError(std::string("InterstitialAdListener registerAdListener: ") + e.what());
    }
}

void OverseasAdsAdapter::ShowInterstitialAd(const std::string& adPlacement) {
    SDKDebug::Log("ShowInterstitialAd");
    // Stored before the show, because the exposure and click events that come later read the
    // placement from this member.
    _interstitialAdPlacement = adPlacement;
    if (_interstitialAd) {
        auto ad = _interstitialAd;
        try {
            RunOnUiThread([ad] { ad.Call("show", Activity()); });
        } catch (const std::exception& e) {
            SDKDebug::LogError(std::string("ShowInterstitialAd: ") + e.what());
        }
        AdsReport::NewAdEvent(GAAdAction::Show, GAAdType::Interstitial, _interstitialAdPlacement);
    } else {
        // No ad means that no close or error callback will follow, so the timed interstitial has
        // to be restarted from here.
        Replay();
        if (_interstitialHandler) _interstitialHandler->OnFailed();
        AdsReport::NewAdEvent(GAAdAction::FailedShow, GAAdType::Interstitial, _interstitialAdPlacement);
    }
}

void OverseasAdsAdapter::DestroyInterstitialAd() {
    SDKDebug::Log("DestroyInterstitialAd");
    if (!_interstitialAd) return;
    auto ad = _interstitialAd;
    // As with the app-open ad, the member is cleared first, so that an exception from destroy
    // leaves no reference to a released ad.
    _interstitialAd = nullptr;
    ad.Call("destroy");
}

// ---- Rewarded ----

void OverseasAdsAdapter::LoadRewardedAd() {
    try {
        DestroyRewardedAd();
        // Readers must not count on an ad that has just been destroyed; RewardedLoaded sets this
        // to true again.
        _onLoadRewardedAd.SetValue(false);
        auto onMain = MainThread();
        auto l = std::make_shared<RewardedAdListener>();
        l->rewardedAdLoaded = [onMain, this](AndroidJavaObject ad) {
            onMain([this, ad] { RewardedLoaded(ad); });
        };
        l->error = [onMain, this](AndroidJavaObject) {
            onMain([this] {
                if (_rewardedHandler) _rewardedHandler->OnFailed();
            });
        };
        AndroidJavaObject loader(kEntry + "RewardedAdLoader", Activity(), Settings().overseasRewardedId, l);
        loader.Call("loadAd", DefaultParams());
    } catch (const std::exception& e) {
        SDKDebug::LogError(std::string("LoadRewardedAd: ") + e.what());
        OnMain([this] {
            if (_rewardedHandler) _rewardedHandler->OnFailed();
        });
    }
}

void OverseasAdsAdapter::RewardedLoaded(AndroidJavaObject ad) {
    if (_rewardedHandler) _rewardedHandler->OnLoaded();
    _onLoadRewardedAd.SetValue(true);
    _rewardedAd = ad;
    try {
        ad.Call("registerAdListener", MakeAdListener(AdFormat::Rewarded));
    } catch (const std::exception& e) {
        SDKDebug::LogError(std::string("RewardedAdListener registerAdListener: ") + e.what());
    }
}

void OverseasAdsAdapter::ShowRewardedAd(const std::string& adPlacement, std::function<void()> onRewarded,
                                        std::function<void()> onFailed, std::function<void()> onClosed) {
    SDKDebug::Log("ShowRewardedAd " + adPlacement);
    _rewardedAdPlacement = adPlacement;
    // The caller's callbacks are not stored on this path, so none of them runs.
    if (!_rewardedAd) {
        if (_rewardedHandler) _rewardedHandler->OnFailed();
        AdsReport::NewAdEvent(GAAdAction::FailedShow, GAAdType::RewardedVideo, _rewardedAdPlacement);
        return;
    }
    // The reward may be reported more than once; the game is paid once per show.
    struct Pay {
        std::mutex mutex;
        std::function<void()> onRewarded;
    };
    // Shared with the Java callback, so the reward function lives as long as the callback may
    // still report, independent of the adapter.
    auto pay = std::make_shared<Pay>();
    pay->onRewarded = std::move(onRewarded);
    auto onMain = MainThread();
    auto callback = std::make_shared<RewardCallback>();
    callback->reward = [onMain, this, pay] {
        std::function<void()> fn;
        {
            std::lock_guard lock(pay->mutex);
            // Taken out under the lock, so if two reports arrive together only one of them gets
            // the function.
            fn = std::move(pay->onRewarded);
            pay->onRewarded = nullptr;
        }
        // Posted directly and not through the hop, which would drop it if the adapter were gone:
        // an earned reward is still paid. The bookkeeping below does touch the adapter and
        // therefore uses the hop.
        Core::SDKThreadDispatcher::RunOnMainThread(std::move(fn));
        onMain([this] {
            _rewardedOnFailed = nullptr; // a paid show has not failed
            AdsReport::NewAdEvent(GAAdAction::Show, GAAdType::RewardedVideo, _rewardedAdPlacement);
        });
    };
    callback->failed = [onMain, this](std::string) {
        onMain([this] {
            // The ad listener's adError may report the same show; whichever comes first takes the
            // game's callback, and the other finds it empty.
            FailRewardedShow();
            if (_rewardedHandler) _rewardedHandler->OnFailed();
            AdsReport::NewAdEvent(GAAdAction::FailedShow, GAAdType::RewardedVideo, _rewardedAdPlacement);
        });
    };
    // Set before the show is requested, so that even a very early answer finds them. They replace
    // whatever an earlier show left behind.
    _rewardedOnFailed = std::move(onFailed);
    _rewardedOnClosed = std::move(onClosed);
    auto ad = _rewardedAd;
    try {
        RunOnUiThread([ad, callback] { ad.Call("show", Activity(), callback); });
    } catch (const std::exception& e) {
        SDKDebug::LogError(std::string("ShowRewardedAd: ") + e.what());
    }
}

void OverseasAdsAdapter::FailRewardedShow() {
    // The caller hears one failure per show; a close after it tells nothing new.
    auto failed = std::move(_rewardedOnFailed);
    _rewardedOnFailed = nullptr;
    _rewardedOnClosed = nullptr;
    // Called last and from a local copy, since the game may start another show in it; that show's
    // callbacks then go into members already cleared.
    if (failed) failed();
}

void OverseasAdsAdapter::DestroyRewardedAd() {
    SDKDebug::Log("DestroyRewardedAd");
    if (!_rewardedAd) return;
    auto ad = _rewardedAd;
    // Cleared before the Java call, so the next load does not destroy this ad a second time if the
    // call throws.
    _rewardedAd = nullptr;
    ad.Call("destroy");
}

} // namespace SDK::ZOverseas
