#pragma once
// Loads the skin asset of every player skin and hands them to the per-level state for the rest of
// the run; then the game loop starts. A skin that fails to load ends the start-up with a message
// naming its asset.
#include "GameMain/Scripts/Procedure/ProcedureBase.h"
#include <map>
#include <memory>

namespace RunTime {

class PlayerSkinSO;

class Procedure_LoadOnlyAsset : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return false; }

protected:
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

private:
    std::shared_ptr<std::map<int, std::shared_ptr<PlayerSkinSO>>> _playerSkinDic;
};

} // namespace RunTime
