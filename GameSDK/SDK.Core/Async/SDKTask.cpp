#include "GameSDK/SDK.Core/Async/SDKTask.h"

#include "Engine/Core/Time.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/WeakRef.h"

namespace SDK::Core {

namespace {
class SDKTaskRunner : public Engine::Behaviour {
public:
    bool WantsUpdate() const override { return false; }
};

Engine::WeakRef<SDKTaskRunner> gRunner;

SDKTaskRunner* Runner() {
    if (auto* r = gRunner.Get()) return r;
    auto* scene = Engine::Scene::Active();
    if (!scene) return nullptr;
    auto* go = scene->CreateGameObject("SDKTaskRunner");
    scene->DontDestroyOnLoad(go);
    auto* r = go->AddComponent<SDKTaskRunner>();
    gRunner = r;
    return r;
}

double Now(DelayType type) {
    switch (type) {
    case DelayType::DeltaTime: return Engine::Time::timeAsDouble();
    case DelayType::UnscaledDeltaTime: return Engine::Time::unscaledTime();
    case DelayType::Realtime: return Engine::Time::realtimeSinceStartupAsDouble();
    }
    return 0;
}
} // namespace

Engine::Coroutine SDKTask::Run(Engine::Routine routine) {
    auto* r = Runner();
    if (!r) return {};
    return r->StartCoroutine(std::move(routine));
}

void SDKTask::StopAll() {
    if (auto* r = gRunner.Get()) r->StopAllCoroutines();
}

Engine::Routine SDKTask::NextFrame(CancellationToken token) {
    if (token.IsCancellationRequested()) co_return;
    co_await Engine::NextFrame();
}

Engine::Routine SDKTask::Delay(float seconds, DelayType type, CancellationToken token) {
    const double end = Now(type) + seconds;
    co_await Engine::WaitUntil([=] { return token.IsCancellationRequested() || Now(type) >= end; });
}

Engine::Routine SDKTask::WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    co_await Engine::WaitUntil([=] { return token.IsCancellationRequested() || (predicate && predicate()); });
}

} // namespace SDK::Core
