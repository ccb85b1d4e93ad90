#pragma once
// The level's player as the field's pieces meet it: the per-level state's player, its transform,
// and the messages props and keys send it. Everything here does nothing when there is no player.
#include <string>

namespace Engine {
class Transform;
}
namespace Framework {
class EntityLogic;
}

namespace RunTime {

class LifeBallData;
class Player;

class LevelPlayer {
public:
    static Player* Get();
    static Framework::EntityLogic* Logic(Player* player);
    static Engine::Transform* Transform(Player* player);
    // Sends PlayerInteract with what ("Gem", "GoldenKey", "LifeBall") to the player's IFeedBack.
    static void Interact(Player* player, const std::string& what);
    // The life ball flies to the level's player, when there is one.
    static void SetAsFollowTarget(LifeBallData& data);
};

} // namespace RunTime
