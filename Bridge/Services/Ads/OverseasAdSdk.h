#pragma once
// The desktop stand-in for the overseas ad SDK: initialisation, the four ad loaders (app-open,
// banner template, interstitial, rewarded), the loaded ads with their listeners, full-screen shows
// drawn as an overlay over the game, and the banner drawn as a strip at its screen edge. Ads load
// after a short real-time delay and every callback comes from the Java side's background thread,
// as on a phone. What happens (fill, no fill, load error, show error, reward or reward failure) is
// forced per format by settings: a JSON file in the data dir (ad_standin.json) or the API below.
// The Java classes of the ad SDK (Bridge/Services/Ads/OverseasAdClasses) are thin shells over
// this class; tests drive it directly to close or click a shown ad and read its call records.
#include "Engine/Core/Vector3.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {
class Application;
}

namespace Bridge::Services {

enum class StandInAdKind { AppOpen = 0, Banner = 1, Interstitial = 2, Rewarded = 3 };
constexpr int kStandInAdKinds = 4;
const char* StandInAdKindName(StandInAdKind kind);

enum class AdLoadOutcome { Fill, NoFill, LoadError };
enum class AdShowOutcome { Show, ShowError };
enum class AdRewardOutcome { Reward, Fail };

struct AdStandInSettings {
    double initDelay = 0.3;       // seconds from init to onInitComplete
    double loadDelay = 1.0;       // seconds from loadAd to the loaded or error call
    double rewardCountdown = 5.0; // seconds a rewarded ad runs before it pays
    AdLoadOutcome load[kStandInAdKinds] = {AdLoadOutcome::Fill, AdLoadOutcome::Fill, AdLoadOutcome::Fill,
                                           AdLoadOutcome::Fill};
    AdShowOutcome show[kStandInAdKinds] = {AdShowOutcome::Show, AdShowOutcome::Show, AdShowOutcome::Show,
                                           AdShowOutcome::Show};
    AdRewardOutcome reward = AdRewardOutcome::Reward;

    // Reads the fields present in a JSON object, e.g.
    //   {"loadDelay": 0.5, "rewarded": {"load": "noFill", "show": "error", "reward": "fail"}}
    // Unknown words are refused with a message naming the field; out is then unchanged.
    static bool FromJson(const std::string& text, AdStandInSettings& out, std::string& error);
};

// Error result of a failed load (getErrCode / getErrMsg on the Java side).
struct AdErrorResult {
    int code = 0;
    std::string message;
    static constexpr int kNoFill = 3;
    static constexpr int kNetwork = 2;
};

// What a loaded ad tells its listener (IAdListener).
struct AdEventListener {
    std::function<void()> expose, click, dismissed, close;
    std::function<void(int code, const std::string& msg)> error;
};

// What a rewarded show tells its reward callback (IRewardCallback).
struct AdRewardListener {
    std::function<void()> reward;
    std::function<void(const std::string& msg)> failed;
};

class OverseasAdSdk;

// One loaded ad. Shared between the stand-in and the Java object that wraps it.
class StandInAd {
public:
    StandInAd(StandInAdKind kind, std::string unitId, int serial)
        : _kind(kind), _unitId(std::move(unitId)), _serial(serial) {}
    StandInAdKind kind() const { return _kind; }
    const std::string& unitId() const { return _unitId; }
    int serial() const { return _serial; }
    bool destroyed() const;
    AdEventListener listener() const;

private:
    friend class OverseasAdSdk;
    StandInAdKind _kind;
    std::string _unitId;
    int _serial;
    mutable std::mutex _mutex;
    AdEventListener _listener;
    bool _destroyed = false;
    bool _exposed = false; // banners expose once, when first seen on screen
};

// The Android view built from a template ad, placed into the content view by the banner code.
struct StandInBannerView {
    std::shared_ptr<StandInAd> ad;
    int width = 0, height = 0;
    int visibility = 0; // android.view.View: VISIBLE 0, INVISIBLE 4, GONE 8
    int gravity = 0;    // android.view.Gravity bits of its layout parameters
    bool attached = false;
};

class OverseasAdSdk {
public:
    static OverseasAdSdk& Instance();

