#include "GameMain/Scripts/Base/GameEntry.h"

#include "Framework/Base/BaseComponent.h"
#include "Framework/Base/FrameworkEntry.h"
#include "Framework/DataTable/DataTableComponent.h"
#include "Framework/Entity/EntityComponent.h"
#include "Framework/Event/EventComponent.h"
#include "Framework/Fsm/FsmComponent.h"
#include "Framework/Localization/LocalizationComponent.h"
#include "Framework/ObjectPool/ObjectPool.h"
#include "Framework/Procedure/ProcedureComponent.h"
#include "Framework/Resource/ResourceComponent.h"
#include "Framework/Setting/SettingComponent.h"
#include "Framework/Sound/SoundComponent.h"
#include "Framework/UI/UIComponent.h"
#include "GameMain/Scripts/BuiltinData/BuiltinDataComponent.h"
#include "GameMain/Scripts/Component/PathRenderer.h"

namespace RunTime {

using Framework::FrameworkEntry;

void GameEntry::Start() {
    InitBuiltinComponents();
    InitCustomComponents();
}

void GameEntry::InitBuiltinComponents() {
    s_Base = FrameworkEntry::Get<Framework::BaseComponent>();
    s_DataTable = FrameworkEntry::Get<Framework::DataTableComponent>();
    s_Entity = FrameworkEntry::Get<Framework::EntityComponent>();
    s_Event = FrameworkEntry::Get<Framework::EventComponent>();
    s_Fsm = FrameworkEntry::Get<Framework::FsmComponent>();
    s_Localization = FrameworkEntry::Get<Framework::LocalizationComponent>();
    s_ObjectPool = FrameworkEntry::Get<Framework::ObjectPoolComponent>();
    s_Procedure = FrameworkEntry::Get<Framework::ProcedureComponent>();
    s_Resource = FrameworkEntry::Get<Framework::ResourceComponent>();
    s_Setting = FrameworkEntry::Get<Framework::SettingComponent>();
    s_Sound = FrameworkEntry::Get<Framework::SoundComponent>();
    s_UI = FrameworkEntry::Get<Framework::UIComponent>();
}

void GameEntry::InitCustomComponents() {
    s_BuiltinData = FrameworkEntry::Get<BuiltinDataComponent>();
    s_PathRenderer = FrameworkEntry::Get<RunTime::PathRenderer>();
}

} // namespace RunTime
