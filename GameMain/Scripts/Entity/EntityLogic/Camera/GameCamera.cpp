/*
 * Steers the CameraRig on the entity's own object through a level. OnShow aims it at the door,
 * subscribes to the player's entrance and registers with the camera component; the event later
 * switches the rig to the player. EnterGameCC changes only the framing distance, while MoveToPos
 * moves the object itself and so must stop the rig's following first. OnHide drops the
 * subscription and gives the record back to the pool.
 */
#include "GameMain/Scripts/Entity/EntityLogic/Camera/GameCamera.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Event/EventComponent.h"
#include "Framework/ReferencePool/ReferencePool.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Component/CameraComponent.h"
#include "GameMain/Scripts/Entity/EntityData/PlayerData.h"
#include "GameMain/Scripts/Entity/EntityLogic/Camera/CameraRig.h"
#include "GameMain/Scripts/Entity/EntityLogic/Player/Player.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"

namespace RunTime {

using Engine::Mathf;
using Engine::Time;

namespace {
constexpr float kZoomSeconds = 2.0f;
constexpr float kGlideSeconds = 1.6f;
} // namespace

void GameCamera::OnShow(const Framework::UserData& userData) {
    _data = userData.Get<GameCameraData>();
    // Without a record nothing is subscribed or registered. OnHide copes with that, as it skips a
    // zero handle and a null record.
    if (!_data) return;
    _cinemachineVirtualCamera = GetComponent<CameraRig>();
    if (CameraRig* rig = _cinemachineVirtualCamera.Get()) {
        rig->SetBoundingVolume(_data->BoxCollider());
        rig->SetFollow(GameCameraData::DoorTran());
        rig->SetDistance(_data->CameraDistanceMax());
    }
    if (auto* events = GameEntry::Event())
        _playerEnterHandle = events->Subscribe<PlayerEnterEventArgs>(
            [this](void*, PlayerEnterEventArgs&) { OnPlayerEnter(); });
    if (auto* cameras = GameEntry::CameraComponent()) cameras->SetGameCamera(this);
}

void GameCamera::OnHide(bool isShutdown, const Framework::UserData& userData) {
    // The handler captures this, so it must be removed before the logic goes away, or a later
    // event would call into a dead object.
    if (_playerEnterHandle)
        if (auto* events = GameEntry::Event())
            events->Unsubscribe(PlayerEnterEventArgs::EventId(), _playerEnterHandle);
    _playerEnterHandle = 0;
    if (CameraRig* rig = _cinemachineVirtualCamera.Get()) {
        rig->SetFollow(nullptr);
        rig->SetBoundingVolume(nullptr);
    }
    _cinemachineVirtualCamera.Reset();
    if (_data) Framework::ReferencePool::Release(_data);
    _data = nullptr;
}

void GameCamera::OnPlayerEnter() {
    CameraRig* rig = _cinemachineVirtualCamera.Get();
    Player* player = GameData::transientData().Player.Get();
    // If the player is not yet in the transient data, the rig keeps its present target.
    if (rig && player) rig->SetFollow(player->transform());
}

Engine::Routine GameCamera::EnterGameCC() {
    if (!_data) co_return;
    // Both distances are read up front because OnHide can release the record and null _data while
    // the routine is suspended.
    const float from = _data->CameraDistanceMax(), to = _data->CameraDistance();
    float elapsed = 0;
    while (elapsed < kZoomSeconds) {
        // Fetched again on each step, since the rig may disappear between frames.
        if (CameraRig* rig = _cinemachineVirtualCamera.Get())
            rig->SetDistance(Mathf::Lerp(from, to, elapsed / kZoomSeconds));
        elapsed += Time::deltaTime();
        co_await Engine::NextFrame{};
    }
    // The loop's last step falls short of the end: at 1.99 s it sets 0.995 of the way. This lands
    // exactly on the near distance.
    if (CameraRig* rig = _cinemachineVirtualCamera.Get()) rig->SetDistance(to);
}

void GameCamera::MoveToPos(Engine::Vector3 target, std::function<void()> callBack) {
    StartCoroutine(MoveToPosCC(target, std::move(callBack)));
}

// The parameters are taken by value because the routine outlives the call that started it;
// references could dangle after the first suspension.
Engine::Routine GameCamera::MoveToPosCC(Engine::Vector3 target, std::function<void()> callBack) {
    // A rig with a target would write its own position over the glide every frame. Without one it
    // leaves the object alone and passes its position on to the main camera.
    if (CameraRig* rig = _cinemachineVirtualCamera.Get()) rig->SetFollow(nullptr);
    const Engine::Vector3 start = transform()->position();
    target.z = start.z;
    float elapsed = 0;
    while (elapsed < kGlideSeconds) {
        transform()->SetPosition(Engine::Vector3::Lerp(start, target, elapsed / kGlideSeconds));
        elapsed += Time::deltaTime();
        co_await Engine::NextFrame{};
    }
    // The rig still has no target here, so the view stays put until OnPlayerEnter or ToInitPos
    // gives it one.
    if (callBack) callBack();
}

void GameCamera::ToInitPos() {
    if (CameraRig* rig = _cinemachineVirtualCamera.Get()) rig->SetFollow(GameCameraData::DoorTran());
}

} // namespace RunTime
