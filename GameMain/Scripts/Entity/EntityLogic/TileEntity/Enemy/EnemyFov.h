#pragma once
// The field-of-view child entity of a guard: it attaches itself at the guard's "FOV" point and
// casts the view-cone fan (RayCount + 1 rays spread over RayAngle degrees around its facing, each
// RayDistance long) for the sight test. It also runs the short wait before an alerted guard may
// fire. Shown without an EnemyFovData it does nothing.
#include "Engine/Scene/Routine.h"
#include "Framework/Entity/EntityLogic.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/IFov.h"

namespace RunTime {

class EnemyFovData;

class EnemyFov : public Framework::EntityLogic, public IFov {
public:
    void TargetDetected(float seconds, std::function<void()> callback) override;
    bool RayCheckPlayer(int layerMask) override;
    float CheckRange() const override;
    // Degrees spanned by the fan; 0 without data.
    float RayAngle() const;
    const EnemyFovData* Data() const { return _data; }

protected:
    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;

private:
    static Engine::Routine Wait(EnemyFov* self, float seconds, std::function<void()> callback);

    EnemyFovData* _data = nullptr;
    float _angleIncrease = 0;
    float _lastCheckTimer = 0;
};

} // namespace RunTime
