#include "Framework/Event/EventComponent.h"

#include "Engine/Core/Debug.h"
#include "Engine/Scene/Scene.h"
#include <algorithm>

namespace Framework {

namespace Detail {
int NextEventId() {
    static int next = 0;
    return ++next;
}
} // namespace Detail

int EventComponent::Subscribe(int id, Handler handler) {
    if (!handler) {
        Engine::Debug::LogError("EventComponent: empty handler for event " + std::to_string(id));
        return 0;
    }
    int handle = _nextHandle++;
    _handlers[id].push_back({handle, std::move(handler)});
    return handle;
}

bool EventComponent::Unsubscribe(int id, int handle) {
    auto it = _handlers.find(id);
    if (it == _handlers.end()) return false;
    auto& list = it->second;
    auto at =
        std::find_if(list.begin(), list.end(), [&](const Subscription& s) { return s.handle == handle; });
    if (at == list.end()) return false;
    list.erase(at);
    return true;
}

bool EventComponent::Check(int id, int handle) const {
    auto it = _handlers.find(id);
    if (it == _handlers.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const Subscription& s) { return s.handle == handle; });
}

std::size_t EventComponent::Count(int id) const {
    auto it = _handlers.find(id);
    return it == _handlers.end() ? 0 : it->second.size();
}

void EventComponent::Fire(void* sender, GameEventArgs* e) {
    if (!e) {
        Engine::Debug::LogError("EventComponent: Fire with no event");
        return;
    }
    _queue.push_back({sender, e});
}

void EventComponent::FireNow(void* sender, GameEventArgs* e) {
    if (!e) {
        Engine::Debug::LogError("EventComponent: FireNow with no event");
        return;
    }
    Deliver(sender, *e);
    ReferencePool::Release(e);
}

void EventComponent::Deliver(void* sender, GameEventArgs& e) {
    const int id = e.Id();
    auto it = _handlers.find(id);
    if (it == _handlers.end()) return;
    // The handles subscribed when the delivery starts; each is looked up again before its call so
    // that one removed meanwhile is skipped, and the list may grow or shrink under us.
    std::vector<int> handles;
    handles.reserve(it->second.size());
    for (auto& s : it->second)
        handles.push_back(s.handle);
    for (int handle : handles) {
        Handler fn;
        {
            auto& list = _handlers[id];
            auto at = std::find_if(list.begin(), list.end(),
                                   [&](const Subscription& s) { return s.handle == handle; });
            if (at == list.end()) continue;
            fn = at->handler; // a copy: the handler may unsubscribe itself
        }
        Engine::Scene::Guard("event handler " + std::to_string(id), [&] { fn(sender, e); });
    }
}

void EventComponent::FrameworkUpdate(float, float) {
    // Only what was queued before this update; events fired by handlers wait for the next one.
    auto batch = std::move(_queue);
    _queue.clear();
    for (auto& q : batch) {
        Deliver(q.sender, *q.e);
        ReferencePool::Release(q.e);
    }
}

void EventComponent::Shutdown() {
    auto batch = std::move(_queue);
    _queue.clear();
    for (auto& q : batch)
        ReferencePool::Release(q.e);
    _handlers.clear();
}

} // namespace Framework
