/*
 * Keeps one UI module for the process and drives it from the application's frame phases. Install
 * creates the event system and hooks input polling, tween updates and drawing into the frame;
 * Uninstall kills the tweens and frees the event system. DrawCanvases gathers the visible graphics
 * afresh on each call and draws them in list order.
 */
#include "Engine/UI/UI.h"

#include "Engine/App/Application.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Tween.h"
#include "Engine/UI/UIDrawList.h"
#include <memory>
#include <vector>

namespace Engine::UI {

namespace {

struct Module {
    Application* app = nullptr;
    std::vector<int> hooks;
    int quitListener = 0;
    std::unique_ptr<EventSystem> events;
};

std::unique_ptr<Module>& Current() {
    static std::unique_ptr<Module> m;
    return m;
}

} // namespace

void Install(Application& app) {
    // A repeated Install replaces the earlier module, so no hook runs twice in a frame.
    Uninstall();
    Input::Install(); // pointers are read before the UI dispatches them
    auto m = std::make_unique<Module>();
    m->app = &app;
    m->events = std::make_unique<EventSystem>();
    // The Poll hook captures this raw pointer. It stays valid when the module moves into
    // Current(), because the event system itself does not move.
    EventSystem* events = m->events.get();
    m->hooks.push_back(app.AddPhaseHook(FramePhase::Poll, 100, [events] { events->PollInput(); }));
    m->hooks.push_back(app.AddPhaseHook(
        FramePhase::Framework, 900, [] { Tween::UpdateAll(Time::deltaTime(), Time::unscaledDeltaTime()); }));
    m->hooks.push_back(app.AddPhaseHook(FramePhase::Render, 100, [] { DrawCanvases(); }));
    m->quitListener = app.AddQuitListener([] {
        // The application is going away: forget it without touching it again.
        if (auto& cur = Current()) cur->app = nullptr;
        Uninstall();
    });
    Current() = std::move(m);
}

void Uninstall() {
    auto& m = Current();
    if (!m) return;
    // Null when the application is quitting, in which case its hooks and listener are left alone.
    if (m->app) {
        for (int h : m->hooks)
            m->app->RemovePhaseHook(h);
        m->app->RemoveListener(m->quitListener);
    }
    Tween::KillAll();
    m.reset();
}

EventSystem* eventSystem() {
    return Current() ? Current()->events.get() : nullptr;
}

void DrawCanvases() {
    Application* app = Application::Current();
    if (!app || !app->renderer()) return;
    UIDrawContext ctx;
    ctx.renderer = app->renderer();
    ctx.screenHeight = static_cast<float>(app->screenHeight());
    for (const UIDrawItem& item : CollectUIDrawList()) {
        ctx.alpha = item.alpha;
        ctx.scaleFactor = item.scaleFactor;
        Scene::Guard("UI draw", [&] { item.graphic->Draw(ctx); });
    }
}

} // namespace Engine::UI
