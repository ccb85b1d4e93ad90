#pragma once
// Base of every data-table row class. The table reader hands each data line (blank lines and
// lines starting with '#' are skipped by the reader) to ParseDataRow of a new row; the row reads
// its own columns, usually through DataRowReader, and sets its id. A false return, with a short
// reason in error, fails the whole table load.
#include <string>
#include <vector>

namespace Framework {

class DataRowBase {
public:
    virtual ~DataRowBase() = default;
    virtual int Id() const = 0;
    virtual bool ParseDataRow(const std::string& line, std::string* error) = 0;
};

// Reads the tab-separated columns of one line in order. Each field loses its leading and trailing
// double quotes (spaces stay); numbers are read in the classic locale and may be padded with
// spaces; booleans are "true" or "false" in any letter case. The first failure is kept (later
// reads give zero values) and Ok reports it: "column 3 (PatrolSpeed): 'fast' is not a number".
//
//   DataRowReader r(line);
//   r.Skip();                 // column 0: unused
//   _id = r.Int("Id");
//   r.Skip();                 // column 2: comment
//   AssetPath = r.String("AssetPath");
//   return r.Ok(error);
class DataRowReader {
public:
    explicit DataRowReader(const std::string& line);

    std::size_t ColumnCount() const { return _fields.size(); }
    std::size_t Position() const { return _next; }
    void Skip(std::size_t columns = 1) { _next += columns; }

    int Int(const char* name);
    float Float(const char* name);
    bool Bool(const char* name);
    std::string String(const char* name);

    bool Ok(std::string* error) const;
    const std::string& Error() const { return _error; }

    static std::vector<std::string> Split(const std::string& line);
    static bool ParseInt(const std::string& text, int* out);
    static bool ParseFloat(const std::string& text, float* out);
    static bool ParseBool(const std::string& text, bool* out);

private:
    const std::string* Take(const char* name);
    void Fail(std::size_t column, const char* name, const std::string& what);
    std::vector<std::string> _fields;
    std::size_t _next = 0;
    std::string _error;
};

} // namespace Framework
