#pragma once
// The camera entity of a level. Shown by scene building with a GameCameraData, it points the
// camera rig on its object at the start door from the far framing distance; the player's entrance
// waits on EnterGameCC, which zooms in to the playing distance; once the player has entered the
// rig follows the player. The tutorial glides it to a point (MoveToPos); a lost level sends it
// back to the door (ToInitPos).
#include "Engine/Core/Vector3.h"
#include "Engine/Scene/WeakRef.h"
#include "Framework/Entity/EntityLogic.h"
#include <functional>

namespace RunTime {

class CameraRig;
class GameCameraData;

class GameCamera : public Framework::EntityLogic {
public:
    GameCameraData* Data() const { return _data; }
    CameraRig* VirtualCamera() const { return _cinemachineVirtualCamera.Get(); }

    // Frame-stepped: over 2 s of game time from the far to the near framing distance, ending
    // exactly on the near one. Run it on this entity (StartCoroutine).
    Engine::Routine EnterGameCC();
    // Stops following and glides to target (its z kept) over 1.6 s of game time, then calls back.
    void MoveToPos(Engine::Vector3 target, std::function<void()> callBack = nullptr);
    // Follows the start door again.
    void ToInitPos();

protected:
    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;

private:
    Engine::Routine MoveToPosCC(Engine::Vector3 target, std::function<void()> callBack);
    void OnPlayerEnter();

    GameCameraData* _data = nullptr;
    Engine::WeakRef<CameraRig> _cinemachineVirtualCamera;
    int _playerEnterHandle = 0;
};

} // namespace RunTime
