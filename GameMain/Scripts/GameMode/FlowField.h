#pragma once
// The direct calls the game flow makes into the play field, in one place: show the player, clear
// the drawn path and the enemy pointers, the level camera's glide and return to the door, the
// tutorial guard's walk and the timed level's end for the player.
#include "Engine/Core/Vector3.h"
#include <functional>
#include <string>

namespace Framework {
class EntityLogic;
}

namespace RunTime {

class FlowField {
public:
    // Shows the player entity of the given logic class from EntityAssets row 0.
    static void ShowPlayer(const std::string& logicType);
    static void ClearPathAndPointers();
    // The confining box and framing distances of the camera data, then the camera entity from
    // EntityAssets row 2. False when the row is missing.
    static bool ShowCamera(int entityId, std::string* assetPath);
    static void CameraToInitPos();
    static void CameraMoveToPos(const Engine::Vector3& target, std::function<void()> callBack);
    static Engine::Vector3 CameraFollowTargetPosition();
    static void NoviceMoveToTargetPos(Framework::EntityLogic* enemy, const Engine::Vector3& target,
                                      std::function<void()> callBack);
    static bool IsNoviceEnemy(Framework::EntityLogic* enemy);
    // The time of a timed level is up: the player dies (a no-op without a player).
    static void PlayerCountdownEnds();
};

} // namespace RunTime
