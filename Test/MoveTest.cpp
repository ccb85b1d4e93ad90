/*
 * Ticking isMove starts one of three coroutines, chosen by moveType, each of which moves the
 * object once per frame.
 */
#include "Test/MoveTest.h"

#include "Engine/Core/Time.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/RenderJson.h"
#include "Engine/Scene/GameObject.h"
#include <nlohmann/json.hpp>

namespace Test {

void MoveTest::Update() {
    if (!isMove) return;
    isMove = false;
    // A new tick replaces the running move, so two coroutines never push the object at once; it is
    // also what ends MoveByMoveTowards.
    StopAllCoroutines();
    switch (moveType) {
    case MoveType::Rigidbody2D:
        StartCoroutine(MoveByBody());
        break;
    case MoveType::Lerp:
        StartCoroutine(MoveByLerp());
        break;
    case MoveType::MoveTowards:
        StartCoroutine(MoveByMoveTowards());
        break;
    }
}

Engine::Routine MoveTest::MoveByBody() {
    float end = Engine::Time::time() + moveTime;
    while (Engine::Time::time() < end) {
        if (auto* body = GetComponent<Engine::Rigidbody2D>()) {
            // Read again each frame, so turning the object during the move steers it. The speed is
            // 6 units per second.
            Engine::Vector3 right = transform()->right();
            body->SetVelocity(Engine::Vector2(right.x, right.y) * 6.0f);
        }
        co_await Engine::NextFrame{};
    }
}

Engine::Routine MoveTest::MoveByLerp() {
    Engine::Vector3 start = transform()->position();
    Engine::Vector3 target = start + transform()->right() * 100.0f;
    // Time is added before the step, so the last pass has elapsed at or above moveTime and the
    // clamped Lerp lands on the target. With moveTime 0 the body never runs, which also avoids the
    // division by zero.
    for (float elapsed = 0; elapsed < moveTime;) {
        elapsed += Engine::Time::deltaTime();
        transform()->SetPosition(Engine::Vector3::Lerp(start, target, elapsed / moveTime));
        co_await Engine::NextFrame{};
    }
}

Engine::Routine MoveTest::MoveByMoveTowards() {
    Engine::Vector3 start = transform()->position();
    Engine::Vector3 target = start + transform()->right() * 10.0f;
    for (;;) {
        // Measured from start, not from the current position, so each frame gives the same point.
        // The cap equals the distance of 10, so that point is the target.
        transform()->SetPosition(Engine::Vector3::MoveTowards(start, target, 10.0f));
        co_await Engine::NextFrame{};
    }
}

void MoveTest::Deserialize(const nlohmann::json& f) {
    int type = static_cast<int>(moveType);
    Engine::RenderJson::Read(f, "moveType", type);
    // Checked before the cast, so moveType never holds a value the switch in Update lacks.
    if (type < 0 || type > 2) Engine::RenderJson::Bad("moveType", "expected 0, 1 or 2");
    moveType = static_cast<MoveType>(type);
    Engine::RenderJson::Read(f, "isMove", isMove);
    Engine::RenderJson::Read(f, "moveTime", moveTime);
}

} // namespace Test
