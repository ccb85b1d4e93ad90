#pragma once
// A small delimited text table (tab, comma or bar) parsed into cells, edited by rows and columns
// and saved back to a text file; it serves the table editor. Cells are addressed (row, column).
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace QmTools::Table {

enum class TableFormat { TSV = 0, CSV = 1, PSV = 2 };

struct QmCell {
    int row = 0;
    int column = 0;
    std::string value;
    QmCell() = default;
    QmCell(int r, int c, std::string v) : row(r), column(c), value(std::move(v)) {}
};

// The source text and its name, standing for a text asset.
struct TextAsset {
    std::string name;
    std::string text;
};

class QmTable {
public:
    explicit QmTable(const TextAsset* textAsset);

    const std::string& TableName() const { return _tableName; }
    void SetTableName(std::string n) { _tableName = std::move(n); }
    const std::string& TablePath() const { return _tablePath; }
    void SetTablePath(std::string p) { _tablePath = std::move(p); }
    TableFormat GetTableFormat() const { return _tableFormat; }
    void SetTableFormat(TableFormat f) { _tableFormat = f; }
    const std::optional<TextAsset>& GetTextAsset() const { return _textAsset; }
    // Parses the text on first use (unless InitData has parsed it already).
    std::map<std::pair<int, int>, QmCell>& CellDic();
    int RowCount() const { return row; }
    void SetRowCount(int r) { row = r; }
    int ColumnCount() const { return column; }
    void SetColumnCount(int c) { column = c; }

    void InitData();
    std::string GetValue(int r, int c) const;
    void SetValue(int r, int c, const std::string& value);
    void AddRow(int index);
    void AddColumn(int index);
    void RemoveRow(int index);
    void RemoveColumn(int index);
    void ChangeRow(int row1, int row2);
    void ChangeColumn(int column1, int column2);

private:
    friend class QmTableExtensions;
    std::string _tableName;
    std::string _tablePath;
    TableFormat _tableFormat = TableFormat::TSV;
    std::optional<std::map<std::pair<int, int>, QmCell>> _dic;
    std::optional<TextAsset> _textAsset;
    // The constructor makes the (empty) map, so its presence cannot tell whether the text was read.
    bool _parsed = false;
    int row = 0;
    int column = 0;
};

class QmTableExtensions {
public:
    static const char* const TableContent;
    static const char* const ShortcutKeyDescription;
    static QmTable& Parser(QmTable& table);
    // Writes the non-empty rows to <folder of TablePath>/<TableName>.txt; throws when it cannot.
    static void SaveTableToFile(QmTable& table);
    static std::vector<int> FilterEmptyRows(QmTable& table);
    static char GetDelimiter(TableFormat format);
};

} // namespace QmTools::Table
