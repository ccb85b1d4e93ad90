/*
 * Parses a table's text into rows, keeping the owned rows in table order and an index by id that
 * points into them. ParseData builds both in local containers and replaces the members only after
 * each row and the check of the whole table have passed.
 */
#include "Framework/DataTable/DataTable.h"

#include <exception>

namespace Framework {

DataRowBase* IDataTable::GetDataRowBase(int id) const {
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second;
}

void IDataTable::RemoveAllDataRows() {
    _byId.clear();
    _rows.clear();
}

bool IDataTable::ParseData(const std::string& text, const std::string& source, std::string* error) {
    std::vector<std::unique_ptr<DataRowBase>> rows;
    std::map<int, DataRowBase*> byId;
    std::map<int, int> lineOf;
    auto fail = [&](int line, const std::string& what) {
        if (error) *error = source + ":" + std::to_string(line) + ": " + what;
        return false;
    };
    std::size_t pos = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
    int lineNo = 0;
    // Text that ends with a line break gives one more, empty line here, which is skipped as blank.
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::size_t end = nl == std::string::npos ? text.size() : nl;
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') {
            if (nl == std::string::npos) break;
            continue;
        }
        auto row = NewRow();
        std::string why;
        bool ok = false;
        // An exception from a row's parser becomes an ordinary load failure with its line number.
        try {
            ok = row->ParseDataRow(line, &why);
        } catch (const std::exception& e) {
            why = e.what();
        } catch (...) {
            why = "unknown error";
        }
        if (!ok) return fail(lineNo, why.empty() ? "the row could not be read" : why);
        int id = row->Id();
        if (auto seen = lineOf.find(id); seen != lineOf.end())
            return fail(lineNo, "duplicate id " + std::to_string(id) + " (first at line " +
                                    std::to_string(seen->second) + ")");
        lineOf[id] = lineNo;
        byId[id] = row.get();
        rows.push_back(std::move(row));
        if (nl == std::string::npos) break;
    }
    std::string why;
    if (!CheckRows(rows, &why)) {
        if (error) *error = source + ": " + (why.empty() ? "the table is incomplete" : why);
        return false;
    }
    // Moving the vector leaves the row objects where they are, so the pointers in byId stay valid.
    // The former rows are destroyed here, so row pointers taken before a reload must not be used
    // after it.
    _rows = std::move(rows);
    _byId = std::move(byId);
    return true;
}

} // namespace Framework
