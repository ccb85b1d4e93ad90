#pragma once
// The event pool. Handlers subscribe to an event id and get a handle back; Fire queues an event,
// which is delivered on the next framework update (events fired during a delivery wait for the
// update after) and then released to the reference pool. FireNow delivers at once. During a
// delivery a handler may subscribe and unsubscribe: one removed is not called again, one added
// hears the next event, not the one being delivered. A handler that throws is logged and the
// others still run. Events without handlers are accepted and simply released.
#include "Framework/Base/FrameworkComponent.h"
#include "Framework/Event/GameEventArgs.h"
#include <functional>
#include <map>
#include <vector>

namespace Framework {

class EventComponent : public FrameworkComponent {
public:
    using Handler = std::function<void(void* sender, GameEventArgs& e)>;

    // Returns a handle (> 0) for Unsubscribe.
    int Subscribe(int id, Handler handler);
    // A typed handler: the event is cast to T (handlers of an id all receive that id's class).
    template <class T> int Subscribe(std::function<void(void* sender, T& e)> handler) {
        return Subscribe(T::EventId(),
                         [h = std::move(handler)](void* s, GameEventArgs& e) { h(s, static_cast<T&>(e)); });
    }
    // False when the handle is not subscribed to that id.
    bool Unsubscribe(int id, int handle);
    bool Check(int id, int handle) const;
    std::size_t Count(int id) const;
    // Events waiting for the next update.
    std::size_t QueuedCount() const { return _queue.size(); }

    // Takes the event over: it is delivered on the next update and then released.
    void Fire(void* sender, GameEventArgs* e);
    // Delivers now, then releases.
    void FireNow(void* sender, GameEventArgs* e);

    void FrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

private:
    struct Subscription {
        int handle;
        Handler handler;
    };
    struct Queued {
        void* sender;
        GameEventArgs* e;
    };
    void Deliver(void* sender, GameEventArgs& e);
    std::map<int, std::vector<Subscription>> _handlers;
    std::vector<Queued> _queue;
    int _nextHandle = 1;
};

} // namespace Framework
