#pragma once
// The ids of the game's forms: each is the row id of the form's line in the UIForm table, which
// gives its template and group. Forms are opened only by these ids (UIExtension::OpenUIForm).
#include <cstdint>

namespace RunTime {

enum class UIFormId : std::uint8_t {
    Undefined = 0,
    DialogForm = 1,
    LoadingForm = 10,
    FadeForm = 11,
    LeadForm = 12,
    MenuForm = 100,
    SettingForm = 110,
    ShopForm = 120,
    TurnTablForm = 125,
    GameForm = 200,
    SuccessForm = 210,
    TreasureForm = 215,
    FailForm = 220,
    UnLockingRoleForm = 230,
    UnLockedRoleForm = 240,
    LimitedTimeForm = 250,
    ShieldTipsForm = 251,
    InsufficientDiamondsTipsForm = 252,
};

} // namespace RunTime
