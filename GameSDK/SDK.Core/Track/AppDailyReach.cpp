#include "GameSDK/SDK.Core/Track/AppDailyReach.h"

#include "Engine/App/Application.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/WeakRef.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "GameSDK/SDK.Core/SDKClock.h"
#include "GameSDK/SDK.Core/SDKDebug.h"
#include "GameSDK/SDK.Core/Track/AppTrackEventUtils.h"
#include <algorithm>
#include <sstream>

namespace SDK::Core {

namespace {
Engine::WeakRef<AppDailyReach> gInstance;
}

AppDailyReach* AppDailyReach::Create(std::vector<int> minutes) {
    if (auto* r = gInstance.Get()) return r;
    auto* scene = Engine::Scene::Active();
    if (!scene) return nullptr;
    auto* go = scene->CreateGameObject("AppDailyReach");
    scene->DontDestroyOnLoad(go);
    go->SetActive(false); // the thresholds are set before Awake reads them
    auto* r = go->AddComponent<AppDailyReach>();
    r->minutes = std::move(minutes);
    gInstance = r;
    go->SetActive(true);
    return r;
}

AppDailyReach* AppDailyReach::Instance() {
    return gInstance.Get();
}

void AppDailyReach::Awake() {
    DaterCheck();
    if (auto* app = Engine::Application::Current()) {
        Engine::WeakRef<AppDailyReach> self(this);
        _listeners.push_back(app->AddFocusListener([self](bool f) {
            if (auto* r = self.Get()) r->OnApplicationFocus(f);
        }));
        _listeners.push_back(app->AddPauseListener([self](bool p) {
            if (auto* r = self.Get()) r->OnApplicationPause(p);
        }));
        _listeners.push_back(app->AddQuitListener([self] {
            if (auto* r = self.Get()) r->OnApplicationQuit();
        }));
    }
}

void AppDailyReach::Update() {
    // A minimised app may still step frames on desktop; that is not use.
    if (_paused) return;
    if (TimerCheck()) timer += Engine::Time::unscaledDeltaTime();
}

void AppDailyReach::OnDestroy() {
    TimerSaved();
    if (auto* app = Engine::Application::Current())
        for (int h : _listeners)
            app->RemoveListener(h);
    _listeners.clear();
}

void AppDailyReach::OnApplicationFocus(bool focused) {
    if (focused) return;
    TimerSaved();
    SDKDebug::Log("AppDailyReach OnApplicationFocus TimerSaved");
}

void AppDailyReach::OnApplicationPause(bool paused) {
    _paused = paused;
    if (!paused) return;
    TimerSaved();
    SDKDebug::Log("AppDailyReach OnApplicationPause TimerSaved");
}

void AppDailyReach::OnApplicationQuit() {
    TimerSaved();
    SDKDebug::Log("AppDailyReach OnApplicationQuit TimerSaved");
}

void AppDailyReach::DaterCheck() {
    timer = Engine::PlayerPrefs::GetFloat(timerKey, 0.0f);
    dater = Engine::PlayerPrefs::GetString(daterKey, "");
    std::string today = SDKClock::DateKey(SDKClock::LocalNow());
    if (dater != today) {
        Engine::PlayerPrefs::SetString(daterKey, today);
        dater = today;
        timer = 0;
        // The stored day and timer go together: yesterday's timer under today's date would
        // count as today's use at the next launch.
        Engine::PlayerPrefs::SetFloat(timerKey, timer);
    }
    for (int m : minutes) {
        int s = m * 60;
        if (timer < static_cast<float>(s)) {
            if (!seconds) seconds.emplace();
            if (std::find(seconds->begin(), seconds->end(), s) == seconds->end()) seconds->push_back(s);
        }
    }
}

bool AppDailyReach::TimerCheck() {
    if (!seconds || seconds->empty()) return false;
    for (int i = static_cast<int>(seconds->size()) - 1; i >= 0; --i) {
        int s = (*seconds)[static_cast<std::size_t>(i)];
        if (timer >= static_cast<float>(s)) {
            TimerSaved();
            int m = s / 60;
            if (m == 15)
                AppTrackEventUtils::TrackEvent(AppTrackEventName::Daily_reach_15min);
            else if (m == 10)
                AppTrackEventUtils::TrackEvent(AppTrackEventName::Daily_reach_10min);
            seconds->erase(seconds->begin() + i);
        }
    }
    return !seconds->empty();
}

void AppDailyReach::TimerSaved() {
    Engine::PlayerPrefs::SetFloat(timerKey, timer);
    // Written out now: the store's own pause and quit saves have already run when these
    // notifications reach us, and no frame may follow to flush it.
    Engine::PlayerPrefs::Save();
    std::ostringstream t;
    t << timer;
    SDKDebug::Log("AppDailyReach TimerSaved timer:" + t.str());
}

} // namespace SDK::Core
