#pragma once
// One data table: the rows of one row class, read from a tab-separated text. Rows are found by
// id, listed in table order, and counted. ParseData reads a whole text or nothing: blank lines and
// lines whose first non-blank character is '#' are skipped, a UTF-8 byte-order mark and CRLF line
// ends are accepted; a line its row refuses, or a second row with an id already read, fails the
// load with "<source>:<line>: <what>" and leaves the table as it was. A row class may also check
// the table as a whole (a static CheckTable(rows, error), rows in table order): a refusal fails
// the load with "<source>: <what>".
#include "Framework/DataTable/DataRowBase.h"
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Framework {

class IDataTable {
public:
    virtual ~IDataTable() = default;
    const std::string& Name() const { return _name; }
    virtual std::type_index RowType() const = 0;
    std::size_t Count() const { return _rows.size(); }
    bool HasDataRow(int id) const { return _byId.count(id) != 0; }
    DataRowBase* GetDataRowBase(int id) const;
    // source names the text in errors (the asset path).
    bool ParseData(const std::string& text, const std::string& source, std::string* error);
    void RemoveAllDataRows();

protected:
    virtual std::unique_ptr<DataRowBase> NewRow() const = 0;
    // The whole table, once every line has been read; true when the row class has no such check.
    virtual bool CheckRows(const std::vector<std::unique_ptr<DataRowBase>>&, std::string*) const {
        return true;
    }
    std::vector<std::unique_ptr<DataRowBase>> _rows;
    std::map<int, DataRowBase*> _byId;

private:
    std::string _name;
    friend class DataTableComponent;
};

template <class T> class DataTable final : public IDataTable {
public:
    std::type_index RowType() const override { return typeid(T); }
    // Null when there is no row with that id.
    T* GetDataRow(int id) const { return static_cast<T*>(GetDataRowBase(id)); }
    std::vector<T*> GetAllDataRows() const {
        std::vector<T*> out;
        out.reserve(_rows.size());
        for (auto& r : _rows)
            out.push_back(static_cast<T*>(r.get()));
        return out;
    }
    // The first row in table order for which pred holds, or null.
    T* GetDataRow(const std::function<bool(const T&)>& pred) const {
        for (auto& r : _rows)
            if (pred(static_cast<const T&>(*r))) return static_cast<T*>(r.get());
        return nullptr;
    }

protected:
    std::unique_ptr<DataRowBase> NewRow() const override { return std::make_unique<T>(); }
    bool CheckRows(const std::vector<std::unique_ptr<DataRowBase>>& rows, std::string* error) const override {
        if constexpr (requires(const std::vector<const T*>& r, std::string* e) {
                          { T::CheckTable(r, e) } -> std::convertible_to<bool>;
                      }) {
            std::vector<const T*> typed;
            typed.reserve(rows.size());
            for (auto& r : rows)
                typed.push_back(static_cast<const T*>(r.get()));
            return T::CheckTable(typed, error);
        } else {
            (void)rows;
            (void)error;
            return true;
        }
    }
};

} // namespace Framework
