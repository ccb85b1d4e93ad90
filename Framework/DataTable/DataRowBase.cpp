/*
 * Cuts one table line into fields at its tabs and converts them to typed values in column order.
 * The constructor splits the whole line; each typed read then goes through Take, which steps the
 * column counter, and hands the text to a static parser. The first failure is stored in the reader
 * and turns later reads into zero values, so a row can read all its columns and ask Ok once at the
 * end.
 */
#include "Framework/DataTable/DataRowBase.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace Framework {

namespace {
std::string TrimSpaces(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::string();
    std::size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}
// Removes whole runs of quotes at both ends, while quotes inside the text stay. A field made of
// quotes alone becomes empty.
std::string TrimQuotes(const std::string& s) {
    std::size_t b = s.find_first_not_of('"');
    if (b == std::string::npos) return std::string();
    std::size_t e = s.find_last_not_of('"');
    return s.substr(b, e - b + 1);
}
// from_chars takes a leading '-' but not '+'. A number has one sign at most, so a '+' is
// skipped only when a digit (or the point) follows it: "+-5" is not -5.
bool SkipPlusSign(const char*& b, const char* e) {
    if (b != e && *b == '+') {
        ++b;
        if (b == e || *b == '-' || *b == '+') return false;
    }
    // Empty text fails here as well, so an empty field is never read as zero.
    return b != e;
}
} // namespace

DataRowReader::DataRowReader(const std::string& line) : _fields(Split(line)) {}

std::vector<std::string> DataRowReader::Split(const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    std::size_t end = line.size();
    if (end > 0 && line[end - 1] == '\r') --end;
    while (true) {
        std::size_t tab = line.find('\t', start);
        // A tab at or past end no longer counts, so the rest of the line is the last field. An
        // empty line gives one empty field, and "a<tab>" gives two: "a" and "".
        if (tab == std::string::npos || tab >= end) {
            out.push_back(TrimQuotes(line.substr(start, end - start)));
            break;
        }
        out.push_back(TrimQuotes(line.substr(start, tab - start)));
        start = tab + 1;
    }
    return out;
}

bool DataRowReader::ParseInt(const std::string& text, int* out) {
    std::string t = TrimSpaces(text);
    const char* b = t.data();
    const char* e = t.data() + t.size();
    if (!SkipPlusSign(b, e)) return false;
    int v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    // The number must use up the whole text: "12x" stops at x and is refused, as is a value
    // outside the range of int. The caller's variable is written only on success.
    if (ec != std::errc() || p != e) return false;
    *out = v;
    return true;
}

bool DataRowReader::ParseFloat(const std::string& text, float* out) {
    std::string t = TrimSpaces(text);
    const char* b = t.data();
    const char* e = t.data() + t.size();
    if (!SkipPlusSign(b, e)) return false;
    float v = 0;
    auto [p, ec] = std::from_chars(b, e, v, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", so the finite check is what keeps them out of the
    // tables.
    if (ec != std::errc() || p != e || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

bool DataRowReader::ParseBool(const std::string& text, bool* out) {
    std::string t = TrimSpaces(text);
    for (char& c : t)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "true")
        *out = true;
    else if (t == "false")
        *out = false;
    else
        return false;
    return true;
}

void DataRowReader::Fail(std::size_t column, const char* name, const std::string& what) {
    if (!_error.empty()) return;
    _error = "column " + std::to_string(column) + " (" + name + ")" + what;
}

const std::string* DataRowReader::Take(const char* name) {
    // The counter moves even after a failure, which is why the typed reads name the failing column
    // as _next - 1.
    std::size_t column = _next++;
    if (!_error.empty()) return nullptr;
    if (column >= _fields.size()) {
        Fail(column, name, " is missing");
        return nullptr;
    }
    return &_fields[column];
}

int DataRowReader::Int(const char* name) {
    const std::string* f = Take(name);
    int v = 0;
    if (f && !ParseInt(*f, &v)) Fail(_next - 1, name, ": '" + *f + "' is not an integer");
    return _error.empty() ? v : 0;
}

float DataRowReader::Float(const char* name) {
    const std::string* f = Take(name);
    float v = 0;
    if (f && !ParseFloat(*f, &v)) Fail(_next - 1, name, ": '" + *f + "' is not a number");
    return _error.empty() ? v : 0.0f;
}

bool DataRowReader::Bool(const char* name) {
    const std::string* f = Take(name);
    bool v = false;
    if (f && !ParseBool(*f, &v)) Fail(_next - 1, name, ": '" + *f + "' is not true or false");
    return _error.empty() ? v : false;
}

std::string DataRowReader::String(const char* name) {
    const std::string* f = Take(name);
    return f ? *f : std::string();
}

bool DataRowReader::Ok(std::string* error) const {
    if (_error.empty()) return true;
    if (error) *error = _error;
    return false;
}

} // namespace Framework
