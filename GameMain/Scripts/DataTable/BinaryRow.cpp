/*
 * Reads and writes the fields of a binary table row: little-endian numbers, one-byte booleans and
 * strings with their length in front. The fields carry no tags, so they must be read in the order
 * they were written. The first error makes later reads return zero, false or an empty string
 * without moving on, so a caller can read a whole row and ask Ok once at the end.
 */
#include "GameMain/Scripts/DataTable/BinaryRow.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <memory>

namespace RunTime {

bool BinaryRowReader::Need(std::size_t n) {
    if (!_error.empty()) return false;
    // Compares n with the bytes left instead of moving the pointer first, so a huge length cannot
    // carry it past the end.
    if (static_cast<std::size_t>(_end - _p) < n) {
        _error = "binary row ends early";
        return false;
    }
    return true;
}

// Each byte carries seven bits, lowest first, and its top bit is set while more follow: 0xAC 0x02
// gives 44 + (2 << 7) = 300.
int BinaryRowReader::Read7BitEncodedInt() {
    std::uint32_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        if (!Need(1)) return 0;
        std::uint8_t b = *_p++;
        if (shift == 28 && b > 0x0f) break; // a fifth byte carries only the top four bits
        value |= static_cast<std::uint32_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) return static_cast<int>(value);
    }
    _error = "bad 7-bit encoded integer";
    return 0;
}

std::uint8_t BinaryRowReader::ReadByte() {
    if (!Need(1)) return 0;
    return *_p++;
}

std::int64_t BinaryRowReader::ReadInt64() {
    if (!Need(8)) return 0;
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v |= static_cast<std::uint64_t>(_p[i]) << (8 * i);
    _p += 8;
    return static_cast<std::int64_t>(v);
}

float BinaryRowReader::ReadSingle() {
    if (!Need(4)) return 0;
    std::uint32_t bits = static_cast<std::uint32_t>(_p[0]) | static_cast<std::uint32_t>(_p[1]) << 8 |
                         static_cast<std::uint32_t>(_p[2]) << 16 | static_cast<std::uint32_t>(_p[3]) << 24;
    _p += 4;
    float f;
    std::memcpy(&f, &bits, 4);
    if (!std::isfinite(f)) {
        _error = "not a finite number";
        return 0;
    }
    return f;
}

bool BinaryRowReader::ReadBoolean() {
    if (!Need(1)) return false;
    return *_p++ != 0;
}

std::string BinaryRowReader::ReadString() {
    // After a failed length read n is 0, and Need then fails on the error already set, so the
    // first error is kept.
    int n = Read7BitEncodedInt();
    if (n < 0) {
        _error = "negative string length";
        return {};
    }
    if (!Need(static_cast<std::size_t>(n))) return {};
    std::string s(reinterpret_cast<const char*>(_p), static_cast<std::size_t>(n));
    _p += n;
    return s;
}

bool BinaryRowReader::Ok(std::string* error) const {
    if (_error.empty()) return true;
    if (error) *error = _error;
    return false;
}

// Turns RunTime::DRGameTask into GameTask. If demangling fails, the raw type name goes through the
// same cuts.
std::string BinaryRowTableName(const std::type_info& rowType) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(rowType.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : rowType.name();
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    if (name.rfind("DR", 0) == 0 && name.size() > 2) name = name.substr(2);
    return name;
}

void BinaryRowWriter::Write7BitEncodedInt(int value) {
    // Unsigned, so a negative number is written as a large one and takes five bytes. 300 gives
    // 0xAC, then 300 >> 7 = 2.
    auto v = static_cast<std::uint32_t>(value);
    while (v >= 0x80) {
        _bytes.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    _bytes.push_back(static_cast<std::uint8_t>(v));
}

void BinaryRowWriter::WriteSingle(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    for (int i = 0; i < 4; ++i)
        _bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void BinaryRowWriter::WriteBoolean(bool value) {
    _bytes.push_back(value ? 1 : 0);
}

void BinaryRowWriter::WriteString(const std::string& value) {
    // The length counts bytes, not characters, which is what ReadString takes it for.
    Write7BitEncodedInt(static_cast<int>(value.size()));
    _bytes.insert(_bytes.end(), value.begin(), value.end());
}

} // namespace RunTime
