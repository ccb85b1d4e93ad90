#include "GameMain/Scripts/UI/MetaForms.h"

#include "Engine/Assets/Template.h"
#include "GameMain/Scripts/UI/MenuForm.h"
#include "GameMain/Scripts/UI/RunTime/SkinSlot.h"
#include "GameMain/Scripts/UI/RunTime/TaskSlot.h"

namespace RunTime::MetaForms {

void RegisterComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<MenuForm>("MenuForm");
    ComponentRegistry::Register<TaskSlot>("TaskSlot");
    ComponentRegistry::Register<SkinSlot>("SkinSlot");
}

} // namespace RunTime::MetaForms
