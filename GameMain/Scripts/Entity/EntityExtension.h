#pragma once
// Entity ids and the frequent shows. Every entity of the game is shown under the next id of one
// process-wide counter that counts down from -1 and is never reset, so ids never collide for the
// whole run. The show helpers wrap the short visual effects, floor colour blocks, the off-screen
// pointer, the debris of broken walls and boxes, and shows by logic class name. All but ShowEntity
// show through the game's own entity component whatever component they are called on.
#include "Engine/Core/Vector2.h"
#include "Engine/Core/Vector3.h"
#include "Framework/Base/UserData.h"
#include "GameMain/Scripts/Definition/EntityType.h"
#include <functional>
#include <string>

namespace Engine {
class Transform;
}
namespace Framework {
class EntityComponent;
}

namespace RunTime {

class EntityExtension {
public:
    static int GenerateSerialId();
    static int GenerateSerialId(Framework::EntityComponent&) { return GenerateSerialId(); }

    // Shows the effect at startPos in group "Effects". The callback runs once: when the effect's
    // logic ends it (only the bubble effect does), or at once when nothing is shown because
    // visual effects are switched off or the effect id has no usable Effect row (logged).
    static void ShowEffect(Framework::EntityComponent& entity, Effects effect,
                           const Engine::Vector3& startPos, std::function<void()> callback = nullptr);
    // One floor colour block near showPos; throws when EntityAssets rows 700-703 are missing.
    static void ShowColorBlock(Framework::EntityComponent& entity, const Engine::Vector3& showPos);
    // The pointer from the player towards target for 2 s; throws without EntityAssets row 3.
    static void ShowPrompt(Framework::EntityComponent& entity, Engine::Transform* target,
                           Engine::Transform* player);
    // An entity of the registered logic class name with a new id; returns the id, or 0 when the
    // entity manager refused the request.
    static int ShowEntity(Framework::EntityComponent& entity, const std::string& type,
                          const std::string& entityAssetPath, const std::string& groupName,
                          Framework::UserData userData);
    // Debris at initPos; throws without EntityAssets row 704.
    static void ShowBroKeBlock(Framework::EntityComponent& entity, const Engine::Vector2& initPos);

    // The logic class names the game registers its entity classes under ("RunTime.Floor").
    static constexpr const char* ClassPrefix = "RunTime.";

private:
    static inline int s_SerialId = 0;
};

} // namespace RunTime
