/*
 * Ties fixed text names to classes in two registries, so that data holding only a name can lead to
 * the class. The entity logics are keyed with their namespace, the camera rig by its bare class
 * name.
 */
#include "GameMain/Scripts/Entity/EntityLogic/Player/PlayerTypes.h"

#include "Engine/Assets/Template.h"
#include "Framework/Base/TypeRegistry.h"
#include "GameMain/Scripts/Entity/EntityLogic/Camera/CameraRig.h"
#include "GameMain/Scripts/Entity/EntityLogic/Camera/GameCamera.h"
#include "GameMain/Scripts/Entity/EntityLogic/Player/Player.h"
#include "GameMain/Scripts/Entity/EntityLogic/Player/PlayerAnimator.h"
#include "GameMain/Scripts/Entity/EntityLogic/Player/TutorialPlayer.h"

namespace RunTime {

void PlayerTypes::Register() {
    using Logic = Framework::TypeRegistry<Framework::EntityLogic>;
    Logic::Register<Player>("RunTime.Player");
    Logic::Register<TutorialPlayer>("RunTime.TutorialPlayer");
    Logic::Register<PlayerAnimator>("RunTime.PlayerAnimator");
    Logic::Register<GameCamera>("RunTime.GameCamera");
    // The rig is a component, not entity logic, so it goes in the engine's own registry.
    Engine::ComponentRegistry::Register<CameraRig>("CameraRig");
}

} // namespace RunTime
