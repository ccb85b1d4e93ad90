#pragma once
// The one call by which entities act on each other: a bullet hitting something, the player's kill
// ray, a prop picked up. The sender finds the IFeedBack component on the target's object and calls
// it directly; a receiver not interested in a kind simply returns. Alerts, selections and deaths
// go through game events instead.
#include "Framework/Base/UserData.h"

namespace Engine {
class GameObject;
}

namespace RunTime {

enum class FreeBackType : int {
    BulletType = 0,
    // Nothing sends it; kept so the values stay as the content knows them.
    MouseOnclickType = 1,
    KillEnemy = 2,
    PlayerInteract = 3,
};

// By kind, userData holds: BulletType the Bullet logic; KillEnemy the Player logic;
// PlayerInteract one of the strings "Gem", "GoldenKey", "LifeBall".
struct FreeBackData {
    FreeBackType freeBackType = FreeBackType::BulletType;
    Framework::UserData userData;
};

class IFeedBack {
public:
    virtual ~IFeedBack() = default;
    virtual void FeedBack(FreeBackData freeBackData) = 0;

    // The component of an object that takes these calls (not a component type of its own), or null.
    static IFeedBack* Of(Engine::GameObject* go);
};

} // namespace RunTime
