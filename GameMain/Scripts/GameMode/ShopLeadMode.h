#pragma once
// The shop lead: the level is built under the menu, a pointer leads to the shop, and the menu's
// start button begins ordinary play.
#include "GameMain/Scripts/GameMode/LevelMode.h"

namespace RunTime {

class ShopLeadMode : public LevelMode {
protected:
    void InitFsm(const Framework::UserData& userData) override;
};

} // namespace RunTime
