/*
 * Moves an ejected shell by its transform, with its direction, elapsed time and fade flag as the
 * only state. OnShow resets these from a pooled record, OnUpdate slides the shell until its time
 * is up and then starts the fade routine once, and a trigger contact only changes the direction
 * that the next update uses.
 */
#include "GameMain/Scripts/Entity/EntityLogic/Props/Shell.h"

#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "GameMain/Scripts/Entity/EntityData/PropsData.h"
#include "GameMain/Scripts/Entity/FrameSteps.h"

namespace RunTime {

namespace {
constexpr float FadeTime = 1.2f;
constexpr float Darkening = 0.4f;
} // namespace

void Shell::OnInit(const Framework::UserData& userData) {
    Props::OnInit(userData);
    _shellRenderer = GetComponent<Engine::SpriteRenderer>();
    // A template without a sprite renderer gets one here, so OnShow has something to put the
    // sprite on.
    if (!_shellRenderer) _shellRenderer = gameObject()->AddComponent<Engine::SpriteRenderer>();
    _collider2D = GetComponent<Engine::Collider2D>();
}

void Shell::OnShow(const Framework::UserData& userData) {
    Props::OnShow(userData);
    shellData = userData.Get<ShellData>();
    if (!shellData) return;
    if (auto* r = _shellRenderer.Get()) {
        r->SetSprite(shellData->ShellSprite());
        // The last fade may have left this renderer grey, so a shell that is shown again has to
        // start from white.
        r->SetColor(Engine::Color::white());
    }
    transform()->SetLocalPosition(shellData->ShowPos());
    transform()->SetLocalScale({0.5f, 0.5f, 0});
    _isFade = false;
    _duration = 0;
    _dir = shellData->PopDir();
}

void Shell::OnHide(bool isShutdown, const Framework::UserData& userData) {
    Props::OnHide(isShutdown, userData);
    if (shellData) Framework::ReferencePool::Release(shellData);
    shellData = nullptr;
}

void Shell::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Props::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!shellData) return;
    float dt = Engine::Time::deltaTime();
    _duration += dt;
    // The time is added before the test. With a move time of 0.5 and frames of 0.2, the shell
    // moves at 0.2 and 0.4, and the frame that reaches 0.6 starts the fade without a step.
    if (_duration < shellData->MoveTime()) {
        transform()->SetLocalPosition(transform()->localPosition() + _dir * (dt * shellData->MoveSpeed()));
        Engine::Vector3 e = transform()->localEulerAngles();
        transform()->SetLocalEulerAngles({0, 0, e.z + shellData->TotationSpeed()});
    } else if (!_isFade) {
        // Set before the routine starts, so later frames do not start it again; any routine still
        // running is stopped first.
        _isFade = true;
        StopAllCoroutines();
        StartCoroutine(FadeColorCC());
    }
}

Engine::Routine Shell::FadeColorCC() {
    // On this shell's own object: it lives as long as the routine does.
    Engine::SpriteRenderer* renderer = _shellRenderer.Get();
    if (!renderer) co_return;
    co_await FrameSteps::Over(FadeTime, [renderer](float t) {
        // All three channels fall together: at progress 0.5 they are 0.8, at 1 they are 0.6. Alpha
        // stays 1, so the shell darkens but does not turn transparent.
        float c = 1.0f - Darkening * FrameSteps::Progress(t, FadeTime);
        renderer->SetColor({c, c, c, 1});
    });
}

void Shell::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (!shellData || !other || !other->CompareTag("Building")) return;
    Engine::Vector3 p = transform()->position();
    Engine::Vector2 closest = other->ClosestPoint({p.x, p.y});
    Engine::Vector2 n = Engine::Vector2(p.x, p.y) - closest;
    // If the shell's centre is inside the building, the closest point is the centre itself. The
    // normal is then zero and the direction stays as it was.
    n = n.magnitude() < 0.00001f ? Engine::Vector2() : n.normalized();
    float d = _dir.x * n.x + _dir.y * n.y;
    // Reflects the direction about the normal. Moving right (1, 0) into a wall with normal (-1, 0)
    // gives d = -1 and a new x of 1 - 2 = -1, so the shell goes straight back.
    _dir = Engine::Vector3(_dir.x - 2 * d * n.x, _dir.y - 2 * d * n.y, 0);
}

} // namespace RunTime
