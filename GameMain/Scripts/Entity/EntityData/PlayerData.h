#pragma once
// The records of the player and its camera: PlayerData (the skin row in use with its effect and
// sound ids), PlayerAnimatorData (the skin asset the player's body loads; made directly, not
// pooled) and GameCameraData (the confining box and framing distances of the level camera).
#include "Engine/Scene/WeakRef.h"
#include "Framework/Base/Awaitable.h"
#include "GameMain/Scripts/Definition/GameGridPos.h"
#include "GameMain/Scripts/Entity/EntityData/EntityData.h"
#include <memory>
#include <string>

namespace Engine {
class BoxCollider;
class Transform;
} // namespace Engine

namespace RunTime {

class DRPlayerSkin;
class PlayerSkinSO;
struct PostProcessProfile;

class PlayerData : public EntityData {
public:
    int InjuriedEffectId() const { return _injuriedEffectId; }
    int KillEffectId() const { return _killEffectId; }
    int AppearEffectId() const { return _appearEffectId; }
    int InjuriedSoundId() const { return _injuriedSoundId; }
    int KillSoundId() const { return _killSoundId; }
    int AppearSoundId() const { return _appearSoundId; }
    int RunSoundId() const { return _runSoundId; }
    int DieSoundId() const { return _dieSoundId; }
    const RunTime::DRPlayerSkin* DRPlayerSkin() const { return _drPlayerSkin; }
    // The start door's transform, or null when the level has none.
    static Engine::Transform* Door();
    static GameGrid& GridMap();

    // From the skin in use. On a fresh save showing the first skin it also raises the stored
    // new-skin price from 0 to the first price, once. Throws when the PlayerSkin row is missing.
    static PlayerData* Crate();
    void Clear() override { _drPlayerSkin = nullptr; }

private:
    int _injuriedEffectId = 0, _killEffectId = 0, _appearEffectId = 0, _injuriedSoundId = 0, _killSoundId = 0,
        _appearSoundId = 0, _runSoundId = 0, _dieSoundId = 0;
    const RunTime::DRPlayerSkin* _drPlayerSkin = nullptr;
};

// Made with std::make_shared by the player, which keeps it; the loaded skin is kept here once the
// load succeeds (and only while the record still exists).
class PlayerAnimatorData : public EntityData, public std::enable_shared_from_this<PlayerAnimatorData> {
public:
    PlayerAnimatorData(int parentId, std::string skinAssetName)
        : _skinAssetName(std::move(skinAssetName)), _parentID(parentId) {}
    int ParentId() const { return _parentID; }
    const std::string& SkinAssetName() const { return _skinAssetName; }
    const std::shared_ptr<PlayerSkinSO>& PlayerSkin() const { return _playerSkin; }

    // Loads the skin asset named by the skin asset name; finishes with it, or faults with the
    // loader's message and leaves PlayerSkin null.
    Framework::Awaitable<std::shared_ptr<PlayerSkinSO>> LoadSkin();

private:
    std::string _skinAssetName;
    int _parentID;
    std::shared_ptr<PlayerSkinSO> _playerSkin;
};

class GameCameraData : public EntityData {
public:
    Engine::BoxCollider* BoxCollider() const { return _boxCollider.Get(); }
    float CameraDistance() const { return _cameraDistance; }
    float CameraDistanceMax() const { return _cameraDistanceMax; }
    static Engine::Transform* DoorTran();
    // The current style's profile; a neutral one when no style is loaded.
    static const RunTime::PostProcessProfile& PostProcessProfile();

    // boundary: the box that confines the camera, computed by the camera component from the grid.
    static GameCameraData* Create(Engine::BoxCollider* boundary, float cameraDistance,
                                  float cameraDistanceMax);
    void Clear() override { _boxCollider.Reset(); }

private:
    Engine::WeakRef<Engine::BoxCollider> _boxCollider;
    float _cameraDistance = 0, _cameraDistanceMax = 0;
};

} // namespace RunTime
