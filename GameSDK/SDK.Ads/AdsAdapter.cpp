/*
 * Drives when ads are loaded and shown, leaving the loading and showing themselves to the Load and
 * Show methods it calls. SetInitialized starts the app-open routine, creates load handlers for the
 * other formats and listens for app state changes. Interstitials run on a cancellable timer:
 * PlayInterstitialAd starts it, StopInterstitialAd ends it, and Replay starts it again only if it
 * has not been stopped. The routines are started with _life, which the state callback also checks.
 */
#include "GameSDK/SDK.Ads/AdsAdapter.h"

#include "Engine/Scene/Scene.h"
#include "Engine/Scene/WeakRef.h"
#include "GameSDK/SDK.Ads/AdsCountDown.h"
#include <exception>

namespace SDK::ZAds {

using Core::AdLoadState;
using Core::CancellationToken;
using Core::CancellationTokenSource;
using Core::DelayType;
using Core::SDKDebug;
using Core::SDKSettings;
using Core::SDKTask;

AdsAdapter::AdsAdapter() {
    if (auto* s = SDKSettings::Instance()) _bannerViewVisible = s->bannerViewVisible;
}

AdsAdapter::~AdsAdapter() = default;

void AdsAdapter::SetInitialized(bool value) {
    // Initialization goes one way: false is ignored, and a second true does not create the
    // handlers or the listener again.
    if (!value || _initialized) return;
    SDKTask::Run(InitAppOpenAd(), _life);
    _bannerHandler = std::make_unique<AdsLoadHandler>("LoadBannerView", [this] { LoadBannerView(); });
    _interstitialHandler =
        std::make_unique<AdsLoadHandler>("LoadInterstitialAd", [this] { LoadInterstitialAd(); });
    _rewardedHandler = std::make_unique<AdsLoadHandler>("LoadRewardedAd", [this] { LoadRewardedAd(); });
    // The callback captures this, so it holds a weak reference to _life and does nothing once the
    // adapter is gone.
    std::weak_ptr<char> alive = _life;
    Core::AppStateEventNotifier::AddAppStateChanged([this, alive](Core::AppState state) {
        if (!alive.expired()) OnAppStateChanged(state);
    });
    _initialized = true;
    SDKDebug::Log("AdsAdapter Initialize True");
}

// Handles the launch ad first and sets up the regular app-open handler only afterwards.
Engine::Routine AdsAdapter::InitAppOpenAd() {
    auto* settings = SDKSettings::Instance();
    if (settings && settings->appOpenLaunch) {
        CancellationTokenSource cts;
        cts.CancelAfterGameSeconds(settings->appOpenLaunchCountdown);
        while (_onLoadAppOpenAd.Value() != AdLoadState::Loaded) {
            // A state other than Loading asks for a load again, so a failed attempt is retried on
            // the next frame until the countdown cancels the token.
            if (_onLoadAppOpenAd.Value() != AdLoadState::Loading) LoadAppOpenAd();
            auto frame = SDKTask::NextFrame(cts.Token());
            co_await std::move(frame);
            if (cts.IsCancellationRequested()) {
                SDKDebug::LogWarning(std::string("AppOpen Launch Timeout: ") +
                                     CancellationToken::kCanceledText);
                break;
            }
        }
        // Checked again after the loop, since the loop can end by timeout as well as by a finished
        // load.
        if (_onLoadAppOpenAd.Value() == AdLoadState::Loaded) {
            bool before = settings->appOpenBefore;
            // With appOpenBefore set the condition holds at once; otherwise the ad waits until the
            // app reports that it has loaded.
            Engine::WaitUntil appLoaded([this, before] { return before || _onAppLoaded.Value(); });
            co_await appLoaded;
            ShowAppOpenAd();
        }
    }
    // The handler is created only once the state is Failed or Closed, so it does not exist while
    // the launch ad is still loading or open.
    Engine::WaitUntil settled([this] {
        auto s = _onLoadAppOpenAd.Value();
        return s == AdLoadState::Failed || s == AdLoadState::Closed;
    });
    co_await settled;
    _appOpenHandler = std::make_unique<AdsLoadHandler>("LoadAppOpenAd", [this] { LoadAppOpenAd(); });
}

void AdsAdapter::OnAppStateChanged(Core::AppState state) {
    SDKDebug::Log(std::string("OnAppStateChanged ") +
                  (state == Core::AppState::Foreground ? "Foreground" : "Background"));
    auto* settings = SDKSettings::Instance();
    if (state == Core::AppState::Foreground && settings && settings->appOpenResume) ShowAppOpenAd();
}

void AdsAdapter::PlayInterstitialAd() {
    SDKDebug::Log("PlayInterstitialAd");
    // Cancelled before being replaced, so a wait already running stops and does not show a second
    // ad.
    if (_interstitialCts) _interstitialCts->Cancel();
    _interstitialCts.emplace();
    SDKTask::Run(InterstitialWait(_interstitialCts->Token()), _life);
}

void AdsAdapter::StopInterstitialAd() {
    if (!_interstitialCts) return;
    _interstitialCts->Cancel();
    // An empty _interstitialCts also marks the timer as stopped, which is what Replay tests.
    _interstitialCts.reset();
}

// Waits once and shows at most one ad; another round needs a new call to PlayInterstitialAd or
// Replay.
Engine::Routine AdsAdapter::InterstitialWait(CancellationToken token) {
    try {
        auto* settings = SDKSettings::Instance();
        double duration = settings ? settings->interstitialLoopCountdown : 60;
        Engine::WeakRef<AdsCountDown> overlay;
        if (auto* scene = Engine::Scene::Active()) overlay = scene->FindObjectOfType<AdsCountDown>();
        // The overlay's duration comes out of the wait: with 60 seconds and a 5 second overlay,
        // the delay is 55.
        if (overlay) duration -= overlay->Duration();
        auto wait = SDKTask::Delay(duration, DelayType::DeltaTime, token);
        co_await std::move(wait);
        // The overlay is tested again because it is held weakly and may have gone during the
        // delay.
        if (!token.IsCancellationRequested() && overlay) {
            auto play = AdsCountDown::Play(overlay, token);
            co_await std::move(play);
        }
        // Covers a stop during the delay or during the overlay, so no ad follows either.
        if (token.IsCancellationRequested()) {
            SDKDebug::Log("StopInterstitialAd");
            co_return;
        }
        ShowInterstitialAd("PlayInterstitialAd");
    } catch (const std::exception&) {
        SDKDebug::Log("StopInterstitialAd");
    }
}

void AdsAdapter::Follow() {
    auto* settings = SDKSettings::Instance();
    if (settings && settings->appOpenFollow) ShowAppOpenAd();
}

void AdsAdapter::Replay() {
    if (_interstitialCts) PlayInterstitialAd();
}

} // namespace SDK::ZAds
