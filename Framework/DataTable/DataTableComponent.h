#pragma once
// Creates, keeps and loads the game's data tables. A table is one row class with an optional
// name (empty: the row class's default table). Tables named by content ("RunTime.DR" + name)
// come from the closed registry (RegisterDataRowType<T>). ReadData loads the table's text asset
// through the ResourceComponent and parses it on arrival; success and failure reach the callbacks
// given and are sent as LoadDataTableSuccessEventArgs / LoadDataTableFailureEventArgs; a failure
// is also logged with its "table:line: what" message.
#include "Framework/Base/FrameworkComponent.h"
#include "Framework/Base/TypeRegistry.h"
#include "Framework/Base/UserData.h"
#include "Framework/DataTable/DataTable.h"
#include "Framework/Event/GameEventArgs.h"
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Framework {

class LoadDataTableSuccessEventArgs : public GameEvent<LoadDataTableSuccessEventArgs> {
public:
    std::string DataTableAssetName;
    float Duration = 0;
    UserData userData;
    void Clear() override {
        DataTableAssetName.clear();
        Duration = 0;
        userData = {};
    }
};

class LoadDataTableFailureEventArgs : public GameEvent<LoadDataTableFailureEventArgs> {
public:
    std::string DataTableAssetName;
    std::string ErrorMessage;
    UserData userData;
    void Clear() override {
        DataTableAssetName.clear();
        ErrorMessage.clear();
        userData = {};
    }
};

// Makes a row class creatable by name: RegisterDataRowType<DRLevel>("RunTime.DRLevel").
template <class T> void RegisterDataRowType(const std::string& name) {
    TypeRegistry<IDataTable>::Register(name, [] { return std::make_unique<DataTable<T>>(); });
}

class DataTableComponent : public FrameworkComponent {
public:
    using SuccessCallback =
        std::function<void(const std::string& assetPath, IDataTable& table, const UserData&)>;
    using FailureCallback =
        std::function<void(const std::string& assetPath, const std::string& error, const UserData&)>;

    template <class T> DataTable<T>* CreateDataTable(const std::string& name = std::string()) {
        return static_cast<DataTable<T>*>(Add(std::make_unique<DataTable<T>>(), name));
    }
    // By registered row class name; null with the reason in error for an unknown name or a table
    // that exists already.
    IDataTable* CreateDataTable(const std::string& rowTypeName, const std::string& name,
                                std::string* error = nullptr);

    template <class T> DataTable<T>* GetDataTable(const std::string& name = std::string()) const {
        return dynamic_cast<DataTable<T>*>(GetDataTable(std::type_index(typeid(T)), name));
    }
    IDataTable* GetDataTable(std::type_index rowType, const std::string& name = std::string()) const;
    template <class T> bool HasDataTable(const std::string& name = std::string()) const {
        return GetDataTable<T>(name) != nullptr;
    }
    bool DestroyDataTable(IDataTable* table);
    std::size_t Count() const { return _tables.size(); }

    // Asynchronous: completes on a later update through the ResourceComponent.
    void ReadData(IDataTable* table, const std::string& assetPath, int priority, UserData userData = {},
                  SuccessCallback onSuccess = {}, FailureCallback onFailure = {});

    void Shutdown() override;

private:
    IDataTable* Add(std::unique_ptr<IDataTable> table, const std::string& name, std::string* error = nullptr);
    void Finish(const std::string& assetPath, IDataTable* table, const std::string* text,
                const std::string& loadError, float duration, const UserData& userData,
                const SuccessCallback& onSuccess, const FailureCallback& onFailure);
    std::vector<std::unique_ptr<IDataTable>> _tables;
};

} // namespace Framework
