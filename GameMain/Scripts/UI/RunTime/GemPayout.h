#pragma once
// Gems paid out with flying icons (a task claim, a lucky-wheel prize). The whole amount is added
// to the saved balance when the payout starts, so a payout cut short (the form closes, the game
// quits) has still paid in full and one that arrives meanwhile (a native-ad reward) is kept;
// what the player sees holds the gems back until their icon lands. One gem is counted a frame
// and an icon flies from `from` to `to` after every fifth; gems no icon carries show at the end.
#include "Engine/Scene/Routine.h"
#include "Engine/Scene/WeakRef.h"
#include <functional>
#include <memory>

namespace Engine {
class Transform;
}

namespace RunTime {

// Gems paid but not shown yet, for one opening of a form; the shown balance is the saved one
// minus this.
struct HeldGems {
    int gems = 0;
};

class GemPayout {
public:
    static constexpr int GemsPerIcon = 5;

    // Pays amount now and returns the routine that shows it. onCount gets the gems still to
    // count after each frame's gem; onShown runs whenever held gems are let go (an icon landed,
    // the rest at the end, or all of it when the routine is stopped).
    static Engine::Routine Pay(int amount, std::shared_ptr<HeldGems> held,
                               Engine::WeakRef<Engine::Transform> from, Engine::WeakRef<Engine::Transform> to,
                               std::function<void(int left)> onCount, std::function<void()> onShown);

    // Flies one icon (through the game's gem component); onLand runs when it arrives, at once
    // when no icon can be shown.
    static void FlyIcon(Engine::Transform* from, Engine::Transform* to, std::function<void()> onLand);
};

} // namespace RunTime
