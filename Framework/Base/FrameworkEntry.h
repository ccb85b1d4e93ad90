#pragma once
// Builds the framework in one visible place: the persistent "GameFramework" object with every
// framework component, and the frame hooks that update them. Once a frame, in the framework
// phase, the components run in this order: event delivery (so handlers see last frame's events
// first), procedures, state machines, entities, UI forms, resources, sound. At the end of every
// frame, and on pause, focus loss and quit, the settings are saved. The game's GameEntry wraps
// this and reaches the components through Get<T>().
#include "Engine/Scene/WeakRef.h"
#include <string>

namespace Engine {
class Application;
class GameObject;
} // namespace Engine

namespace Framework {

struct FrameworkOptions {
    // Where settings.json lives; empty keeps the settings in memory only.
    std::string dataDir;
};

// How the framework is asked to end: None shuts the components down and leaves the application
// running; Quit ends the application (whose quit shuts the framework down); Restart does the
// same and has the executable start the game again, e.g. after a change of language.
enum class ShutdownType { None, Restart, Quit };

class FrameworkEntry {
public:
    // Creates the components on the application's scene and hooks them into its frame. A second
    // call without Shutdown returns the existing object.
    static Engine::GameObject* Init(Engine::Application& app, const FrameworkOptions& options = {});
    // Shuts the components down (procedures first, settings saved last) and removes the hooks.
    // Runs on its own at quit.
    static void Shutdown();
    static void Shutdown(ShutdownType type);
    // A Restart was asked for during this run (read by the executable once the loop has ended).
    static bool RestartRequested();
    static bool IsInitialized();
    static Engine::GameObject* Root();

    // The registered component of that kind, or null.
    template <class T> static T* Get();

    // The framework phase's work, in the order above; public for tests that drive it directly.
    static void Update(float elapseSeconds, float realElapseSeconds);

private:
    static Engine::GameObject* RootObject();
};

} // namespace Framework

#include "Engine/Scene/GameObject.h"

namespace Framework {
template <class T> T* FrameworkEntry::Get() {
    Engine::GameObject* root = RootObject();
    return root ? root->GetComponent<T>() : nullptr;
}
} // namespace Framework
