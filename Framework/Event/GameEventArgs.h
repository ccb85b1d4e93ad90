#pragma once
// Base of every event sent through the EventComponent. An event is a pooled record: made with
// ReferencePool::Acquire, handed to Fire, and given back to the pool (Clear) after delivery.
// Each event class has an id of its own, the same for the whole run: GameEvent<Derived> gives
// one from the class (EventIdOf<Derived>()).
#include "Framework/ReferencePool/ReferencePool.h"

namespace Framework {

class GameEventArgs : public IReference {
public:
    virtual int Id() const = 0;
    void Clear() override {}
};

namespace Detail {
int NextEventId();
}

// A distinct, stable id per event class.
template <class T> int EventIdOf() {
    static const int id = Detail::NextEventId();
    return id;
}

// Convenience base: `class EnemyDeathEventArgs : public GameEvent<EnemyDeathEventArgs>`.
template <class Derived> class GameEvent : public GameEventArgs {
public:
    static int EventId() { return EventIdOf<Derived>(); }
    int Id() const override { return EventId(); }
};

} // namespace Framework
