#pragma once
// Carries work from any thread (Java-side callbacks, ad SDK listeners) to the main thread: a
// queue, emptied once a frame by the one dispatcher behaviour, which lives on a persistent scene
// object created by Initialize before the first scene. Work queued before the dispatcher exists
// waits for its first frame; work queued during a drain runs in the same drain. A throw ends that
// frame's drain (logged by the engine); the rest runs from the next frame on.
#include "Engine/Scene/Behaviour.h"
#include <functional>

namespace SDK::Core {

class SDKThreadDispatcher : public Engine::Behaviour {
public:
    // Creates the dispatcher once; later calls do nothing while it lives.
    static void Initialize();
    static SDKThreadDispatcher* Instance();
    // Any thread. A null action is ignored.
    static void RunOnMainThread(std::function<void()> action);
    static std::size_t QueuedCount();
    // Drops queued work (tests).
    static void Clear();

    void Update() override;

private:
    static void Drain();
};

} // namespace SDK::Core
