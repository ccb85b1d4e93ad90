/*
 * Once IsStart is set, the next Update clears it and starts a coroutine that swings the
 * transform's local rotation frame by frame from where it stands to targetAngle.
 */
#include "Test/RotationTest.h"

#include "Engine/Core/Time.h"
#include "Engine/Render/RenderJson.h"
#include "Engine/Scene/Transform.h"
#include <nlohmann/json.hpp>

void RotationTest::Update() {
    if (!IsStart) return;
    IsStart = false;
    // Ends a turn still in progress, so that two coroutines never write the same rotation.
    StopAllCoroutines();
    StartCoroutine(Rotate());
}

Engine::Routine RotationTest::Rotate() {
    Engine::Transform* t = currentTran.Get();
    if (!t) co_return;
    Engine::Quaternion from = t->localRotation();
    Engine::Quaternion to = Engine::Quaternion::Euler(0, 0, targetAngle);
    for (float elapsed = 0; elapsed < timer;) {
        elapsed += Engine::Time::deltaTime();
        // The transform may have been destroyed during the wait for the next frame, so the weak
        // reference is tested again on every pass.
        if (!currentTran) co_return;
        currentTran->SetLocalRotation(
            Engine::Quaternion::Slerp(from, to, timer > 0 ? elapsed / timer : 1.0f));
        co_await Engine::NextFrame{};
    }
    // The last pass can overshoot, as 0.4 s frames against a timer of 1 end at 1.2, so the exact
    // target is set here. With a timer of 0 the loop is skipped and this line does the whole turn.
    if (currentTran) currentTran->SetLocalRotation(to);
}

void RotationTest::Deserialize(const nlohmann::json& f) {
    Engine::RenderJson::Read(f, "currentAngle", currentAngle);
    Engine::RenderJson::Read(f, "targetAngle", targetAngle);
    Engine::RenderJson::Read(f, "IsStart", IsStart);
    Engine::RenderJson::Read(f, "timer", timer);
}
