#pragma once
// Shared reading of the game's rows. Each row class lists its columns once, in column order, in
// a Columns(visitor) member; the text reader, the binary reader and the binary writer all walk
// that list, so the three formats cannot drift apart.
//
// Text: column 0 unused, column 1 the id, column 2 a comment, the row's columns from column 3;
// columns after the last are ignored. Binary: the id, then the same columns.
#include "Framework/DataTable/DataRowBase.h"
#include "GameMain/Scripts/DataTable/BinaryRow.h"
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

namespace RunTime {

namespace RowDetail {
struct TextVisitor {
    Framework::DataRowReader& r;
    void operator()(const char* name, int& v) { v = r.Int(name); }
    void operator()(const char* name, float& v) { v = r.Float(name); }
    void operator()(const char* name, bool& v) { v = r.Bool(name); }
    void operator()(const char* name, std::string& v) { v = r.String(name); }
};
// Counts columns as the text form does (the id is column 1, the row's own columns start at 3),
// so an error points at the same column in either form.
struct BinaryVisitor {
    BinaryRowReader& r;
    std::size_t column = 3;
    std::string where; // the column that failed first
    void Note(const char* name) {
        if (where.empty() && !r.Ok(nullptr)) where = "column " + std::to_string(column) + " (" + name + ")";
        ++column;
    }
    void operator()(const char* name, int& v) { v = r.Read7BitEncodedInt(), Note(name); }
    void operator()(const char* name, float& v) { v = r.ReadSingle(), Note(name); }
    void operator()(const char* name, bool& v) { v = r.ReadBoolean(), Note(name); }
    void operator()(const char* name, std::string& v) { v = r.ReadString(), Note(name); }
};
struct WriteVisitor {
    BinaryRowWriter& w;
    void operator()(const char*, const int& v) { w.Write7BitEncodedInt(v); }
    void operator()(const char*, const float& v) { w.WriteSingle(v); }
    void operator()(const char*, const bool& v) { w.WriteBoolean(v); }
    void operator()(const char*, const std::string& v) { w.WriteString(v); }
};
} // namespace RowDetail

template <class Derived> class DataRowTemplate : public Framework::DataRowBase {
public:
    int Id() const override { return m_Id; }

    bool ParseDataRow(const std::string& line, std::string* error) override {
        Framework::DataRowReader r(line);
        r.Skip();
        m_Id = r.Int("Id");
        r.Skip();
        RowDetail::TextVisitor v{r};
        self().Columns(v);
        if (!r.Ok(error)) return false;
        return self().AfterParse(error);
    }

    // A failure names the table, the row and the column: "Enemy row 400 at byte 3: column 10
    // (MoveSpeed): not a finite number".
    bool ParseDataRow(const std::uint8_t* bytes, std::size_t start, std::size_t length, std::string* error) {
        BinaryRowReader r(bytes + start, length);
        m_Id = r.Read7BitEncodedInt();
        bool idOk = r.Ok(nullptr);
        RowDetail::BinaryVisitor v{r, 3, {}};
        if (!idOk) v.where = "column 1 (Id)";
        self().Columns(v);
        std::string why;
        if (!r.Ok(&why)) {
            if (error)
                *error = BinaryRowTableName(typeid(Derived)) + " row " + (idOk ? std::to_string(m_Id) : "?") +
                         " at byte " + std::to_string(start) + ": " + v.where + ": " + why;
            return false;
        }
        return self().AfterParse(error);
    }

    std::vector<std::uint8_t> ToBytes() const {
        BinaryRowWriter w;
        w.Write7BitEncodedInt(m_Id);
        RowDetail::WriteVisitor v{w};
        const_cast<Derived&>(static_cast<const Derived&>(*this)).Columns(v);
        return w.Bytes();
    }

    // Derived rows override to build what they derive from their columns.
    bool AfterParse(std::string*) { return true; }

protected:
    int m_Id = 0;

private:
    Derived& self() { return static_cast<Derived&>(*this); }
};

} // namespace RunTime
