/*
 * Fills the static weak references behind the accessors, in two passes run from the start
 * callback. Framework components are looked up by type in the framework's registry, while the two
 * that live under the UI root are searched for in the scene. Each assignment overwrites the
 * reference, so a pass can be run again to pick up components that appeared later. Code that runs
 * before the first pass finds the accessors empty.
 */
#include "GameMain/Scripts/Base/GameEntry.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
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
#include "GameMain/Scripts/Component/CameraComponent.h"
#include "GameMain/Scripts/Component/GemComponent.h"
#include "GameMain/Scripts/Component/PathRenderer.h"
#include "GameMain/Scripts/Component/TextEffectComponent.h"

namespace RunTime {

using Framework::FrameworkEntry;

// Neither pass reads what the other stored; both go straight to the registry or the scene.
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
    s_CameraComponent = FrameworkEntry::Get<RunTime::CameraComponent>();
    // The root serves only to reach the scene. With no root, or a root outside a scene, the two
    // references below are set to null and lose an earlier value.
    Engine::GameObject* root = FrameworkEntry::Root();
    Engine::Scene* scene = root ? root->scene() : nullptr;
    // The search sees only what exists at this moment, so the UI layers have to be built before
    // this runs.
    s_GemComponent = scene ? scene->FindObjectOfType<RunTime::GemComponent>(true) : nullptr;
    s_TextEffectComponent = scene ? scene->FindObjectOfType<RunTime::TextEffectComponent>(true) : nullptr;
}

} // namespace RunTime
