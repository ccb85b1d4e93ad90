/*
 * Parses delimited text into a map keyed by (row, column), edits it and writes it back. The map is
 * sparse: a missing cell reads as empty, and the table's size is held in separate row and column
 * counts. Constructing a table only copies the text, so CellDic or InitData must run before counts
 * are read, rows edited or the table saved; until then the counts are 0 unless set by hand. Edits
 * go through GetValue and SetValue, which leave the counts to their callers.
 */
#include "QmTools/RunTime/TableEditor/QmTable.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/StringUtil.h"
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace QmTools::Table {

using Engine::Debug;

// Four lines in tab-separated form, the format the constructor sets, each opening with a "#" cell.
const char* const QmTableExtensions::TableContent =
    "#\t表格\t\t\n#\tID\t\t\n#\tint\t\t\n#\t实体ID\t策划备注\t\t";
const char* const QmTableExtensions::ShortcutKeyDescription =
    "# Ctrl+A 焦点位置添加一行或者一列\n(无焦点末尾)\n# Ctrl+D 焦点位置删除一行或一列\n(无焦点末尾)\n# "
    "Ctrl+移动 "
    "快速移动单元格焦点\n# Ctrl+S 保存内容\n# Ctrl+E 打开换行窗口\n# Ctrl+Q 清除焦点";

QmTable::QmTable(const TextAsset* textAsset) {
    if (!textAsset) {
        Debug::LogError("textAsset cannot be null");
        return;
    }
    // The table keeps its own copy, so the caller's asset need not outlive it.
    _textAsset = *textAsset;
    _dic.emplace();
    _tableName = textAsset->name;
    _tableFormat = TableFormat::TSV;
}

std::map<std::pair<int, int>, QmCell>& QmTable::CellDic() {
    if (!_parsed) InitData();
    return *_dic;
}

void QmTable::InitData() {
    if (!_dic) _dic.emplace();
    // Set before the check for a missing asset, so CellDic reports that error once and afterwards
    // returns the empty map without parsing again.
    _parsed = true;
    if (!_textAsset) {
        Debug::LogError("textAsset cannot be null");
        return;
    }
    QmTableExtensions::Parser(*this);
}

std::string QmTable::GetValue(int r, int c) const {
    if (!_dic) return "";
    auto it = _dic->find({r, c});
    return it == _dic->end() ? "" : it->second.value;
}

void QmTable::SetValue(int r, int c, const std::string& value) {
    // Never enlarges the table: a cell written beyond the row or column count is stored, but
    // saving passes over it.
    if (!_dic) _dic.emplace();
    (*_dic)[{r, c}] = QmCell(r, c, value);
}

void QmTable::AddRow(int index) {
    if (index < 0 || index > row) {
        Debug::LogError("行索引超出范围。");
        return;
    }
    // Goes from the last row upwards so that each row is copied before it is overwritten. With
    // rows A, B, C and index 1, C moves to 3, B to 2, and row 1 is then blanked. An index equal to
    // the row count moves nothing and appends.
    for (int r = row - 1; r >= index; --r)
        for (int c = 0; c < column; ++c)
            SetValue(r + 1, c, GetValue(r, c));
    for (int c = 0; c < column; ++c)
        SetValue(index, c, "");
    ++row;
}

void QmTable::AddColumn(int index) {
    if (index < 0 || index > column) {
        Debug::LogError("列索引超出范围。");
        return;
    }
    // From right to left for the same reason as in AddRow: the cell to the right has already been
    // copied on when it is overwritten.
    for (int c = column - 1; c >= index; --c)
        for (int r = 0; r < row; ++r)
            SetValue(r, c + 1, GetValue(r, c));
    for (int r = 0; r < row; ++r)
        SetValue(r, index, "");
    ++column;
}

void QmTable::RemoveRow(int index) {
    if (index < 0 || index >= row) {
        Debug::LogError("Row index out of range.");
        return;
    }
    auto& d = CellDic();
    for (int r = index + 1; r < row; ++r)
        for (int c = 0; c < column; ++c) {
            // A missing source cell must erase its target; otherwise the value of the row above
            // would stay there and show up in the wrong row.
            auto it = d.find({r, c});
            if (it != d.end())
                SetValue(r - 1, c, it->second.value);
            else
                d.erase({r - 1, c});
        }
    // After the shift the last row is still present twice: removing row 0 of A, B, C gives B, C,
    // C, and this erases the second C.
    for (int c = 0; c < column; ++c)
        d.erase({row - 1, c});
    --row;
}

void QmTable::RemoveColumn(int index) {
    if (index < 0 || index >= column) {
        Debug::LogError("Column index out of range.");
        return;
    }
    auto& d = CellDic();
    for (int c = index + 1; c < column; ++c)
        for (int r = 0; r < row; ++r) {
            // As in RemoveRow, a gap moves along as a gap and does not leave the old value behind.
            auto it = d.find({r, c});
            if (it != d.end())
                SetValue(r, c - 1, it->second.value);
            else
                d.erase({r, c - 1});
        }
    for (int r = 0; r < row; ++r)
        d.erase({r, column - 1});
    --column;
}

void QmTable::ChangeRow(int row1, int row2) {
    if (row1 < 0 || row2 < 0 || row1 >= row || row2 >= row) {
        Debug::Log("Row index out of range.");
        return;
    }
    for (int c = 0; c < column; ++c) {
        // Both values are read before either is written. A missing cell swaps as empty text and is
        // stored as a real cell afterwards.
        std::string a = GetValue(row1, c), b = GetValue(row2, c);
        SetValue(row1, c, b);
        SetValue(row2, c, a);
    }
}

void QmTable::ChangeColumn(int column1, int column2) {
    if (column1 < 0 || column2 < 0 || column1 >= column || column2 >= column) {
        Debug::Log("Column index out of range.");
        return;
    }
    for (int r = 0; r < row; ++r) {
        std::string a = GetValue(r, column1), b = GetValue(r, column2);
        SetValue(r, column1, b);
        SetValue(r, column2, a);
    }
}

char QmTableExtensions::GetDelimiter(TableFormat format) {
    switch (format) {
    case TableFormat::TSV:
        return '\t';
    case TableFormat::CSV:
        return ',';
    case TableFormat::PSV:
        return '|';
    }
    // Reached only when the format holds a number outside the enum, for instance after a cast.
    throw std::invalid_argument("Unsupported table format: " + std::to_string(static_cast<int>(format)));
}

QmTable& QmTableExtensions::Parser(QmTable& table) {
    if (!table._dic) table._dic.emplace();
    // The conditional yields a temporary string, which this reference keeps alive to the end of
    // the function.
    const std::string& text = table._textAsset ? table._textAsset->text : std::string();
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        auto p = text.find('\n', start);
        std::string line = text.substr(start, p == std::string::npos ? std::string::npos : p - start);
        // Removes the carriage return of a Windows line end.
        if (!line.empty() && line.back() == '\r' && p != std::string::npos) line.pop_back();
        lines.push_back(line);
        // The piece after the last line feed counts as a line too: "a\nb\n" gives three rows, the
        // last one empty, and an empty text gives one row.
        if (p == std::string::npos) break;
        start = p + 1;
    }
    char d = GetDelimiter(table._tableFormat);
    int columns = 0;
    for (int r = 0; r < static_cast<int>(lines.size()); ++r) {
        auto fields = Engine::StringUtil::Split(lines[static_cast<std::size_t>(r)], d);
        // The widest line sets the column count; shorter lines simply have no cells at their end.
        columns = std::max(columns, static_cast<int>(fields.size()));
        for (int c = 0; c < static_cast<int>(fields.size()); ++c)
            (*table._dic)[{r, c}] =
                QmCell(r, c, Engine::StringUtil::Trim(fields[static_cast<std::size_t>(c)]));
    }
    table.row = static_cast<int>(lines.size());
    table.column = columns;
    return table;
}

