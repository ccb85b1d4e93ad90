#pragma once
// The chests of a level. A chest opens when the player stands on it for its unlock time (the
// progress ring fills, a sound repeats) or when bullets break it, and scatters its props where it
// stood: gems from the gem chest, life balls from the life chest. Opening by standing also makes
// a noise that guards nearby come to look at; leaving the chest starts the progress again from
// zero. Every few seconds a glint runs over the chest. Everything of one showing is reset when a
// pooled chest is shown again.
#include "Engine/Core/Vector3.h"
#include "Engine/Scene/WeakRef.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/BulletHit.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/TileEntityLogin.h"

namespace Engine {
class Collider2D;
class GeometryRenderer;
class SpriteRenderer;
class Transform;
} // namespace Engine

namespace RunTime {

// What both chests share; TData is the record kind (GemChestData or LifeChestData).
class ChestTile {
public:
    float Progress() const { return _progrees; }
    bool IsUnlocking() const { return _unLocking; }
    bool IsUnLocked() const { return _unLocked; }
    bool IsShinying() const { return _isShinying; }

protected:
    ChestTile() = default;
    ~ChestTile() = default;

    void TakeChildren(Engine::Transform* root);
    void ResetShowing();
    // One frame: the glint clock, then the progress; true when the chest has just opened.
    bool StepUnlocking(Framework::EntityLogic& self, const ChestData& data);
    void OnPlayerEnter();
    void OnPlayerExit();
    void SetFill(float fill);

    Engine::WeakRef<Engine::GeometryRenderer> _progreesRender;
    Engine::WeakRef<Engine::SpriteRenderer> _circleRender;
    Engine::WeakRef<Engine::SpriteRenderer> _shinyRender;
    Engine::WeakRef<Engine::Transform> _frontFace;
    bool _unLocking = false;
    bool _unLocked = false;
    float _progrees = 0;
    bool _isShinying = false;
    float _lastShinyTime = 0;
    float _shinyInterval = 3;
    float _shinyDuration = 0.8f;
    int _unLockingSoundId = 3010;
    int _unLockedSoundId = 3001;

private:
    Engine::Routine Shiny();
};

template <class TData> class Chest : public TileEntityLogin<TData>, public ChestTile {
public:
    void FeedBack(FreeBackData freeBackData) override {
        auto hit = BulletHit::Of(freeBackData);
        if (!this->_data || !hit) return;
        ShowBreakSmoke(hit->ShowPos);
        this->CurHp -= hit->Damage;
        if (this->CurHp > 0) return;
        _unLocked = true;
        Open(false);
    }
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnTriggerExit2D(Engine::Collider2D* other) override;

protected:
    void OnShow(const Framework::UserData& userData) override {
        TileEntityLogin<TData>::OnShow(userData);
        if (!this->_data) return;
        TakeChildren(this->transform());
        ResetShowing();
    }
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override {
        TileEntityLogin<TData>::OnUpdate(elapseSeconds, realElapseSeconds);
        if (this->_data && StepUnlocking(*this, *this->_data)) Open(true);
    }
    // Releases the props, tells the guards when opened by standing, and hides the chest.
    void Open(bool byStanding);
    virtual void ShowProps(const Engine::Vector3& at, int count) = 0;
    virtual bool ShowsUnlockEffect() const { return false; }

private:
    static void ShowBreakSmoke(const Engine::Vector3& at);
};

class GemChest : public Chest<GemChestData> {
protected:
    void ShowProps(const Engine::Vector3& at, int count) override;
    bool ShowsUnlockEffect() const override { return true; }
};

class LifeChest : public Chest<LifeChestData> {
protected:
    void ShowProps(const Engine::Vector3& at, int count) override;
};

} // namespace RunTime
