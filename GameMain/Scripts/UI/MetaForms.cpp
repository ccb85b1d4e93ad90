/*
 * Ties each menu, shop, wheel and treasure class to a text name in the engine's component
 * registry, so a template that carries the name can be given the right component.
 */
#include "GameMain/Scripts/UI/MetaForms.h"

#include "Engine/Assets/Template.h"
#include "GameMain/Scripts/UI/MenuForm.h"
#include "GameMain/Scripts/UI/RunTime/Reward.h"
#include "GameMain/Scripts/UI/RunTime/RoleItem.h"
#include "GameMain/Scripts/UI/RunTime/SkinSlot.h"
#include "GameMain/Scripts/UI/RunTime/TaskSlot.h"
#include "GameMain/Scripts/UI/RunTime/TreasureItem.h"
#include "GameMain/Scripts/UI/SettingForm.h"
#include "GameMain/Scripts/UI/ShopForm.h"
#include "GameMain/Scripts/UI/TreasureForm.h"
#include "GameMain/Scripts/UI/TurntableForm.h"

namespace RunTime::MetaForms {

void RegisterComponents() {
    using Engine::ComponentRegistry;
    // The string is the key, not the C++ type: renaming a class leaves templates working as long
    // as its string stays, while a changed string must be changed in the templates too. Register
    // before a template using these names is built.
    ComponentRegistry::Register<MenuForm>("MenuForm");
    ComponentRegistry::Register<TaskSlot>("TaskSlot");
    ComponentRegistry::Register<SkinSlot>("SkinSlot");
    ComponentRegistry::Register<SettingForm>("SettingForm");
    ComponentRegistry::Register<ShopForm>("ShopForm");
    ComponentRegistry::Register<RoleItem>("RoleItem");
    ComponentRegistry::Register<TurntableForm>("TurntableForm");
    ComponentRegistry::Register<Reward>("Reward");
    ComponentRegistry::Register<TreasureForm>("TreasureForm");
    ComponentRegistry::Register<TreasureItem>("TreasureItem");
}

} // namespace RunTime::MetaForms
