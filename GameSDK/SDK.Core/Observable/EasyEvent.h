#pragma once
// The SDK's events with zero to three arguments. Listeners run synchronously on the calling
// thread in registration order; a listener registered twice runs twice. Each registration
// returns a handle that removes exactly that registration (C++ callables have no equality, so a
// registration, not a function, is what gets removed). A trigger calls the listeners registered
// when it starts; one removed during the trigger is not called any more, one added during it
// first hears the next trigger. A throwing listener stops the trigger and the exception reaches
// the code that triggered. Triggering allocates nothing: removals during a trigger only mark
// their entry, and the list is compacted once the outermost trigger ends. Not locked: one thread
// at a time.
#include "GameSDK/SDK.Core/Observable/IUnRegister.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace SDK::Core {

class IEasyEvent {
public:
    virtual ~IEasyEvent() = default;
    virtual UnRegisterHandle Register(std::function<void()> onEvent) = 0;
};

template <class... Args> class EasyEvent : public IEasyEvent {
public:
    using Listener = std::function<void(Args...)>;

    EasyEvent() : _state(std::make_shared<State>()) {}
    EasyEvent(const EasyEvent&) = delete;
    EasyEvent& operator=(const EasyEvent&) = delete;

    // Adds a listener of the event's arguments.
    template <class F>
    requires(sizeof...(Args) > 0 && std::is_invocable_v<F&, Args...>) UnRegisterHandle Register(F&& onEvent) {
        return Add(Listener(std::forward<F>(onEvent)));
    }
    // IEasyEvent: a listener without arguments (for events with arguments, it ignores them).
    UnRegisterHandle Register(std::function<void()> onEvent) override {
        if constexpr (sizeof...(Args) == 0) {
            return Add(std::move(onEvent));
        } else {
            return Add(Listener([fn = std::move(onEvent)](Args...) {
                if (fn) fn();
            }));
        }
    }
    // Removes the registration behind the handle (same as handle->UnRegister()).
    void UnRegister(const UnRegisterHandle& handle) {
        if (handle) handle->UnRegister();
    }

    void Trigger(const Args&... args) {
        // Held so that a listener may destroy the event's owner during the trigger.
        std::shared_ptr<State> state = _state;
        FiringScope scope(*state);
        // Listeners added during the trigger sit past n and wait for the next one. Indexing, not
        // iterators: an addition may move the list.
        std::size_t n = state->listeners.size();
        for (std::size_t i = 0; i < n; ++i) {
            Entry* e = state->listeners[i].get();
            if (e->alive && e->fn) e->fn(args...);
        }
    }

    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (auto& e : _state->listeners)
            n += e->alive;
        return n;
    }

    // The event without arguments also calls a new listener once at once.
    UnRegisterHandle RegisterWithACall(std::function<void()> onEvent) requires(sizeof...(Args) == 0) {
        if (onEvent) onEvent();
        return Register(std::move(onEvent));
    }

private:
    UnRegisterHandle Add(Listener onEvent) {
        auto entry = std::make_shared<Entry>(Entry{std::move(onEvent), true});
        _state->listeners.push_back(entry);
        std::weak_ptr<State> state = _state;
        std::weak_ptr<Entry> weakEntry = entry;
        return std::make_shared<CustomUnRegister>([state, weakEntry] {
            if (auto s = state.lock()) s->Remove(weakEntry.lock());
        });
    }
    struct Entry {
        Listener fn;
        bool alive;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> listeners;
        int firing = 0; // triggers under way (a listener may trigger the event again)
        bool removedWhileFiring = false;
        void Remove(const std::shared_ptr<Entry>& e) {
            if (!e) return;
            e->alive = false;
            // While a trigger walks the list, entries keep their places.
            if (firing > 0)
                removedWhileFiring = true;
            else
                std::erase(listeners, e);
        }
    };
    struct FiringScope {
        State& state;
        explicit FiringScope(State& s) : state(s) { ++state.firing; }
        ~FiringScope() {
            if (--state.firing == 0 && state.removedWhileFiring) {
                state.removedWhileFiring = false;
                std::erase_if(state.listeners, [](const std::shared_ptr<Entry>& e) { return !e->alive; });
            }
        }
        FiringScope(const FiringScope&) = delete;
        FiringScope& operator=(const FiringScope&) = delete;
    };
    std::shared_ptr<State> _state;
};

} // namespace SDK::Core
