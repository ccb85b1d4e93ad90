/*
 * Adds gems to the balance at once, then releases them to the display bit by bit as icons land.
 * Pay records the amount in the form's HeldGems and in a Share of its own, which the routine, its
 * guard and the icon callbacks own together. Each release lowers both counts by the same number,
 * so several payouts can use one HeldGems.
 */
#include "GameMain/Scripts/UI/RunTime/GemPayout.h"

#include "Engine/Scene/Transform.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Component/GemComponent.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include <algorithm>

namespace RunTime {

namespace {
// What one payout still holds back from the shown balance; shared with its icons in flight.
struct Share {
    std::shared_ptr<HeldGems> held;
    std::function<void()> onShown;
    int gems = 0;
    void Release(int n) {
        // Capped at what this payout still holds, so an icon that lands after the guard has
        // released everything takes nothing more and does not call onShown again.
        n = std::min(n, gems);
        if (n <= 0) return;
        gems -= n;
        held->gems -= n;
        if (onShown) onShown();
    }
};
// Lets the whole share go if the routine is stopped before its end.
struct ReleaseOnStop {
    // Being a local of the routine, this is destroyed with the coroutine frame, which is how a
    // stopped payout is noticed.
    std::shared_ptr<Share> share;
    bool done = false;
    ~ReleaseOnStop() {
        if (!done) share->Release(share->gems);
    }
};
} // namespace

void GemPayout::FlyIcon(Engine::Transform* from, Engine::Transform* to, std::function<void()> onLand) {
    GemComponent* gems = GameEntry::GemComponent();
    if (!gems || !from || !to) {
        if (onLand) onLand();
        return;
    }
    gems->ShowGemItem(from->position(), to->position(), std::move(onLand));
}

Engine::Routine GemPayout::Pay(int amount, std::shared_ptr<HeldGems> held,
                               Engine::WeakRef<Engine::Transform> from, Engine::WeakRef<Engine::Transform> to,
                               std::function<void(int left)> onCount, std::function<void()> onShown) {
    if (amount <= 0 || !held) co_return;
    auto& data = GameData::persistentData();
    data.SetGem(data.Gem() + amount);
    held->gems += amount;
    auto share = std::make_shared<Share>(Share{held, std::move(onShown), amount});
    ReleaseOnStop guard{share};
    int carried = 0;
    for (int left = amount - 1; left >= 0; --left) {
        if (onCount) onCount(left);
        // For 12 gems, icons leave when left is 7 and 2, so carried ends at 10 and the remaining 2
        // are released after the loop.
        if ((amount - left) % GemsPerIcon == 0) {
            carried += GemsPerIcon;
            FlyIcon(from.Get(), to.Get(), [share] {
                share->Release(GemsPerIcon);
                SoundExtension::PlayUISound(Constant::Sound::GetGem_UISound, 0.1f);
            });
        }
        co_await Engine::NextFrame();
    }
    // Icons still in flight keep their gems until they land.
    share->Release(amount - carried);
    // Without this the guard would also release the gems of icons still flying.
    guard.done = true;
}

} // namespace RunTime
