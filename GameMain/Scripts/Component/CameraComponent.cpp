/*
 * Computes the area the camera may move in and points the player to enemies when none is in view.
 * The player-enter event stores the player and records the enemies by id; each recorded death
 * removes its entry and restarts a countdown. When the countdown runs out, Update tests the
 * remaining enemies against the viewport. The enemy table outlives a level unless Clear empties
 * it, and a table that still has entries is not rebuilt.
 */
#include "GameMain/Scripts/Component/CameraComponent.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Entity/EntityComponent.h"
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Definition/GameGridPos.h"
#include "GameMain/Scripts/Entity/EntityExtension.h"
#include "GameMain/Scripts/Entity/EntityLogic/Camera/GameCamera.h"
#include "GameMain/Scripts/Entity/EntityLogic/Player/Player.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include <cmath>

namespace RunTime {

using Engine::Mathf;
using Engine::Vector3;

// The camera and confiner children are made before the component is added, because Awake finds
// them by searching the children.
CameraComponent* CameraComponent::Install(Engine::GameObject* frameworkRoot) {
    Engine::Scene* scene = frameworkRoot->scene();
    Engine::GameObject* camera = scene->CreateGameObject("Main Camera", frameworkRoot->transform());
    camera->SetTag("MainCamera");
    camera->AddComponent<Engine::Camera>()->SetDistance(180.0f);
    Engine::GameObject* confiner = scene->CreateGameObject("Confiner", frameworkRoot->transform());
    // Only its bounds are read; disabled, it never answers a ground pick.
    confiner->AddComponent<Engine::BoxCollider>()->SetEnabled(false);
    return frameworkRoot->AddComponent<CameraComponent>();
}

void CameraComponent::Awake() {
    _mainCamera = GetComponentInChildren<Engine::Camera>(true);
    _confiner = GetComponentInChildren<Engine::BoxCollider>(true);
}

void CameraComponent::Start() {
    auto* events = GameEntry::Event();
    if (!events) return;
    _playerEnterHandle =
        events->Subscribe<PlayerEnterEventArgs>([this](void*, PlayerEnterEventArgs&) { OnPlayerEnter(); });
    _enemyDeathHandle = events->Subscribe<EnemyDeathEventArgs>(
        [this](void*, EnemyDeathEventArgs& e) { OnEnemyDeath(e.EnemyId); });
}

// Handles of 0 mean not subscribed. The callbacks capture this, so they must be gone before the
// object is.
void CameraComponent::OnDestroy() {
    if (auto* events = GameEntry::Event()) {
        if (_playerEnterHandle) events->Unsubscribe(PlayerEnterEventArgs::EventId(), _playerEnterHandle);
        if (_enemyDeathHandle) events->Unsubscribe(EnemyDeathEventArgs::EventId(), _enemyDeathHandle);
    }
    _playerEnterHandle = _enemyDeathHandle = 0;
}

// Shrinks the level by what the camera sees, so that its view stays inside. A cell is 4 units
// wide: a 20 by 30 grid is 80 by 120. With a distance of 50, a field of view of 60 and an aspect
// of 1, halfHeight is about 28.9, giving a box about 20.3 wide and 70.3 high.
Engine::BoxCollider* CameraComponent::CalculateBoundary(const GameGrid& grid) {
    Engine::BoxCollider* box = _confiner.Get();
    if (!box) return nullptr;
    const float w = static_cast<float>(grid.GetLength(0)) * 4.0f;
    const float h = static_cast<float>(grid.GetLength(1)) * 4.0f;
    float fov = 60.0f, aspect = 1.0f;
    if (Engine::Camera* cam = _mainCamera.Get()) {
        fov = cam->fieldOfView();
        aspect = cam->aspect();
    }
    const float halfHeight = Mathf::Abs(TargetDistance) * std::tan(fov * 0.5f * Mathf::Deg2Rad);
    box->transform()->SetPosition(Vector3(w / 2, h / 2, 0));
    box->SetCenter(Vector3::zero());
    // A level smaller than the view clamps to width 0 and height 10, as the 10 is added after the
    // clamp.
    box->SetSize(Vector3(Mathf::Max(0.0f, w - 2 * aspect * halfHeight - 2),
                         Mathf::Max(0.0f, h - 2 * halfHeight - 2) + 10, 600));
    return box;
}

void CameraComponent::SetGameCamera(RunTime::GameCamera* camera) {
    // Null is ignored, so the last camera stays set.
    if (camera) GameCamera = camera;
}

void CameraComponent::Clear() {
    _enemyDict.clear();
}

void CameraComponent::OnPlayerEnter() {
    FollowTarget = GameData::transientData().Player;
    // The first snapshot is kept if the player enters again; enemies shown after it are not
    // tracked.
    if (!_enemyDict.empty()) return;
    auto* entities = GameEntry::Entity();
    Framework::EntityGroup* group = entities ? entities->GetEntityGroup("Enemy") : nullptr;
    if (!group) return;
    for (Framework::EntityLogic* enemy : group->GetAllEntities())
        _enemyDict[enemy->Id()] = enemy->transform();
}

void CameraComponent::OnEnemyDeath(int enemyId) {
    auto it = _enemyDict.find(enemyId);
    // Deaths of untracked enemies leave the countdown alone. A tracked one restarts it in full, so
    // quick successive kills keep postponing the check.
    if (it == _enemyDict.end()) return;
    _checkTime = CheckInterval;
    _enemyDict.erase(it);
}

void CameraComponent::Update() {
    // Keeps falling while there is no available player, so the check runs on the first frame one
    // is back.
    _checkTime -= Engine::Time::deltaTime();
    if (_checkTime > 0) return;
    Player* player = FollowTarget.Get();
    // A hidden player (dead, or the level torn down) points at nothing.
    if (!player || !player->Available()) return;
    _checkTime = CheckInterval;
    CheckEnemiesOnScreen();
}

void CameraComponent::CheckEnemiesOnScreen() {
    Engine::Camera* cam = _mainCamera.Get();
    if (!cam) return;
    for (auto& [id, enemy] : _enemyDict) {
        Engine::Transform* t = enemy.Get();
        if (!t) continue;
        Vector3 v = cam->WorldToViewportPoint(t->position());
        // Viewport coordinates run from 0 to 1 across the screen; z must be positive because a
        // point behind the camera can also project into that range. A single visible enemy ends
        // the check with no prompts.
        if (v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1 && v.z > 0) return;
    }
    // Used below without a null test: Update calls this only after finding the player available.
    Player* player = FollowTarget.Get();
    auto* entities = GameEntry::Entity();
    if (!entities) return;
    for (auto& [id, enemy] : _enemyDict)
        if (Engine::Transform* t = enemy.Get())
            EntityExtension::ShowPrompt(*entities, t, player->transform());
}

} // namespace RunTime
