#pragma once
// The binary row format: the id and every integer as a 7-bit-encoded variable-length 32-bit
// integer, every float as 4 little-endian bytes, every string as a 7-bit-encoded byte length and
// its UTF-8 bytes, every boolean as one byte. The game loads text tables; this format exists
// beside it and is kept equal to it by the tests.
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

namespace RunTime {

class BinaryRowReader {
public:
    BinaryRowReader(const std::uint8_t* bytes, std::size_t length) : _p(bytes), _end(bytes + length) {}
    int Read7BitEncodedInt();
    std::uint8_t ReadByte();
    std::int64_t ReadInt64(); // 8 little-endian bytes
    float ReadSingle();       // NaN and infinities are refused, as the text form refuses them
    bool ReadBoolean();
    std::string ReadString();
    // False, with the reason, once anything ran past the end or was malformed.
    bool Ok(std::string* error) const;

private:
    bool Need(std::size_t n);
    const std::uint8_t* _p;
    const std::uint8_t* _end;
    std::string _error;
};

// The table a row class reads: its name without the namespace and the "DR" prefix ("Enemy").
std::string BinaryRowTableName(const std::type_info& rowType);

class BinaryRowWriter {
public:
    void Write7BitEncodedInt(int value);
    void WriteSingle(float value);
    void WriteBoolean(bool value);
    void WriteString(const std::string& value);
    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }

private:
    std::vector<std::uint8_t> _bytes;
};

} // namespace RunTime
