/*
 * Keeps up to two event subscriptions as ids, where 0 means none. Listen replaces the earlier
 * pair, and the owner calls Stop before anything its callbacks use goes away.
 */
#include "GameMain/Scripts/Entity/PlayerEventListener.h"

#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"

namespace RunTime {

void PlayerEventListener::Listen(std::function<void()> onEnter, std::function<void()> onDeath) {
    // Without this a second Listen would overwrite the ids and leave the first pair subscribed.
    Stop();
    auto* events = GameEntry::Event();
    if (!events) return;
    if (onEnter)
        _enter = events->Subscribe<PlayerEnterEventArgs>(
            [f = std::move(onEnter)](void*, PlayerEnterEventArgs&) { f(); });
    if (onDeath)
        _death = events->Subscribe<PlayerDeathEventArgs>(
            [f = std::move(onDeath)](void*, PlayerDeathEventArgs&) { f(); });
}

void PlayerEventListener::Stop() {
    if (auto* events = GameEntry::Event()) {
        if (_enter) events->Unsubscribe(PlayerEnterEventArgs::EventId(), _enter);
        if (_death) events->Unsubscribe(PlayerDeathEventArgs::EventId(), _death);
    }
    // Cleared in every case, so a repeated Stop does nothing.
    _enter = _death = 0;
}

} // namespace RunTime
