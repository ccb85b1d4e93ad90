#pragma once
// The entrance of the procedure chain: number formats and the sound groups' mute and volume from
// the player's switches, then the splash at the first update.
#include "GameMain/Scripts/Procedure/ProcedureBase.h"

namespace RunTime {

class ProcedureLaunch : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }

    // The three groups, muted by the player's switches, at their fixed volumes.
    static void InitSoundSettings();

protected:
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
};

} // namespace RunTime
