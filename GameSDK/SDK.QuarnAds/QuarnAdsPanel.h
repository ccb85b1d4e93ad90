#pragma once
// The on-screen native icon ad: the icon of the bid won through QuarnAdsUtils, a count-down
// slider on unscaled time and a growing reward (100, 200, ... up to the maximum, then the maximum
// again). When the count-down has run out, the player opens the ad (icon or close button) and then
// claims the reward, which is paid through SDKManager::OnQuarnRewarded. Ads refresh every
// count-down period, a failed round is retried after the settings' retry delay, and an opened ad
// fetches the next bid in turn at once.
//
// Rounds carry a generation number: a new chain (a click, a refresh) makes every older one stop
// at its next step, so there is never more than one retry chain. The rounds are routines of the
// panel, so destroying it ends every wait and round. The boot puts one panel in the scene on its
// own canvas (CreatePersistent); the ten references are paths in its template.
#include "Engine/Core/Rect.h"
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"
#include "GameSDK/SDK.Core/Async/CancellationToken.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Engine {
class Button;
class Image;
class RectTransform;
class Scene;
class Slider;
class Sprite;
class Text;
} // namespace Engine

namespace SDK::ZQuarnAds {

class QuarnAdsPanel : public Engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Assets/GameSDK/Prefabs/QuarnAdsPanel.prefab";
    static constexpr float speed = 90; // spin of the ready marker, degrees a second
    static constexpr double kStartDelaySeconds = 5;

    // Registers the SDK's UI component types for templates (once is enough; again does no harm).
    static void RegisterComponents();
    // Instantiates the panel's template as a root object kept across scene loads; null (logged)
    // when the template cannot be built.
    static QuarnAdsPanel* CreatePersistent(Engine::Scene& scene);
    // How an ad's link is opened (Engine::OpenURL until set; null goes back to it). Tests record.
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);

    int MinValue() const;
    int AddValue() const;
    int MaxValue() const;
    // The settings' count-down, never below one second.
    int SecondsCountdown() const;
    int CurValue() const;

    // Starts a new chain: cancels the pending wait, waits seconds of unscaled time, then a round.
    void ShowQuarnAds(int seconds, bool next);
    void OnAdsLoaded(const std::string& title, std::shared_ptr<Engine::Sprite> image, const std::string& url,
                     const nlohmann::json& markup);
    void SliderReset();
    void SliderUpdate();
    void SliderComplete();
    void SetValue(int n);
    void RotZUpdate();
    void OnIconClick();
    void OnClaimClick();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Template fields: resPanel, resRotZ, resIcon, resSlider, resValue, btnResClick, btnResClose,
    // retPanel, retValue, btnRetClick (paths below this object).
    void Deserialize(const nlohmann::json& fields) override;

    // Screen rectangles the panel takes now: the card once an ad is shown and the claim panel while
    // open (the close button and the burst reach up to 16 units past the card). Game UI that must
    // not lie under the panel keeps clear of them.
    std::vector<Engine::Rect> ShownScreenRects() const;

    // A form whose own content lies under the card's usual place moves the card while the form is
    // shown: the card's top-left corner sits on the spot's (a node of the form, followed every
    // frame), and the claim panel keeps its place beside the card. The latest spot still held
    // wins; once every spot is released (or gone) the card is back where the template has it.
    void RequestPlace(Engine::RectTransform* spot);
    void ReleasePlace(Engine::RectTransform* spot);

    // State, for the game's tests and diagnostics.
    bool rewarded() const { return _rewarded; }
    bool updating() const { return _updating; }
    float secondsTimer() const { return _secondsTimer; }
    int curIndex() const { return _curIndex; }
    const std::string& appUrl() const { return _appUrl; }
    std::uint64_t generation() const { return _generation; }

private:
    Engine::Routine FirstActive();
    Engine::Routine Round(std::uint64_t generation, int seconds, bool next, Core::CancellationToken token);
    Engine::Routine LoadQuarnAds(std::uint64_t generation, bool next);
    // The impression or click trackers one after another; a click's then start the next bid.
    Engine::Routine RequestTrackers(std::vector<std::string> urls, bool click);
    void Resolve();
    void ApplyPlace();
    static std::vector<std::string> Trackers(const nlohmann::json& markup, bool click);

    Engine::WeakRef<Engine::GameObject> m_ResPanel;
    Engine::WeakRef<Engine::GameObject> m_ResRotZ;
    Engine::WeakRef<Engine::Image> m_ResIcon;
    Engine::WeakRef<Engine::Slider> m_ResSlider;
    Engine::WeakRef<Engine::Text> m_ResValue;
    Engine::WeakRef<Engine::Button> m_BtnResClick;
    Engine::WeakRef<Engine::Button> m_BtnResClose;
    Engine::WeakRef<Engine::GameObject> m_RetPanel;
    Engine::WeakRef<Engine::Text> m_RetValue;
    Engine::WeakRef<Engine::Button> m_BtnRetClick;
    std::unique_ptr<Core::CancellationTokenSource> _cts;
    std::string _appUrl;
    int _curIndex = -1;
    nlohmann::json _adm;
    bool _rewarded = false;
    bool _updating = false;
    float _secondsTimer = 0;
    std::uint64_t _generation = 0;
    std::vector<std::string> _paths;
    std::vector<Engine::WeakRef<Engine::RectTransform>> _places;
    bool _homeKnown = false;
    Engine::Vector2 _resHome, _retHome;
};

} // namespace SDK::ZQuarnAds
