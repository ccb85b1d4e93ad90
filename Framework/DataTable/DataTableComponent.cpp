/*
 * Owns the data tables and loads their text. Creation, by template or by registered name, ends in
 * Add, which allows one table for each pair of row type and name. ReadData asks the resource
 * component on the same game object for the text, and each outcome, including a request that
 * cannot start, ends in Finish. Finish parses the text, then calls the matching callback and after
 * it fires the matching event.
 */
#include "Framework/DataTable/DataTableComponent.h"

#include "Engine/Core/Debug.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Framework/Base/TypeName.h"
#include "Framework/Event/EventComponent.h"
#include "Framework/Resource/ResourceComponent.h"
#include <algorithm>

namespace Framework {

IDataTable* DataTableComponent::Add(std::unique_ptr<IDataTable> table, const std::string& name,
                                    std::string* error) {
    // The key is row type and name together, so two row types may share a name. A refused table is
    // destroyed on return, as this function owns it.
    if (GetDataTable(table->RowType(), name)) {
        std::string message =
            "Data table " + TypeName(table->RowType().name()) + " '" + name + "' already exists";
        if (error) *error = message;
        Engine::Debug::LogError(message);
        return nullptr;
    }
    table->_name = name;
    _tables.push_back(std::move(table));
    return _tables.back().get();
}

IDataTable* DataTableComponent::CreateDataTable(const std::string& rowTypeName, const std::string& name,
                                                std::string* error) {
    std::string why;
    auto table = TypeRegistry<IDataTable>::Create(rowTypeName, &why);
    if (!table) {
        if (error) *error = why;
        return nullptr;
    }
    return Add(std::move(table), name, error);
}

IDataTable* DataTableComponent::GetDataTable(std::type_index rowType, const std::string& name) const {
    for (auto& t : _tables)
        if (t->RowType() == rowType && t->Name() == name) return t.get();
    return nullptr;
}

// Finds the table by address, so a pointer this component does not own is refused with false.
// After a true return, the table and its rows are gone.
bool DataTableComponent::DestroyDataTable(IDataTable* table) {
    auto it = std::find_if(_tables.begin(), _tables.end(), [&](auto& t) { return t.get() == table; });
    if (it == _tables.end()) return false;
    _tables.erase(it);
    return true;
}

void DataTableComponent::ReadData(IDataTable* table, const std::string& assetPath, int priority,
                                  UserData userData, SuccessCallback onSuccess, FailureCallback onFailure) {
    auto* resource = gameObject() ? gameObject()->GetComponent<ResourceComponent>() : nullptr;
    // Without a table or a resource component the failure is reported at once, before ReadData
    // returns.
    if (!table || !resource) {
        Finish(assetPath, table, nullptr, table ? "no resource component" : "no table", 0, userData,
               onSuccess, onFailure);
        return;
    }
    // The table may be destroyed before the text arrives: look it up again then.
    resource->LoadAsset<std::string>(
        assetPath, priority,
        [this, table, onSuccess, onFailure](const std::string& path, std::shared_ptr<std::string> text,
                                            float d, const UserData& u) {
            // Only the address is compared, so a destroyed table is not touched. A null table then
            // makes Finish report the failure instead of parsing.
            bool alive =
                std::any_of(_tables.begin(), _tables.end(), [&](auto& t) { return t.get() == table; });
            Finish(path, alive ? table : nullptr, text.get(), alive ? "" : "table destroyed while loading", d,
                   u, onSuccess, onFailure);
        },
        [this, table, onSuccess, onFailure](const std::string& path, const std::string& error,
                                            const UserData& u) {
            // The table needs no check here, because Finish does not use it when the text is null.
            Finish(path, table, nullptr, error, 0, u, onSuccess, onFailure);
        },
        std::move(userData));
}

// Parsing needs both text and table. If either is missing, loadError gives the reason, or "not
// loaded" stands in when it is empty. An empty error after this step is the one sign of success.
void DataTableComponent::Finish(const std::string& assetPath, IDataTable* table, const std::string* text,
                                const std::string& loadError, float duration, const UserData& userData,
                                const SuccessCallback& onSuccess, const FailureCallback& onFailure) {
    std::string error = loadError;
    if (text && table && !table->ParseData(*text, assetPath, &error)) {
        // error holds "path:line: what"
    } else if (text && table) {
        error.clear();
    } else if (error.empty()) {
        error = assetPath + ": not loaded";
    }
    auto* events = gameObject() ? gameObject()->GetComponent<EventComponent>() : nullptr;
    if (error.empty()) {
        // The callback runs before the event is fired, so its changes are in place by then. The
        // event carries the asset name, not the table.
        if (onSuccess)
            Engine::Scene::Guard("data table callback", [&] { onSuccess(assetPath, *table, userData); });
        if (events) {
            auto* e = ReferencePool::Acquire<LoadDataTableSuccessEventArgs>();
            e->DataTableAssetName = assetPath;
            e->Duration = duration;
            e->userData = userData;
            events->Fire(this, e);
        }
        return;
    }
    Engine::Debug::LogError("Data table load failed: " + error);
    if (onFailure)
        Engine::Scene::Guard("data table callback", [&] { onFailure(assetPath, error, userData); });
    if (events) {
        auto* e = ReferencePool::Acquire<LoadDataTableFailureEventArgs>();
        e->DataTableAssetName = assetPath;
        e->ErrorMessage = error;
        e->userData = userData;
        events->Fire(this, e);
    }
}

void DataTableComponent::Shutdown() {
    _tables.clear();
}

} // namespace Framework