std::vector<int> QmTableExtensions::FilterEmptyRows(QmTable& table) {
    std::vector<int> empty;
    for (int r = 0; r < table.RowCount(); ++r) {
        bool allEmpty = true;
        // Missing cells and cells holding empty text count alike, and the scan of a row stops at
        // its first filled cell.
        for (int c = 0; c < table.ColumnCount() && allEmpty; ++c)
            allEmpty = table.GetValue(r, c).empty();
        if (allEmpty) empty.push_back(r);
    }
    return empty;
}

void QmTableExtensions::SaveTableToFile(QmTable& table) {
    // Empty rows are left out of the file but stay in the table, so rows below them have lower
    // numbers when the file is read again: "a", empty, "c" is written as "a\nc".
    auto emptyRows = FilterEmptyRows(table);
    char d = GetDelimiter(table.GetTableFormat());
    std::string out;
    bool first = true;
    for (int r = 0; r < table.RowCount(); ++r) {
        if (std::find(emptyRows.begin(), emptyRows.end(), r) != emptyRows.end()) continue;
        // The line feed goes before every written row except the first, so the file does not end
        // with one. The row number could not decide this, as row 0 may itself be skipped.
        if (!first) out += '\n';
        first = false;
        for (int c = 0; c < table.ColumnCount(); ++c) {
            // Each row is written out to the full column count, so short rows gain trailing
            // delimiters.
            if (c) out += d;
            out += table.GetValue(r, c);
        }
    }
    namespace fs = std::filesystem;
    // Only the folder part of the path is used; the file name comes from the table name. A path
    // without a folder gives a file relative to the working directory, with no folder to create.
    fs::path folder = fs::path(table.TablePath()).parent_path();
    fs::path file = folder / (table.TableName() + ".txt");
    try {
        if (!folder.empty()) fs::create_directories(folder);
        // Binary mode keeps "\n" as a single byte on every platform.
        std::ofstream f(file, std::ios::binary | std::ios::trunc);
        if (!f) throw std::runtime_error("cannot open for writing");
        f << out;
        // Closing flushes the buffered text, so the check after it also catches errors that show
        // only at that point.
        f.close();
        if (!f) throw std::runtime_error("write failed");
    } catch (const std::exception& e) {
        Debug::LogError(std::string("文件存储失败 ") + file.string());
        // Logged and passed on, so the caller learns that the table was not saved.
        throw;
    }
}

} // namespace QmTools::Table
