#pragma once
// Loads the game's twenty data tables and waits until every one has arrived; then the skins are
// loaded. A table that fails to load ends the start-up with a message naming it.
#include "GameMain/Scripts/Procedure/ProcedureBase.h"
#include <array>
#include <map>
#include <string>

namespace RunTime {

class Procedure_LoadDataTable : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return false; }

    static constexpr std::array<const char*, 20> tables = {
        "UIForm",   "PlayerSkin",  "Enemy",    "EnemySkin", "EnemyWeapon", "EnemyFOV",
        "Bullet",   "Effect",      "GameTask", "Music",     "Sound",       "UISound",
        "Reward",   "TileStyle",   "Props",    "Level",     "Shell",       "LimitedTimeLevel",
        "TileInfo", "EntityAssets"};

protected:
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

private:
    void Unsubscribe();
    std::map<std::string, bool> m_LoadedFlag;
    int _successHandle = 0;
    int _failureHandle = 0;
};

} // namespace RunTime
