/*
 * Paints a bar and a number of seconds straight through SDL and runs them down from a routine. The
 * two sides share the object's alpha, slider and text: the routine writes them once a frame, and a
 * render-phase hook reads them and paints nothing while alpha is 0. Awake installs the hook and
 * OnDestroy removes it, so the overlay needs no Update.
 */
#include "GameSDK/SDK.Ads/AdsCountDown.h"

#include "Engine/App/Application.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/TextCache.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "GameSDK/SDK.Core/Async/SDKTask.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace SDK::ZAds {

void AdsCountDown::Awake() {
    gameObject()->scene()->DontDestroyOnLoad(gameObject());
    _alpha = 0;
    if (auto* app = Engine::Application::Current())
        _drawHook = app->AddPhaseHook(Engine::FramePhase::Render, 900000,
                                      [ref = Engine::WeakRef<AdsCountDown>(this)] {
                                          // The hook holds a weak reference, so a call after the
                                          // component is gone does nothing.
                                          if (ref) ref->Draw();
                                      });
}

void AdsCountDown::OnDestroy() {
    if (auto* app = Engine::Application::Current(); app && _drawHook) app->RemovePhaseHook(_drawHook);
    _drawHook = 0;
}

AdsCountDown* AdsCountDown::CreatePersistent() {
    auto* scene = Engine::Scene::Active();
    if (!scene) return nullptr;
    if (auto* existing = scene->FindObjectOfType<AdsCountDown>(true)) return existing;
    auto* go = scene->CreateGameObject("AdsCountDown");
    return go->AddComponent<AdsCountDown>();
}

Engine::Routine AdsCountDown::Play(Engine::WeakRef<AdsCountDown> self, Core::CancellationToken token) {
    if (!self) co_return;
    self->_alpha = 1;
    auto& slider = self->_slider;
    slider.wholeNumbers = false;
    slider.maxValue = slider.minValue + self->_duration;
    slider.value = slider.maxValue;
    float timer = slider.maxValue;
    do {
        self->_slider.value = timer;
        // Rounded to the nearest second: running from 5 down to 0, the text turns from 5 to 4 just
        // below 4.5 and reads 0 for the last half second.
        self->_second = std::to_string(static_cast<long>(std::lround(timer)));
        auto frame = Core::SDKTask::NextFrame(token);
        co_await std::move(frame);
        // The object may be destroyed during the wait, so this comes before any member is touched.
        // Cancellation instead leaves the loop, so that the overlay is still hidden.
        if (!self) co_return;
        if (token.IsCancellationRequested()) break;
        timer -= Engine::Time::unscaledDeltaTime();
    } while (timer > self->_slider.minValue);
    self->_alpha = 0;
}

void AdsCountDown::Draw() const {
    auto* app = Engine::Application::Current();
    SDL_Renderer* r = app ? app->renderer() : nullptr;
    if (!r || _alpha <= 0) return;
    int w = app->screenWidth(), h = app->screenHeight();
    auto a = static_cast<Uint8>(std::lround(_alpha * 200));
    SDL_Rect back{w / 8, h / 2 - h / 20, w * 3 / 4, h / 10};
    SDL_SetRenderDrawColor(r, 20, 20, 30, a);
    SDL_RenderFillRect(r, &back);
    float span = _slider.maxValue - _slider.minValue;
    // With a range of 0 to 5 and a value of 2, f is 0.4 and the bar fills 40% of the inner width.
    // A range of zero gives an empty bar instead of a division by zero.
    float f = span > 0 ? (_slider.value - _slider.minValue) / span : 0;
    SDL_Rect bar{back.x + 8, back.y + back.h - 20,
                 static_cast<int>((back.w - 16) * std::clamp(f, 0.0f, 1.0f)), 12};
    SDL_SetRenderDrawColor(r, 250, 200, 60, a);
    SDL_RenderFillRect(r, &bar);
    // The seconds left, above the bar.
    int size = std::max(12, (bar.y - back.y) * 7 / 10);
    auto text = Engine::TextCache::Get(r, _second, size, Engine::Color(0.95f, 0.95f, 0.97f, _alpha));
    if (!text.texture) return;
    SDL_Rect dst{back.x + (back.w - text.width) / 2, back.y + (bar.y - back.y - text.height) / 2, text.width,
                 text.height};
    SDL_RenderCopy(r, text.texture, nullptr, &dst);
}

} // namespace SDK::ZAds
