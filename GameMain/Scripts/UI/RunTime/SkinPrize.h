#pragma once
// The skin a prize gives (the lucky wheel's skin slots, the treasure's first-skin prize): the
// first PlayerSkin row, in table order, that the player does not own; its asset, loaded through
// the resource component; and granting a skin, which every way of obtaining one does alike.
#include <functional>
#include <memory>

namespace RunTime {

class PlayerSkinSO;

class SkinPrize {
public:
    // -1 when every skin is owned (or there is no PlayerSkin table).
    static int FirstUnowned();
    // onLoaded runs with the skin's asset when it arrives; not at all when the row is missing or
    // the load fails (logged by the resource component).
    static void Load(int skinId, std::function<void(std::shared_ptr<PlayerSkinSO>)> onLoaded);
    // Owned, in use, and the next skin's price up by 2000.
    static void Grant(int skinId);
};

} // namespace RunTime
