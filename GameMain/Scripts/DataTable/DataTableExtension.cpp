/*
 * Connects table names to row classes, starts table loads, and converts column values into engine
 * types. RegisterDataRows has to run first, because LoadDataTable builds a class name from the
 * table name and gives up if it is not registered. The text parsers throw std::invalid_argument on
 * bad input, whereas the binary readers throw nothing themselves: failures stay recorded in the
 * BinaryRowReader, and the caller has to ask its Ok before using the values.
 */
#include "GameMain/Scripts/DataTable/DataTableExtension.h"

#include "Engine/Core/StringUtil.h"
#include "Framework/DataTable/DataTableComponent.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include <stdexcept>
#include <vector>

namespace RunTime {

namespace {
// Parses the first n comma-separated parts and ignores any beyond them: with n = 2, "1,2,3" gives
// 1 and 2, while "1" throws. One bad part fails the whole value, so callers never get a partly
// filled vector.
std::vector<float> Floats(const std::string& value, std::size_t n) {
    auto parts = Engine::StringUtil::Split(value, ',');
    if (parts.size() < n) throw std::invalid_argument("expected " + std::to_string(n) + " numbers: " + value);
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i)
        if (!Framework::DataRowReader::ParseFloat(parts[i], &out[i]))
            throw std::invalid_argument("not a number: " + parts[i]);
    return out;
}
} // namespace

// Each string must be the prefix "RunTime.DR" plus the name used to load the table, since
// LoadDataTable looks it up by that text. A new row class needs a line here, or its table is
// refused as unknown.
void DataTableExtension::RegisterDataRows() {
    using Framework::RegisterDataRowType;
    RegisterDataRowType<DRBullet>("RunTime.DRBullet");
    RegisterDataRowType<DREffect>("RunTime.DREffect");
    RegisterDataRowType<DREnemy>("RunTime.DREnemy");
    RegisterDataRowType<DREnemyFOV>("RunTime.DREnemyFOV");
    RegisterDataRowType<DREnemySkin>("RunTime.DREnemySkin");
    RegisterDataRowType<DREnemyWeapon>("RunTime.DREnemyWeapon");
    RegisterDataRowType<DREntityAssets>("RunTime.DREntityAssets");
    RegisterDataRowType<DRGameTask>("RunTime.DRGameTask");
    RegisterDataRowType<DRLevel>("RunTime.DRLevel");
    RegisterDataRowType<DRLimitedTimeLevel>("RunTime.DRLimitedTimeLevel");
    RegisterDataRowType<DRPlayerSkin>("RunTime.DRPlayerSkin");
    RegisterDataRowType<DRProps>("RunTime.DRProps");
    RegisterDataRowType<DRReward>("RunTime.DRReward");
    RegisterDataRowType<DRShell>("RunTime.DRShell");
    RegisterDataRowType<DRTileInfo>("RunTime.DRTileInfo");
    RegisterDataRowType<DRTileStyle>("RunTime.DRTileStyle");
    RegisterDataRowType<DRMusic>("RunTime.DRMusic");
    RegisterDataRowType<DRSound>("RunTime.DRSound");
    RegisterDataRowType<DRUISound>("RunTime.DRUISound");
    RegisterDataRowType<DRUIForm>("RunTime.DRUIForm");
    RegisterDataRowType<DRScene>("RunTime.DRScene");
    RegisterDataRowType<DRThruster>("RunTime.DRThruster");
}

bool DataTableExtension::LoadDataTable(Framework::DataTableComponent& dataTable,
                                       const std::string& dataTableName,
                                       const std::string& dataTableAssetName, Framework::UserData userData) {
    if (dataTableName.empty()) return false;
    auto parts = Engine::StringUtil::Split(dataTableName, '_');
    if (parts.size() > 2) return false;
    // "Enemy" becomes "RunTime.DREnemy" with an empty table name; "Enemy_Hard" uses the same row
    // class and names the table "Hard".
    std::string rowType = std::string(DataRowClassPrefixName) + parts[0];
    // Checked before creating anything, so an unknown class leaves no table behind.
    if (!Framework::TypeRegistry<Framework::IDataTable>::Has(rowType)) return false;
    std::string name = parts.size() > 1 ? parts[1] : std::string();
    Framework::IDataTable* table = dataTable.CreateDataTable(rowType, name);
    if (!table) return false;
    dataTable.ReadData(table, dataTableAssetName, Constant::AssetPriority::DataTableAsset,
                       std::move(userData));
    // Means the read was requested on a newly created table, not that its rows have arrived or
    // were valid.
    return true;
}

