/*
 * Defines the messages that game objects use to reach each other without direct calls. A sender
 * calls a type's static Create and passes the result to the event component, which hands it to the
 * handlers and then recycles it. Because records are reused, Create assigns every payload field
 * its class declares, and a new field must be set there too or it may carry an old value. Handlers
 * should copy what they need and not keep the pointer after the call.
 */
#pragma once
// The game's events, sent through GameEntry::Event (queued; delivered on the next framework
// update, then given back to the reference pool, which calls Clear). Each class has an EventId of
// its own, stable for the run. Create takes a record from the reference pool and sets its payload.
#include "Engine/Core/Vector3.h"
#include "Framework/Event/GameEventArgs.h"
#include "Framework/ReferencePool/ReferencePool.h"
#include <functional>
#include <optional>

namespace RunTime {

// The position is stored by value, so handlers see the place as it was when the event was created.
class AssistedShootingEventArgs : public Framework::GameEvent<AssistedShootingEventArgs> {
public:
    Engine::Vector3 SignalPos;
    static AssistedShootingEventArgs* Create(Engine::Vector3 signalPos) {
        auto* e = Framework::ReferencePool::Acquire<AssistedShootingEventArgs>();
        e->SignalPos = signalPos;
        return e;
    }
};

class ConcentrateFireEventArgs : public Framework::GameEvent<ConcentrateFireEventArgs> {
public:
    Engine::Vector3 SignalPos;
    float distance{0};
    static ConcentrateFireEventArgs* Create(Engine::Vector3 signalPos, int rangeInCells) {
        auto* e = Framework::ReferencePool::Acquire<ConcentrateFireEventArgs>();
        e->SignalPos = signalPos;
        // Converts cells to world units at 4 units per cell, so a range of 3 gives a distance of
        // 12. Handlers compare in world units and must not scale it again.
        e->distance = static_cast<float>(rangeInCells) * 4.0f;
        return e;
    }
};

// Delivery comes after the death, when the enemy's entity may already be gone, so the place of
// death travels with the id and handlers need not look the entity up.
class EnemyDeathEventArgs : public Framework::GameEvent<EnemyDeathEventArgs> {
public:
    int EnemyId{0};
    Engine::Vector3 DeathPos;
    static EnemyDeathEventArgs* Create(int enemyId, Engine::Vector3 deathPos) {
        auto* e = Framework::ReferencePool::Acquire<EnemyDeathEventArgs>();
        e->EnemyId = enemyId;
        e->DeathPos = deathPos;
        return e;
    }
};

// The id may be absent, and that is a valid message of its own, distinct from id 0. Handlers must
// test EntityID before reading it.
class EnemySelectEventArgs : public Framework::GameEvent<EnemySelectEventArgs> {
public:
    std::optional<int> EntityID{std::nullopt};
    static EnemySelectEventArgs* Create(std::optional<int> entityId) {
        auto* e = Framework::ReferencePool::Acquire<EnemySelectEventArgs>();
        e->EntityID = entityId;
        return e;
    }
    // Returns the record to its no-id state before it goes back to the pool.
    void Clear() override { EntityID.reset(); }
};

// Has no payload: the event's type is the whole message, so Create has nothing to set and Clear
// needs no override.
class GameFailEventArgs : public Framework::GameEvent<GameFailEventArgs> {
public:
    static GameFailEventArgs* Create() {
        auto* e = Framework::ReferencePool::Acquire<GameFailEventArgs>();
        return e;
    }
};

class GameResetEventArgs : public Framework::GameEvent<GameResetEventArgs> {
public:
    static GameResetEventArgs* Create() {
        auto* e = Framework::ReferencePool::Acquire<GameResetEventArgs>();
        return e;
    }
};

// Carries a function to whoever handles the event. It may be empty, so test it before calling.
class GameSceneLoadFinishEventArgs : public Framework::GameEvent<GameSceneLoadFinishEventArgs> {
public:
    std::function<void()> CallBack{nullptr};
    static GameSceneLoadFinishEventArgs* Create(std::function<void()> callBack) {
        auto* e = Framework::ReferencePool::Acquire<GameSceneLoadFinishEventArgs>();
        e->CallBack = std::move(callBack);
        return e;
    }
    // Dropping the function also frees what it captured; otherwise a pooled record would hold
    // those objects until its next use.
    void Clear() override { CallBack = nullptr; }
};

class GameStartEventArgs : public Framework::GameEvent<GameStartEventArgs> {
public:
    static GameStartEventArgs* Create() {
        auto* e = Framework::ReferencePool::Acquire<GameStartEventArgs>();
        return e;
    }
};

class GameSuccessEventArgs : public Framework::GameEvent<GameSuccessEventArgs> {
public:
    static GameSuccessEventArgs* Create() {
        auto* e = Framework::ReferencePool::Acquire<GameSuccessEventArgs>();
        return e;
    }
};

// Takes three loose coordinates and builds the vector itself, unlike the other position events,
// which take a vector.
class GameTouchEventArgs : public Framework::GameEvent<GameTouchEventArgs> {
public:
    Engine::Vector3 TouchPos;
    static GameTouchEventArgs* Create(float x, float y, float z) {
        auto* e = Framework::ReferencePool::Acquire<GameTouchEventArgs>();
        e->TouchPos = Engine::Vector3(x, y, z);
        return e;
    }
};

class PlayerDeathEventArgs : public Framework::GameEvent<PlayerDeathEventArgs> {
public:
    static PlayerDeathEventArgs* Create() {
        auto* e = Framework::ReferencePool::Acquire<PlayerDeathEventArgs>();
        return e;
    }
};

class PlayerEnterEventArgs : public Framework::GameEvent<PlayerEnterEventArgs> {
public:
    static PlayerEnterEventArgs* Create() {
        auto* e = Framework::ReferencePool::Acquire<PlayerEnterEventArgs>();
        return e;
    }
};

// The count is passed on as given, with no check for zero or negative values.
class TaskCollectGemEventArgs : public Framework::GameEvent<TaskCollectGemEventArgs> {
public:
    int GemCount{0};
    static TaskCollectGemEventArgs* Create(int gemCount) {
        auto* e = Framework::ReferencePool::Acquire<TaskCollectGemEventArgs>();
        e->GemCount = gemCount;
        return e;
    }
};

// Kept as its own type beside the gem event, so a handler can subscribe to keys alone.
class TaskCollectKeyEventArgs : public Framework::GameEvent<TaskCollectKeyEventArgs> {
public:
    int KeyCount{0};
    static TaskCollectKeyEventArgs* Create(int keyCount) {
        auto* e = Framework::ReferencePool::Acquire<TaskCollectKeyEventArgs>();
        e->KeyCount = keyCount;
        return e;
    }
};

class TaskFullHealthEventArgs : public Framework::GameEvent<TaskFullHealthEventArgs> {
public:
    static TaskFullHealthEventArgs* Create() {
        auto* e = Framework::ReferencePool::Acquire<TaskFullHealthEventArgs>();
        return e;
    }
};

class TaskWatchAdEventArgs : public Framework::GameEvent<TaskWatchAdEventArgs> {
public:
    static TaskWatchAdEventArgs* Create() {
        auto* e = Framework::ReferencePool::Acquire<TaskWatchAdEventArgs>();
        return e;
    }
};

class TriggerPropsEventArgs : public Framework::GameEvent<TriggerPropsEventArgs> {
public:
    Engine::Vector3 PropsPos;
    static TriggerPropsEventArgs* Create(Engine::Vector3 propsPos) {
        auto* e = Framework::ReferencePool::Acquire<TriggerPropsEventArgs>();
        e->PropsPos = propsPos;
        return e;
    }
};

} // namespace RunTime
