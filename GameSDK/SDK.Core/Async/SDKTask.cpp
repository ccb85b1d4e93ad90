/*
 * Runs the SDK's routines on one hidden scene object, created at the first Run and found again
 * through a weak reference. Run hands a routine to that object, and the waits below are routines
 * that a running routine awaits. The waits poll their token and end normally on a cancel, without
 * throwing.
 */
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
    case DelayType::DeltaTime:
        return Engine::Time::timeAsDouble();
    case DelayType::UnscaledDeltaTime:
        return Engine::Time::unscaledTime();
    case DelayType::Realtime:
        return Engine::Time::realtimeSinceStartupAsDouble();
    }
    return 0;
}
} // namespace

Engine::Coroutine SDKTask::Run(Engine::Routine routine) {
    auto* r = Runner();
    if (!r) return {};
    return r->StartCoroutine(std::move(routine));
}

Engine::Coroutine SDKTask::Run(Engine::Routine routine, std::weak_ptr<void> life) {
    // Tested before the runner is fetched, so an expired owner neither starts the routine nor
    // creates the runner object.
    if (life.expired()) return {};
    auto* r = Runner();
    if (!r) return {};
    // Owned by the runner (it stops with the runner and with StopAll) and watched by the life token.
    const Engine::Behaviour* owner = r;
    return r->gameObject()->scene()->Routines().Start(std::move(routine), owner, std::move(life));
}

void SDKTask::StopAll() {
    // Reads the reference directly, because Runner() would create an object just to stop nothing.
    if (auto* r = gRunner.Get()) r->StopAllCoroutines();
}

Engine::Routine SDKTask::NextFrame(CancellationToken token) {
    // Only a token cancelled beforehand skips the frame; a later cancel does not shorten it.
    if (token.IsCancellationRequested()) co_return;
    co_await Engine::NextFrame();
}

Engine::Routine SDKTask::Delay(double seconds, DelayType type, CancellationToken token) {
    const double end = Now(type) + seconds;
    // Delay(5) begun at clock value 12 ends at the first check that reads 17 or more.
    Engine::WaitUntil due([token, type, end] { return token.IsCancellationRequested() || Now(type) >= end; });
    co_await due;
}

Engine::Routine SDKTask::WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    // An empty predicate counts as never met, so only a cancel ends that wait.
    Engine::WaitUntil met([token, predicate = std::move(predicate)] {
        return token.IsCancellationRequested() || (predicate && predicate());
    });
    co_await met;
}

} // namespace SDK::Core