    // Settings: the file is read at init; the setters apply at once (tests).
    AdStandInSettings Settings() const;
    void SetSettings(const AdStandInSettings& s);
    void SetLoadOutcome(StandInAdKind kind, AdLoadOutcome o);
    void SetShowOutcome(StandInAdKind kind, AdShowOutcome o);
    void SetRewardOutcome(AdRewardOutcome o);
    void SetDelays(double initDelay, double loadDelay, double rewardCountdown);
    // Reads "<dataDir>/ad_standin.json" when it exists; a bad file is logged and ignored.
    void LoadSettingsFile(const std::string& path);
    static constexpr const char* kSettingsFile = "ad_standin.json";

    // The ad SDK's surface, called by its Java classes.
    void OpenDebugLog();
    struct InitListener {
        std::function<void()> strategyInitComplete, mixAdInitComplete, initComplete;
        std::function<void(int code, const std::string& channelInfo)> channelInitComplete;
    };
    void Init(const std::string& appId, const std::string& region, InitListener listener);
    void LoadAd(StandInAdKind kind, const std::string& unitId,
                std::function<void(std::shared_ptr<StandInAd>)> loaded,
                std::function<void(AdErrorResult)> failed);
    void SetListener(const std::shared_ptr<StandInAd>& ad, AdEventListener listener);
    // Full-screen shows; reward is used by rewarded ads only.
    void Show(const std::shared_ptr<StandInAd>& ad, AdRewardListener reward = {});
    void Destroy(const std::shared_ptr<StandInAd>& ad);
    // Banner views: built from a template ad, then attached to and removed from the content view.
    std::shared_ptr<StandInBannerView> BuildTemplateView(const std::shared_ptr<StandInAd>& ad);
    void AttachBanner(const std::shared_ptr<StandInBannerView>& view, int gravity);
    void DetachBanner(const std::shared_ptr<StandInBannerView>& view);
    void SetBannerVisibility(const std::shared_ptr<StandInBannerView>& view, int visibility);
    // The content view (android.R.id.content) of the desktop activity: the window.
    int ContentWidth() const;
    int ContentHeight() const;

    // The full-screen overlay, as the player sees it.
    bool OverlayShown() const;
    StandInAdKind OverlayKind() const;
    // Seconds of the rewarded count-down still to run (0 when it has paid or none runs).
    double RewardSecondsLeft() const;
    // The close button and the ad body; the pointer does the same (close only once it shows).
    bool CloseButtonVisible() const;
    // The centre of the close button on a screen of that size, in pixels with the origin at the
    // bottom left (where a player's tap closes the ad).
    static Engine::Vector3 CloseButtonCentre(int screenWidth, int screenHeight);
    bool CloseShownAd();
    bool ClickShownAd();
    // Banners on screen now (attached and visible).
    std::vector<std::shared_ptr<StandInBannerView>> VisibleBanners() const;

    // Call records, one line each: "<method> <arguments>", in call order.
    std::vector<std::string> Calls() const;
    std::size_t CountCalls(const std::string& prefix) const;
    void ClearCalls();

    // Waits until the Java side's threads have run everything released so far.
    bool WaitIdle(double timeoutSeconds = 5.0);
    // Back to a fresh stand-in: default settings, no ads, no records (tests).
    void Reset();

    // Installs the overlay's drawing and pointer hooks on the current application, once per
    // application; called by init, and by tests that draw without init.
    void InstallHooks();

private:
    OverseasAdSdk() = default;
    void Record(std::string line);
    // Runs fn on the Java side's background thread after delaySeconds of the engine's real time.
    static void Post(double delaySeconds, std::function<void()> fn);
    void ShowOverlay(const std::shared_ptr<StandInAd>& ad, AdRewardListener reward);
    void FinishOverlay(bool clicked);
    void Draw();
    void Poll();
    void ExposeVisibleBanners();
    struct Overlay;

    mutable std::mutex _mutex;
    AdStandInSettings _settings;
    std::vector<std::string> _calls;
    std::vector<std::shared_ptr<StandInBannerView>> _banners; // attached to the content view
    std::shared_ptr<Overlay> _overlay;
    int _nextSerial = 1;
    std::uint64_t _generation = 0; // Reset drops callbacks of an older generation
    Engine::Application* _hookedApp = nullptr;
};

} // namespace Bridge::Services
