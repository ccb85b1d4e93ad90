/*
 * Starts the load of each listed table and polls a map of flags until all have turned true, then
 * changes to the skin-loading procedure. OnEnter subscribes to the load events and fills the map,
 * and the success callback sets the flags. OnUpdate reads them, and OnLeave undoes the
 * subscriptions and empties the map.
 */
#include "GameMain/Scripts/Procedure/Procedure_LoadDataTable.h"

#include "Framework/DataTable/DataTableComponent.h"
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/DataTable/DataTableExtension.h"
#include "GameMain/Scripts/Procedure/LoadFailure.h"
#include "GameMain/Scripts/Procedure/Procedure_LoadOnlyAsset.h"
#include "GameMain/Scripts/Utility/AssetUtility.h"

namespace RunTime {

void Procedure_LoadDataTable::OnEnter(ProcedureOwner&) {
    auto* events = GameEntry::Event();
    auto* dataTable = GameEntry::DataTable();
    if (!events || !dataTable) return LoadFailure::StartupFailed("the data-table component is missing");
    // Subscribed before the first request, so a load that finishes within the call is noticed too.
    _successHandle = events->Subscribe<Framework::LoadDataTableSuccessEventArgs>(
        [this](void*, Framework::LoadDataTableSuccessEventArgs& e) {
            // The request carries this as its user data, so events of loads started elsewhere are
            // ignored.
            if (e.userData.Get<Procedure_LoadDataTable>() != this) return;
            auto it = m_LoadedFlag.find(e.DataTableAssetName);
            if (it != m_LoadedFlag.end()) it->second = true;
        });
    _failureHandle = events->Subscribe<Framework::LoadDataTableFailureEventArgs>(
        [this](void*, Framework::LoadDataTableFailureEventArgs& e) {
            if (e.userData.Get<Procedure_LoadDataTable>() != this) return;
            LoadFailure::StartupFailed("data table " + e.DataTableAssetName + ": " + e.ErrorMessage);
        });
    m_LoadedFlag.clear();
    for (const char* name : tables) {
        std::string asset = AssetUtility::GetDataTableAsset(name, false);
        // False goes in before the request; set afterwards, it would wipe out a success that
        // arrived during the call.
        m_LoadedFlag[asset] = false;
        if (!DataTableExtension::LoadDataTable(*dataTable, name, asset, this))
            LoadFailure::StartupFailed("data table " + asset + ": the table '" + name +
                                       "' cannot be created (unknown or loaded twice)");
    }
}

void Procedure_LoadDataTable::OnUpdate(ProcedureOwner& owner, float, float) {
    for (const auto& [asset, loaded] : m_LoadedFlag)
        if (!loaded) return;
    // Comes after the loop has finished with the map, because OnLeave clears it.
    ChangeState<Procedure_LoadOnlyAsset>(owner);
}

void Procedure_LoadDataTable::OnLeave(ProcedureOwner&, bool) {
    Unsubscribe();
    m_LoadedFlag.clear();
}

void Procedure_LoadDataTable::Unsubscribe() {
    if (auto* events = GameEntry::Event()) {
        // Zero stands for no subscription; clearing both handles below makes a second call do
        // nothing.
        if (_successHandle)
            events->Unsubscribe(Framework::LoadDataTableSuccessEventArgs::EventId(), _successHandle);
        if (_failureHandle)
            events->Unsubscribe(Framework::LoadDataTableFailureEventArgs::EventId(), _failureHandle);
    }
    _successHandle = _failureHandle = 0;
}

} // namespace RunTime
