#include "GameSDK/SDK.QuarnAds/QuarnAdsPanel.h"

#include "Engine/Assets/Template.h"
#include "Engine/Core/Time.h"
#include "Engine/Net/Http.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "GameSDK/SDK.Core/Async/SDKTask.h"
#include "GameSDK/SDK.Core/SDKDebug.h"
#include "GameSDK/SDK.Core/SDKSettings.h"
#include "GameSDK/SDK.QuarnAds/QuarnAdsUtils.h"
#include "GameSDK/SDK.Runtime/PanelSizeFitter.h"
#include "GameSDK/SDK.Runtime/SDKManager.h"
#include "GameSDK/SDK.Runtime/ZGameAnalytics/GameAnalyticsUtils.h"
#include <algorithm>

namespace SDK::ZQuarnAds {

using Core::GAAdAction;
using Core::GAAdError;
using Core::GAAdType;
using Core::SDKDebug;
using ZGameAnalytics::GameAnalyticsUtils;

namespace {

std::function<bool(const std::string&)>& Opener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

void AdEvent(GAAdAction action, GAAdError error = GAAdError::None) {
    GameAnalyticsUtils::NewAdEvent(action, GAAdType::OfferWall, "Icon", error);
}

const Core::SDKSettings* Settings() {
    return Core::SDKSettings::Instance();
}

void Show(Engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Tracker URLs may carry the device's ids; the log gets them masked.
std::string ForLog(const std::string& text) {
    const auto& facts = QuarnAdsUtils::Facts();
    return QuarnAdsUtils::Mask(text, facts.gaid, "");
}

const char* kFields[] = {"resPanel",    "resRotZ",     "resIcon",  "resSlider", "resValue",
                         "btnResClick", "btnResClose", "retPanel", "retValue",  "btnRetClick"};

} // namespace

void QuarnAdsPanel::RegisterComponents() {
    Engine::ComponentRegistry::Register<QuarnAdsPanel>("QuarnAdsPanel");
    Engine::ComponentRegistry::Register<Runtime::PanelSizeFitter>("PanelSizeFitter");
}

QuarnAdsPanel* QuarnAdsPanel::CreatePersistent(Engine::Scene& scene) {
    RegisterComponents();
    Engine::AssetError error;
    Engine::GameObject* root = Engine::Template::Instantiate(kTemplatePath, nullptr, &error);
    if (!root) {
        SDKDebug::LogError("QuarnAdsPanel CreatePersistent: " + error.message);
        return nullptr;
    }
    scene.DontDestroyOnLoad(root);
    auto* panel = root->GetComponent<QuarnAdsPanel>();
    if (!panel)
        SDKDebug::LogError(std::string("QuarnAdsPanel CreatePersistent: ") + kTemplatePath + " has no panel");
    return panel;
}

void QuarnAdsPanel::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    Opener() = std::move(opener);
}

int QuarnAdsPanel::MinValue() const {
    return Settings() ? Settings()->quarnMinReward : 100;
}
int QuarnAdsPanel::AddValue() const {
    return Settings() ? Settings()->quarnAddReward : 100;
}
int QuarnAdsPanel::MaxValue() const {
    return Settings() ? Settings()->quarnMaxReward : 1000;
}
int QuarnAdsPanel::SecondsCountdown() const {
    // A zero or negative remote value must not pay every frame or run rounds back to back.
    return std::max(1, Settings() ? Settings()->quarnCountdown : 60);
}
int QuarnAdsPanel::CurValue() const {
    long long v = static_cast<long long>(MinValue()) + static_cast<long long>(_curIndex) * AddValue();
    if (v < MinValue()) v = MinValue();
    if (v > MaxValue()) v = MaxValue();
    return static_cast<int>(v);
}

void QuarnAdsPanel::Deserialize(const nlohmann::json& fields) {
    _paths.clear();
    for (const char* key : kFields) {
        auto it = fields.find(key);
        if (it == fields.end() || !it->is_string())
            throw std::runtime_error(std::string(key) + ": expected a path");
        _paths.push_back(it->get<std::string>());
    }
}

void QuarnAdsPanel::Resolve() {
    if (_paths.size() != std::size(kFields)) return;
    auto node = [&](int i) -> Engine::GameObject* {
        auto* t = transform()->Find(_paths[i]);
        if (!t) SDKDebug::LogError("QuarnAdsPanel: no node " + _paths[i]);
        return t ? t->gameObject() : nullptr;
    };
    auto component = [&]<class T>(int i, T*) -> T* {
        auto* go = node(i);
        return go ? go->GetComponent<T>() : nullptr;
    };
    m_ResPanel = node(0);
    m_ResRotZ = node(1);
    m_ResIcon = component(2, static_cast<Engine::Image*>(nullptr));
    m_ResSlider = component(3, static_cast<Engine::Slider*>(nullptr));
    m_ResValue = component(4, static_cast<Engine::Text*>(nullptr));
    m_BtnResClick = component(5, static_cast<Engine::Button*>(nullptr));
    m_BtnResClose = component(6, static_cast<Engine::Button*>(nullptr));
    m_RetPanel = node(7);
    m_RetValue = component(8, static_cast<Engine::Text*>(nullptr));
    m_BtnRetClick = component(9, static_cast<Engine::Button*>(nullptr));
    auto* res = m_ResPanel ? Engine::RectTransform::Of(m_ResPanel.Get()) : nullptr;
    auto* ret = m_RetPanel ? Engine::RectTransform::Of(m_RetPanel.Get()) : nullptr;
    if (res && ret) {
        _resHome = res->anchoredPosition();
        _retHome = ret->anchoredPosition();
        _homeKnown = true;
    }
    ApplyPlace();
}

void QuarnAdsPanel::RequestPlace(Engine::RectTransform* spot) {
    ReleasePlace(spot);
    if (spot) _places.emplace_back(spot);
    ApplyPlace();
}

void QuarnAdsPanel::ReleasePlace(Engine::RectTransform* spot) {
    std::erase_if(_places,
                  [spot](const Engine::WeakRef<Engine::RectTransform>& r) { return !r || r.Get() == spot; });
    ApplyPlace();
}

void QuarnAdsPanel::ApplyPlace() {
    if (!_homeKnown) return; // before Start: applied once the nodes are known
    auto* res = m_ResPanel ? Engine::RectTransform::Of(m_ResPanel.Get()) : nullptr;
    auto* ret = m_RetPanel ? Engine::RectTransform::Of(m_RetPanel.Get()) : nullptr;
    auto* area = res && res->transform()->parent()
                     ? Engine::RectTransform::Of(res->transform()->parent()->gameObject())
                     : nullptr;
    if (!res || !ret || !area) return;
    std::erase_if(_places, [](const Engine::WeakRef<Engine::RectTransform>& r) { return !r; });
    Engine::Vector2 at = _resHome;
    if (!_places.empty() && area->rect().width > 0) {
        // The card is anchored at the top-left corner of its area, on a canvas of its own: the
        // spot is matched on the screen.
        Engine::Rect screen = area->screenRect(), spot = _places.back()->screenRect();
        float s = screen.width / area->rect().width;
        if (s > 0) at = Engine::Vector2((spot.xMin() - screen.xMin()) / s, (spot.yMax() - screen.yMax()) / s);
    }
    res->SetAnchoredPosition(at);
    ret->SetAnchoredPosition(at + (_retHome - _resHome));
}

void QuarnAdsPanel::Start() {
    Resolve();
    StartCoroutine(FirstActive());
}

Engine::Routine QuarnAdsPanel::FirstActive() {
    Show(m_ResPanel.Get(), false);
    Show(m_RetPanel.Get(), false);
    co_await Engine::NextFrame();
    if (auto* b = m_BtnResClick.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([this] { OnIconClick(); });
    }
    if (auto* b = m_BtnResClose.Get()) {
        b->onClick.RemoveAllListeners();
        // The close button opens the ad like the icon does.
        b->onClick.AddListener([this] {
            if (auto* icon = m_BtnResClick.Get()) icon->onClick.Invoke();
        });
    }
    if (auto* b = m_BtnRetClick.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([this] { OnClaimClick(); });
    }
    auto wait = Core::SDKTask::Delay(kStartDelaySeconds, Core::DelayType::UnscaledDeltaTime);
    co_await std::move(wait);
    ShowQuarnAds(0, false);
}

void QuarnAdsPanel::ShowQuarnAds(int seconds, bool next) {
    if (_cts) _cts->Cancel();
    _cts = std::make_unique<Core::CancellationTokenSource>();
    std::uint64_t generation = ++_generation;
    StartCoroutine(Round(generation, seconds, next, _cts->Token()));
}

Engine::Routine QuarnAdsPanel::Round(std::uint64_t generation, int seconds, bool next,
                                     Core::CancellationToken token) {
    if (seconds > 0) {
        auto wait = Core::SDKTask::Delay(seconds, Core::DelayType::UnscaledDeltaTime, token);
        co_await std::move(wait);
    }
    if (token.IsCancellationRequested() || generation != _generation) co_return;
    auto load = LoadQuarnAds(generation, next);
    co_await std::move(load);
}

Engine::Routine QuarnAdsPanel::LoadQuarnAds(std::uint64_t generation, bool next) {
    auto ok = std::make_shared<bool>(false);
    auto loader = [this, generation](const std::string& title, std::shared_ptr<Engine::Sprite> image,
                                     const std::string& url, const nlohmann::json& markup) {
        if (generation == _generation) OnAdsLoaded(title, std::move(image), url, markup);
    };
    auto round = QuarnAdsUtils::LoadAdsData(loader, next, ok);
    co_await std::move(round);
    // A newer chain has started meanwhile: it carries on, this one ends here.
    if (generation != _generation) co_return;
    if (*ok) {
        SDKDebug::Log("QuarnAdsPanel LoadQuarnAds");
        ShowQuarnAds(SecondsCountdown(), false);
        co_return;
    }
    SDKDebug::LogError("QuarnAdsPanel LoadQuarnAds");
    auto wait =
        Core::SDKTask::Delay(Settings() ? Settings()->retryDelay : 3, Core::DelayType::UnscaledDeltaTime);
    co_await std::move(wait);
    if (generation != _generation) co_return;
    AdEvent(GAAdAction::FailedShow, GAAdError::InternalError);
    ShowQuarnAds(0, false);
}

void QuarnAdsPanel::OnAdsLoaded(const std::string&, std::shared_ptr<Engine::Sprite> image,
                                const std::string& url, const nlohmann::json& markup) {
    AdEvent(GAAdAction::Loaded);
    if (!_rewarded && !_updating) SliderReset();
    if (auto* icon = m_ResIcon.Get()) icon->SetSprite(std::move(image));
    Show(m_ResPanel.Get(), true);
    _appUrl = url;
    _adm = markup;
    StartCoroutine(RequestTrackers(Trackers(markup, false), false));
}

std::vector<std::string> QuarnAdsPanel::Trackers(const nlohmann::json& markup, bool click) {
    std::vector<std::string> out;
    if (!markup.is_object()) return out;
    auto native = markup.find("native");
    if (native == markup.end() || !native->is_object()) return out;
    const nlohmann::json* list = nullptr;
    if (!click) {
        auto it = native->find("imptrackers");
        if (it != native->end()) list = &*it;
    } else if (auto link = native->find("link"); link != native->end() && link->is_object()) {
        auto it = link->find("clicktrackers");
        if (it != link->end()) list = &*it;
    }
    if (!list || !list->is_array()) return out;
    for (const auto& entry : *list)
        out.push_back(entry.is_string() ? entry.get<std::string>() : entry.dump());
    return out;
}

Engine::Routine QuarnAdsPanel::RequestTrackers(std::vector<std::string> urls, bool click) {
    for (const auto& url : urls) {
        auto answer = std::make_shared<QuarnText>();
        auto get = QuarnAdsUtils::GetString(url, answer);
        co_await std::move(get);
        // A failed tracker ends the handler: after a click the next bid waits for the timed round.
        if (answer->status == QuarnText::Status::Failed) co_return;
        if (answer->status == QuarnText::Status::Ok)
            SDKDebug::Log(std::string("QuarnAdsPanel ") + (click ? "clicktracker" : "imptracker") +
                          " url:" + ForLog(url) + " ret:" + ForLog(answer->text));
    }
    if (click) ShowQuarnAds(0, true);
}

std::vector<Engine::Rect> QuarnAdsPanel::ShownScreenRects() const {
    std::vector<Engine::Rect> out;
    for (Engine::GameObject* panel : {m_ResPanel.Get(), m_RetPanel.Get()}) {
        if (!panel || !panel->activeInHierarchy()) continue;
        if (auto* rect = Engine::RectTransform::Of(panel)) out.push_back(rect->screenRect());
    }
    return out;
}

void QuarnAdsPanel::Update() {
    SliderUpdate();
    RotZUpdate();
    // The card's area follows the safe area and the banner: a moved card follows it too.
    if (!_places.empty()) ApplyPlace();
}

void QuarnAdsPanel::SliderUpdate() {
    if (!_updating) return;
    _secondsTimer += Engine::Time::unscaledDeltaTime();
    float value = std::clamp(_secondsTimer / static_cast<float>(SecondsCountdown()), 0.0f, 1.0f);
    if (auto* slider = m_ResSlider.Get()) slider->SetValue(value);
    if (value >= 1.0f) SliderComplete();
}

void QuarnAdsPanel::SliderComplete() {
    _rewarded = true;
    _updating = false;
    if (auto* close = m_BtnResClose.Get()) Show(close->gameObject(), true);
    Show(m_ResRotZ.Get(), true);
}

void QuarnAdsPanel::RotZUpdate() {
    if (auto* marker = m_ResRotZ.Get())
        marker->transform()->Rotate(Engine::Vector3(0, 0, speed * Engine::Time::unscaledDeltaTime()));
}

void QuarnAdsPanel::SliderReset() {
    if (_rewarded) {
        // Through zero, so that the same amount twice in a row still notifies the game.
        auto& reward = Runtime::SDKManager::OnQuarnRewarded();
        reward.SetValueWithoutEvent(0);
        reward.SetValue(CurValue());
    }
    ++_curIndex;
    SetValue(CurValue());
    _secondsTimer = 0;
    if (auto* slider = m_ResSlider.Get()) slider->SetValue(0);
    _rewarded = false;
    _updating = true;
    if (auto* close = m_BtnResClose.Get()) Show(close->gameObject(), false);
    Show(m_ResRotZ.Get(), false);
}

void QuarnAdsPanel::SetValue(int n) {
    if (auto* t = m_ResValue.Get()) t->SetText(" + " + std::to_string(n));
    if (auto* t = m_RetValue.Get()) t->SetText(" x " + std::to_string(n));
}

void QuarnAdsPanel::OnIconClick() {
    AdEvent(GAAdAction::Clicked);
    if (_appUrl.empty()) return;
    if (QuarnAdsUtils::IsFetchableUrl(_appUrl)) {
        auto& opener = Opener();
        bool opened = opener ? opener(_appUrl) : Engine::OpenURL(_appUrl);
        if (!opened) SDKDebug::LogWarning("QuarnAdsPanel the ad's link could not be opened");
    } else {
        SDKDebug::LogWarning("QuarnAdsPanel the ad's link is not http or https; not opened");
    }
    if (_rewarded) Show(m_RetPanel.Get(), true);
    StartCoroutine(RequestTrackers(Trackers(_adm, true), true));
}

void QuarnAdsPanel::OnClaimClick() {
    try {
        SliderReset();
    } catch (const std::exception& e) {
        SDKDebug::LogError(std::string("QuarnAdsPanel BtnRetClick:") + e.what());
    }
    Show(m_RetPanel.Get(), false);
}

void QuarnAdsPanel::OnDestroy() {
    if (_cts) _cts->Cancel();
    // Newer than any chain still running: none of them takes another step.
    ++_generation;
}

} // namespace SDK::ZQuarnAds
