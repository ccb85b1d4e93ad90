#pragma once
// The one place through which game code reaches the framework's components and the game's own
// components. A behaviour on the game's first object: when it starts it looks every component
// up once and keeps the references; they stay set afterwards. A kind that is not registered
// reads as null, and so does every component once the framework is gone. The framework's
// configuration, data-node, download, file-system, network, scene and web-request components are
// not part of this build; nothing in play uses them.
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"

namespace Framework {
class BaseComponent;
class DataTableComponent;
class EntityComponent;
class EventComponent;
class FsmComponent;
class LocalizationComponent;
class ObjectPoolComponent;
class ProcedureComponent;
class ResourceComponent;
class SettingComponent;
class SoundComponent;
class UIComponent;
} // namespace Framework

namespace RunTime {

class BuiltinDataComponent;
class PathRenderer;
class CameraComponent;
class GemComponent;
class TextEffectComponent;

class GameEntry : public Engine::Behaviour {
public:
    static Framework::BaseComponent* Base() { return s_Base.Get(); }
    static Framework::DataTableComponent* DataTable() { return s_DataTable.Get(); }
    static Framework::EntityComponent* Entity() { return s_Entity.Get(); }
    static Framework::EventComponent* Event() { return s_Event.Get(); }
    static Framework::FsmComponent* Fsm() { return s_Fsm.Get(); }
    static Framework::LocalizationComponent* Localization() { return s_Localization.Get(); }
    static Framework::ObjectPoolComponent* ObjectPool() { return s_ObjectPool.Get(); }
    static Framework::ProcedureComponent* Procedure() { return s_Procedure.Get(); }
    static Framework::ResourceComponent* Resource() { return s_Resource.Get(); }
    static Framework::SettingComponent* Setting() { return s_Setting.Get(); }
    static Framework::SoundComponent* Sound() { return s_Sound.Get(); }
    static Framework::UIComponent* UI() { return s_UI.Get(); }
    static BuiltinDataComponent* BuiltinData() { return s_BuiltinData.Get(); }
    static RunTime::PathRenderer* PathRenderer() { return s_PathRenderer.Get(); }
    static RunTime::CameraComponent* CameraComponent() { return s_CameraComponent.Get(); }
    // On their layers under the UI root, not on the framework's object.
    static RunTime::GemComponent* GemComponent() { return s_GemComponent.Get(); }
    static RunTime::TextEffectComponent* TextEffectComponent() { return s_TextEffectComponent.Get(); }

    void Start() override;
    bool WantsUpdate() const override { return false; }

    // Looks the components up now (the start callback does both in this order).
    static void InitBuiltinComponents();
    static void InitCustomComponents();

private:
    static inline Engine::WeakRef<Framework::BaseComponent> s_Base;
    static inline Engine::WeakRef<Framework::DataTableComponent> s_DataTable;
    static inline Engine::WeakRef<Framework::EntityComponent> s_Entity;
    static inline Engine::WeakRef<Framework::EventComponent> s_Event;
    static inline Engine::WeakRef<Framework::FsmComponent> s_Fsm;
    static inline Engine::WeakRef<Framework::LocalizationComponent> s_Localization;
    static inline Engine::WeakRef<Framework::ObjectPoolComponent> s_ObjectPool;
    static inline Engine::WeakRef<Framework::ProcedureComponent> s_Procedure;
    static inline Engine::WeakRef<Framework::ResourceComponent> s_Resource;
    static inline Engine::WeakRef<Framework::SettingComponent> s_Setting;
    static inline Engine::WeakRef<Framework::SoundComponent> s_Sound;
    static inline Engine::WeakRef<Framework::UIComponent> s_UI;
    static inline Engine::WeakRef<BuiltinDataComponent> s_BuiltinData;
    static inline Engine::WeakRef<RunTime::PathRenderer> s_PathRenderer;
    static inline Engine::WeakRef<RunTime::CameraComponent> s_CameraComponent;
    static inline Engine::WeakRef<RunTime::GemComponent> s_GemComponent;
    static inline Engine::WeakRef<RunTime::TextEffectComponent> s_TextEffectComponent;
};

} // namespace RunTime
