#pragma once
// One running task of the menu's three task slots. A task counts its progress from one game
// event, stores itself as a JSON record in the player settings under its slot's key after every
// handled event, and pays Reward gems when the player claims it (the menu's task slot). The
// record holds "_key", "_reward" and "_taksTypeId", then the kind's own fields by name. The five
// kinds derive from this class and override every task operation; the base ones throw.
#include "Engine/Scene/WeakRef.h"
#include "GameMain/Scripts/GameTask/GameTaskType.h"
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Framework {
class EventComponent;
class GameEventArgs;
} // namespace Framework

namespace RunTime {

class GameTaskBase {
public:
    GameTaskBase(std::string key, int taskTypeId, int reward);
    virtual ~GameTaskBase();
    GameTaskBase(const GameTaskBase&) = delete;
    GameTaskBase& operator=(const GameTaskBase&) = delete;

    const std::string& Key() const { return _key; }
    int Reward() const { return _reward; }
    int TaskTypeId() const { return _taksTypeId; }

    virtual RunTime::GameTaskType GameTaskType() const;
    // Starts hearing the kind's event.
    virtual void InitTaskData();
    // The task is complete.
    virtual bool CheckTaskProgress() const;
    // The text the menu's slot shows.
    virtual std::string ShowTaskProgress() const;
    // Stops hearing the event.
    virtual void Clear();
    // Sets the progress to its target and saves.
    virtual void CompleteTask();

    nlohmann::json ToJson() const;
    // Takes the kind's own fields from a stored record; false (the task unchanged) when one is
    // missing or not of its type.
    bool ReadRecord(const nlohmann::json& record);
    // Writes the record under Key() in the player settings (they reach disk with the settings).
    void Save() const;
    // A restored record is kept under the slot it was read from, whatever key it names.
    void SetKey(std::string key) { _key = std::move(key); }
    bool IsListening() const { return _handle != 0; }

protected:
    virtual void WriteFields(nlohmann::json& record) const;
    virtual bool ReadFields(const nlohmann::json& record);

    // Hears events of E until Clear; every event heard saves the task, also one that changes
    // nothing.
    template <class E> void Listen(std::function<void(E&)> onEvent) {
        Subscribe(E::EventId(), [this, h = std::move(onEvent)](Framework::GameEventArgs& e) {
            h(static_cast<E&>(e));
            Save();
        });
    }
    void StopListening();
    // A field of a stored record; false when it is missing or not of that type.
    static bool ReadInt(const nlohmann::json& record, const char* name, int& out);
    static bool ReadBool(const nlohmann::json& record, const char* name, bool& out);

private:
    void Subscribe(int eventId, std::function<void(Framework::GameEventArgs&)> handler);

    std::string _key;
    int _reward = 0;
    int _taksTypeId = 0;
    int _eventId = 0;
    int _handle = 0;
    Engine::WeakRef<Framework::EventComponent> _events;
};

} // namespace RunTime
