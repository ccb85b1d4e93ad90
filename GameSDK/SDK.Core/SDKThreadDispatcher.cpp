#include "GameSDK/SDK.Core/SDKThreadDispatcher.h"

#include "Engine/Scene/Scene.h"
#include "Engine/Scene/WeakRef.h"
#include <deque>
#include <mutex>

namespace SDK::Core {

namespace {
struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> actions;
};
Queue& ExecutionQueue() {
    static Queue q;
    return q;
}
Engine::WeakRef<SDKThreadDispatcher> gInstance;
} // namespace

void SDKThreadDispatcher::Initialize() {
    if (gInstance) return;
    auto* scene = Engine::Scene::Active();
    if (!scene) return;
    auto* go = scene->CreateGameObject("SDKThreadDispatcher");
    gInstance = go->AddComponent<SDKThreadDispatcher>();
    scene->DontDestroyOnLoad(go);
}

SDKThreadDispatcher* SDKThreadDispatcher::Instance() {
    return gInstance.Get();
}

void SDKThreadDispatcher::RunOnMainThread(std::function<void()> action) {
    if (!action) return;
    auto& q = ExecutionQueue();
    std::lock_guard lock(q.mutex);
    q.actions.push_back(std::move(action));
}

std::size_t SDKThreadDispatcher::QueuedCount() {
    auto& q = ExecutionQueue();
    std::lock_guard lock(q.mutex);
    return q.actions.size();
}

void SDKThreadDispatcher::Clear() {
    auto& q = ExecutionQueue();
    std::lock_guard lock(q.mutex);
    q.actions.clear();
}

void SDKThreadDispatcher::Update() {
    Drain();
}

void SDKThreadDispatcher::Drain() {
    auto& q = ExecutionQueue();
    for (;;) {
        std::function<void()> action;
        {
            std::lock_guard lock(q.mutex);
            if (q.actions.empty()) return;
            action = std::move(q.actions.front());
            q.actions.pop_front();
        }
        action(); // a throw ends this drain; the engine logs it
    }
}

} // namespace SDK::Core
