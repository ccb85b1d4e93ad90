/*
 * Fetches the player from the transient game data and forwards messages and follow targets to it.
 */
#include "GameMain/Scripts/Entity/LevelPlayer.h"

#include "GameMain/Scripts/Entity/EntityData/PropsData.h"
#include "GameMain/Scripts/Entity/EntityLogic/Player/Player.h"
#include "GameMain/Scripts/GameData/GameData.h"

namespace RunTime {

Player* LevelPlayer::Get() {
    return GameData::transientData().Player.Get();
}

// The conversion to the base class needs the full definition of Player, which users of the header
// alone do not have.
Framework::EntityLogic* LevelPlayer::Logic(Player* player) {
    return player;
}

Engine::Transform* LevelPlayer::Transform(Player* player) {
    return player ? player->transform() : nullptr;
}

void LevelPlayer::Interact(Player* player, const std::string& what) {
    if (!player) return;
    // Calling through the interface works whatever access Player gives its override.
    IFeedBack* receiver = player;
    receiver->FeedBack({FreeBackType::PlayerInteract, what});
}

void LevelPlayer::SetAsFollowTarget(LifeBallData& data) {
    if (Player* player = Get()) data.SetFollowTarget(player);
}

} // namespace RunTime
