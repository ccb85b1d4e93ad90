/*
 * Builds the framework's root object with its components, runs them each frame and takes them down
 * again. Init records the application, the root and the handles of its hooks and listeners in one
 * static state. From then on a Framework-phase hook drives Update, settings are flushed at the end
 * of the frame and on pause or loss of focus, and a quit listener calls Shutdown. A typed shutdown
 * request normally goes through the application's quit instead of tearing things down on the spot.
 */
#include "Framework/Base/FrameworkEntry.h"

#include "Engine/App/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/Scene.h"
#include "Framework/Base/BaseComponent.h"
#include "Framework/DataTable/DataTableComponent.h"
#include "Framework/Entity/EntityComponent.h"
#include "Framework/Event/EventComponent.h"
#include "Framework/Fsm/FsmComponent.h"
#include "Framework/Localization/LocalizationComponent.h"
#include "Framework/ObjectPool/ObjectPool.h"
#include "Framework/Procedure/ProcedureComponent.h"
#include "Framework/Resource/ResourceComponent.h"
#include "Framework/Setting/SettingComponent.h"
#include "Framework/Sound/SoundComponent.h"
#include "Framework/UI/UIComponent.h"

namespace Framework {

namespace {
struct EntryState {
    Engine::Application* app = nullptr;
    // Held weakly, so the root may be gone before the framework shuts down; Update and Shutdown
    // both check for null.
    Engine::WeakRef<Engine::GameObject> root;
    std::vector<int> hooks;
    std::vector<int> listeners;
    bool shuttingDown = false;
};
EntryState& State() {
    static EntryState s;
    return s;
}
// Outlives the shutdown it asks for, so the executable can read it after the loop.
bool gRestartRequested = false;

void SaveSettings() {
    if (auto* s = FrameworkEntry::Get<SettingComponent>()) s->Flush();
}
} // namespace

Engine::GameObject* FrameworkEntry::RootObject() {
    return State().root.Get();
}
Engine::GameObject* FrameworkEntry::Root() {
    return RootObject();
}
bool FrameworkEntry::IsInitialized() {
    return State().root.Get() != nullptr;
}

Engine::GameObject* FrameworkEntry::Init(Engine::Application& app, const FrameworkOptions& options) {
    auto& s = State();
    // A repeated call returns the live root and ignores the application and options passed to it.
    if (s.root) return s.root.Get();
    s = EntryState{};
    s.app = &app;
    Engine::Scene& scene = app.scene();
    Engine::GameObject* go = scene.CreateGameObject("GameFramework");
    scene.DontDestroyOnLoad(go);
    s.root = go;
    go->AddComponent<BaseComponent>();
    go->AddComponent<EventComponent>();
    go->AddComponent<ProcedureComponent>();
    go->AddComponent<FsmComponent>();
    go->AddComponent<EntityComponent>();
    go->AddComponent<UIComponent>();
    go->AddComponent<ResourceComponent>();
    go->AddComponent<SoundComponent>();
    go->AddComponent<DataTableComponent>();
    auto* setting = go->AddComponent<SettingComponent>();
    go->AddComponent<LocalizationComponent>();
    go->AddComponent<ObjectPoolComponent>();
    // With an empty dataDir no settings file is opened here; "data" would open
    // "data/settings.json".
    if (!options.dataDir.empty()) setting->Open(options.dataDir + "/settings.json");

    // Order 0 puts this ahead of the tweens, which the UI module hooks into the same phase at
    // order 900.
    s.hooks.push_back(app.AddPhaseHook(Engine::FramePhase::Framework, 0, [] {
        Update(Engine::Time::deltaTime(), Engine::Time::unscaledDeltaTime());
    }));
    s.hooks.push_back(app.AddPhaseHook(Engine::FramePhase::EndOfFrame, 0, [] { SaveSettings(); }));
    s.listeners.push_back(app.AddPauseListener([](bool paused) {
        // Mobile systems may end a paused application without a quit, so this can be the last
        // chance to save.
        if (paused) SaveSettings();
    }));
    s.listeners.push_back(app.AddFocusListener([](bool focused) {
        if (!focused) SaveSettings();
    }));
    s.listeners.push_back(app.AddQuitListener([] { Shutdown(); }));
    return go;
}

// A new component that needs a frame update must get its own line here. Adding it to the root in
// Init is not enough, because FrameworkComponent turns the scene's own update off.
void FrameworkEntry::Update(float elapse, float realElapse) {
    Engine::GameObject* go = RootObject();
    if (!go) return;
    // Events first: what was fired last frame is heard before anything moves on. Then the flow
    // (procedures, machines) decides, then the managers carry out the shows, opens and loads it
    // asked for, so they complete on this update in request order.
    if (auto* c = go->GetComponent<EventComponent>()) c->FrameworkUpdate(elapse, realElapse);
    if (auto* c = go->GetComponent<ProcedureComponent>()) c->FrameworkUpdate(elapse, realElapse);
    if (auto* c = go->GetComponent<FsmComponent>()) c->FrameworkUpdate(elapse, realElapse);
    if (auto* c = go->GetComponent<EntityComponent>()) c->FrameworkUpdate(elapse, realElapse);
    if (auto* c = go->GetComponent<UIComponent>()) c->FrameworkUpdate(elapse, realElapse);
    if (auto* c = go->GetComponent<ResourceComponent>()) c->FrameworkUpdate(elapse, realElapse);
    if (auto* c = go->GetComponent<SoundComponent>()) c->FrameworkUpdate(elapse, realElapse);
}

void FrameworkEntry::Shutdown() {
    auto& s = State();
    // A component's Shutdown may ask for shutdown again; the flag makes that inner call return at
    // once. The reset at the end clears it, so Init can start over.
    if (s.shuttingDown) return;
    s.shuttingDown = true;
    if (Engine::GameObject* go = s.root.Get()) {
        auto shut = [&](FrameworkComponent* c) {
            // Guarded one by one, so a throw in one component does not keep the rest from shutting
            // down.
            if (c) Engine::Scene::Guard("framework shutdown", [&] { c->Shutdown(); });
        };
        // The flow first (its leave callbacks still use the managers), the settings last.
        shut(go->GetComponent<ProcedureComponent>());
        shut(go->GetComponent<FsmComponent>());
        shut(go->GetComponent<UIComponent>());
        shut(go->GetComponent<EntityComponent>());
        shut(go->GetComponent<SoundComponent>());
        shut(go->GetComponent<ResourceComponent>());
        shut(go->GetComponent<DataTableComponent>());
        shut(go->GetComponent<EventComponent>());
        shut(go->GetComponent<ObjectPoolComponent>());
        shut(go->GetComponent<SettingComponent>());
        Engine::Object::Destroy(go);
    }
    // The stored pointer is compared before it is used, since the application it names may no
    // longer be the current one.
    if (s.app && Engine::Application::Current() == s.app) {
        for (int h : s.hooks)
            s.app->RemovePhaseHook(h);
        for (int h : s.listeners)
            s.app->RemoveListener(h);
    }
    s = EntryState{};
}

// None shuts down at once. The other types ask the application to quit, and fall back to a direct
// shutdown when the stored application is not the current one.
void FrameworkEntry::Shutdown(ShutdownType type) {
    if (type == ShutdownType::None) {
        Shutdown();
        return;
    }
    if (type == ShutdownType::Restart) gRestartRequested = true;
    // Ending the loop, not shutting down here: the request may come from inside a frame, and the
    // application's quit shuts the framework down at a frame boundary.
    Engine::Application* app = State().app;
    if (app && Engine::Application::Current() == app)
        app->Quit();
    else
        Shutdown();
}

// Once set, the flag stays true until the process ends.
bool FrameworkEntry::RestartRequested() {
    return gRestartRequested;
}

} // namespace Framework
