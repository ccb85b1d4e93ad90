#pragma once
// Row look-ups for the record factories: a missing table or row is a data error that names the
// table and the id, so a factory never hands out a half-filled record.
#include "Framework/Base/TypeName.h"
#include "Framework/DataTable/DataTableComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include <stdexcept>
#include <string>

namespace RunTime {

template <class T> const T* FindRow(int id) {
    auto* tables = GameEntry::DataTable();
    auto* table = tables ? tables->GetDataTable<T>() : nullptr;
    return table ? table->GetDataRow(id) : nullptr;
}

// Throws "DRProps row 10000 is missing" when there is none.
template <class T> const T& RequireRow(int id) {
    if (const T* row = FindRow<T>(id)) return *row;
    std::string name = Framework::TypeName(typeid(T));
    if (auto colon = name.rfind(':'); colon != std::string::npos) name = name.substr(colon + 1);
    throw std::runtime_error(name + " row " + std::to_string(id) + " is missing");
}

} // namespace RunTime
