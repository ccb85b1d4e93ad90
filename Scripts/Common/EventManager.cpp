/*
 * Keeps listeners in one static map by event type and calls them from EventTrigger on the caller's
 * thread. Handles come from one counter shared by all types and are not reused, which lets
 * EventTrigger recognise a listener that is still registered.
 */
#include "Scripts/Common/EventManager.h"

#include <algorithm>

int EventManager::AddEventListener(EventsType type, EventInfo::Action action) {
    auto& slot = eventDic[type];
    if (!slot) slot = std::make_unique<EventInfo>();
    int handle = _nextHandle++;
    // The cast holds because this is the one place that fills a slot, and it stores an EventInfo.
    static_cast<EventInfo&>(*slot).action.emplace_back(handle, std::move(action));
    return handle;
}

void EventManager::RemoveEventListener(EventsType type, int handle) {
    auto it = eventDic.find(type);
    if (it == eventDic.end()) return;
    auto& list = static_cast<EventInfo&>(*it->second).action;
    list.erase(std::remove_if(list.begin(), list.end(), [handle](auto& p) { return p.first == handle; }),
               list.end());
}

void EventManager::RemoveEventListener(EventsType type) {
    eventDic.erase(type);
}

void EventManager::EventTrigger(EventsType type) {
    auto it = eventDic.find(type);
    if (it == eventDic.end()) return;
    // A copy, so listeners may add and remove others while they run; one removed meanwhile is
    // not called.
    auto list = static_cast<EventInfo&>(*it->second).action;
    for (auto& [handle, fn] : list) {
        // Looked up anew each time, since the listener before may have erased the whole type. If
        // listener 1 removes 2, then 1 and 3 run. An exception from a listener ends the trigger
        // and reaches the caller.
        auto now = eventDic.find(type);
        if (now == eventDic.end()) return;
        auto& current = static_cast<EventInfo&>(*now->second).action;
        bool present =
            std::any_of(current.begin(), current.end(), [h = handle](auto& p) { return p.first == h; });
        if (present && fn) fn();
    }
}