Engine::Color32 DataTableExtension::ParseColor32(const std::string& value) {
    auto parts = Engine::StringUtil::Split(value, ',');
    if (parts.size() < 4) throw std::invalid_argument("expected 4 bytes: " + value);
    Engine::Color32 c;
    // Pointers in text order, so part 0 goes to red and part 3 to alpha.
    std::uint8_t* out[4] = {&c.r, &c.g, &c.b, &c.a};
    for (int i = 0; i < 4; ++i) {
        int v = 0;
        // Parsed as int first so that the range can be checked: a direct cast to a byte would turn
        // 256 into 0 and -1 into 255. Parts after the fourth are ignored.
        if (!Framework::DataRowReader::ParseInt(parts[static_cast<std::size_t>(i)], &v) || v < 0 || v > 255)
            throw std::invalid_argument("not a byte: " + parts[static_cast<std::size_t>(i)]);
        *out[i] = static_cast<std::uint8_t>(v);
    }
    return c;
}

Engine::Color DataTableExtension::ParseColor(const std::string& value) {
    auto f = Floats(value, 4);
    return {f[0], f[1], f[2], f[3]};
}

Engine::Quaternion DataTableExtension::ParseQuaternion(const std::string& value) {
    // The four numbers go to the constructor in the order they are written, without being
    // normalized.
    auto f = Floats(value, 4);
    return Engine::Quaternion(f[0], f[1], f[2], f[3]);
}

Engine::Rect DataTableExtension::ParseRect(const std::string& value) {
    auto f = Floats(value, 4);
    return Engine::Rect(f[0], f[1], f[2], f[3]);
}

Engine::Vector2 DataTableExtension::ParseVector2(const std::string& value) {
    auto f = Floats(value, 2);
    return {f[0], f[1]};
}

Engine::Vector3 DataTableExtension::ParseVector3(const std::string& value) {
    auto f = Floats(value, 3);
    return {f[0], f[1], f[2]};
}

Engine::Vector4 DataTableExtension::ParseVector4(const std::string& value) {
    auto f = Floats(value, 4);
    return {f[0], f[1], f[2], f[3]};
}

Engine::Color32 BinaryReaderExtension::ReadColor32(BinaryRowReader& r) {
    Engine::Color32 c;
    // Separate statements fix the byte order as red, green, blue, alpha; each call advances the
    // reader.
    c.r = r.ReadByte();
    c.g = r.ReadByte();
    c.b = r.ReadByte();
    c.a = r.ReadByte();
    return c;
}

Engine::Color BinaryReaderExtension::ReadColor(BinaryRowReader& r) {
    float c[4];
    for (float& v : c)
        v = r.ReadSingle();
    return {c[0], c[1], c[2], c[3]};
}

// Passes the raw 64-bit value through without converting or range checking it.
std::int64_t BinaryReaderExtension::ReadDateTime(BinaryRowReader& r) {
    return r.ReadInt64();
}

Engine::Quaternion BinaryReaderExtension::ReadQuaternion(BinaryRowReader& r) {
    // Read into an array first because C++ does not fix the order in which constructor arguments
    // are evaluated; calling ReadSingle inside the parentheses could mix up the components.
    float q[4];
    for (float& v : q)
        v = r.ReadSingle();
    return Engine::Quaternion(q[0], q[1], q[2], q[3]);
}

Engine::Rect BinaryReaderExtension::ReadRect(BinaryRowReader& r) {
    float f[4];
    for (float& v : f)
        v = r.ReadSingle();
    return Engine::Rect(f[0], f[1], f[2], f[3]);
}

Engine::Vector2 BinaryReaderExtension::ReadVector2(BinaryRowReader& r) {
    // Named locals make it plain that x is consumed before y.
    float x = r.ReadSingle();
    float y = r.ReadSingle();
    return {x, y};
}

Engine::Vector3 BinaryReaderExtension::ReadVector3(BinaryRowReader& r) {
    float x = r.ReadSingle();
    float y = r.ReadSingle();
    float z = r.ReadSingle();
    return {x, y, z};
}

Engine::Vector4 BinaryReaderExtension::ReadVector4(BinaryRowReader& r) {
    Engine::Vector4 v;
    v.x = r.ReadSingle();
    v.y = r.ReadSingle();
    v.z = r.ReadSingle();
    v.w = r.ReadSingle();
    return v;
}

} // namespace RunTime
