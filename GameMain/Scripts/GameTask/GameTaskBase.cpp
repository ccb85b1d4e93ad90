/*
 * Gives the task kinds their event link and their stored record. Listen passes a handler to
 * Subscribe, which keeps the event id, the handle and a weak reference so that StopListening can
 * undo it. Save writes the text of ToJson under _key, and ReadRecord goes the other way, leaving
 * the kind's fields to ReadFields. Operations that call Disabled must be overridden by a kind
 * before they are used.
 */
#include "GameMain/Scripts/GameTask/GameTaskBase.h"

#include "Framework/Event/EventComponent.h"
#include "Framework/Setting/SettingComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace RunTime {

namespace {
// Marked noreturn so that the callers with a return type can end in this call without a return
// statement.
[[noreturn]] void Disabled(const char* operation) {
    throw std::logic_error(std::string("Disabling parent class methods ") + operation);
}
} // namespace

GameTaskBase::GameTaskBase(std::string key, int taskTypeId, int reward)
    : _key(std::move(key)), _reward(reward), _taksTypeId(taskTypeId) {}

// The subscribed handler holds this object's address, so a task destroyed without Clear still has
// to drop it here.
GameTaskBase::~GameTaskBase() {
    StopListening();
}

RunTime::GameTaskType GameTaskBase::GameTaskType() const {
    return static_cast<RunTime::GameTaskType>(_taksTypeId);
}
void GameTaskBase::InitTaskData() {
    Disabled("InitTaskData");
}
bool GameTaskBase::CheckTaskProgress() const {
    Disabled("CheckTaskProgress");
}
std::string GameTaskBase::ShowTaskProgress() const {
    Disabled("ShowTaskProgress");
}
void GameTaskBase::Clear() {
    StopListening();
}
void GameTaskBase::CompleteTask() {
    Disabled("CompleteTask");
}

void GameTaskBase::WriteFields(nlohmann::json&) const {}
bool GameTaskBase::ReadFields(const nlohmann::json&) {
    return true;
}

nlohmann::json GameTaskBase::ToJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["_key"] = _key;
    j["_reward"] = _reward;
    j["_taksTypeId"] = _taksTypeId;
    // The kind writes into the same object, so its field names must differ from the three above or
    // it would overwrite them.
    WriteFields(j);
    return j;
}

bool GameTaskBase::ReadRecord(const nlohmann::json& record) {
    if (!record.is_object()) return false;
    auto reward = record.find("_reward");
    if (reward == record.end() || !reward->is_number_integer()) return false;
    // The reward is assigned after the kind's fields are accepted, so a refused record leaves the
    // old reward in place. The record's "_key" and "_taksTypeId" are not read.
    if (!ReadFields(record)) return false;
    _reward = reward->get<int>();
    return true;
}

bool GameTaskBase::ReadInt(const nlohmann::json& record, const char* name, int& out) {
    auto it = record.find(name);
    // A stored 3.0 is refused as well, since it is parsed as a floating-point number and not as an
    // integer.
    if (it == record.end() || !it->is_number_integer()) return false;
    out = it->get<int>();
    return true;
}

bool GameTaskBase::ReadBool(const nlohmann::json& record, const char* name, bool& out) {
    auto it = record.find(name);
    if (it == record.end() || !it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

void GameTaskBase::Save() const {
    // Without a settings component nothing is written, and the caller gets no sign of it.
    if (auto* settings = GameEntry::Setting()) settings->SetString(_key, ToJson().dump());
}

void GameTaskBase::Subscribe(int eventId, std::function<void(Framework::GameEventArgs&)> handler) {
    // There is room for one handle, so a new subscription first ends the one before it.
    StopListening();
    auto* events = GameEntry::Event();
    if (!events) return;
    _events = events;
    _eventId = eventId;
    _handle =
        events->Subscribe(eventId, [h = std::move(handler)](void*, Framework::GameEventArgs& e) { h(e); });
}

void GameTaskBase::StopListening() {
    // A handle of 0 means not listening. The event component may go before the task does, which
    // the weak reference shows as null; the fields are reset either way, so a repeated call does
    // nothing.
    if (_handle != 0)
        if (auto* events = _events.Get()) events->Unsubscribe(_eventId, _handle);
    _handle = 0;
    _events.Reset();
}

} // namespace RunTime
