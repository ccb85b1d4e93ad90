#pragma once
// A static event manager of the earlier game: listeners by event type, run together by
// EventTrigger. A listener is removed by the handle that adding it returned. Nothing in the
// present game uses it; the game's events go through the framework's event pool.
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

enum class EventsType { SET_PLAYER_BORN_POS = 0 };

class IEventInfo {
public:
    virtual ~IEventInfo() = default;
};

// The listeners of one event type, in the order they were added.
class EventInfo : public IEventInfo {
public:
    using Action = std::function<void()>;
    std::vector<std::pair<int, Action>> action;
};

class EventManager {
public:
    // Adds the action to the type's listeners; returns its handle.
    static int AddEventListener(EventsType type, EventInfo::Action action);
    // Takes that one listener out, when the type is present.
    static void RemoveEventListener(EventsType type, int handle);
    // Forgets the type and all its listeners.
    static void RemoveEventListener(EventsType type);
    // Runs the type's listeners, when it has any. One removed while they run is not called; one
    // added waits for the next trigger.
    static void EventTrigger(EventsType type);

private:
    static inline std::map<EventsType, std::unique_ptr<IEventInfo>> eventDic;
    static inline int _nextHandle = 1;
};
