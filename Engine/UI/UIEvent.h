#pragma once
// A list of listeners that a UI control calls (a button's onClick, a slider's onValueChanged).
// Listeners may add or remove listeners while being called; a throw in one is logged and the rest
// still run.
#include "Engine/Scene/Scene.h"
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns a handle for RemoveListener.
    int AddListener(Listener fn) {
        _listeners.push_back({++_nextHandle, std::move(fn)});
        return _nextHandle;
    }
    void RemoveListener(int handle) {
        std::erase_if(_listeners, [&](const Entry& e) { return e.handle == handle; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    int listenerCount() const { return static_cast<int>(_listeners.size()); }

    void Invoke(Args... args) const {
        auto copy = _listeners;
        for (auto& e : copy) {
            bool live = false;
            for (auto& now : _listeners)
                live = live || now.handle == e.handle;
            if (live) Scene::Guard("UI event listener", [&] { e.fn(args...); });
        }
    }

private:
    struct Entry {
        int handle;
        Listener fn;
    };
    std::vector<Entry> _listeners;
    int _nextHandle = 0;
};

} // namespace Engine
