#pragma once
// Loading the game's tables by name, and the text parse helpers of the table format.
// A table name is a row class name after "RunTime.DR", optionally followed by "_" and a table
// name; every row class is registered by RegisterDataRows().
#include "Engine/Core/Color.h"
#include "Engine/Core/Color32.h"
#include "Engine/Core/Quaternion.h"
#include "Engine/Core/Rect.h"
#include "Engine/Core/Vector2.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Core/Vector4.h"
#include "Framework/Base/UserData.h"
#include "GameMain/Scripts/DataTable/BinaryRow.h"
#include <string>

namespace Framework {
class DataTableComponent;
}

namespace RunTime {

class DataTableExtension {
public:
    static constexpr const char* DataRowClassPrefixName = "RunTime.DR";
    static constexpr char DataSplitSeparators = '\t';
    static constexpr char DataTrimSeparators = '"';

    // Makes every row class creatable by its "RunTime.DR..." name.
    static void RegisterDataRows();
    // Starts loading one table; returns false (silently, as the loader's early ends are) for an
    // empty name, a name with more than one underscore or an unknown row class.
    static bool LoadDataTable(Framework::DataTableComponent& dataTable, const std::string& dataTableName,
                              const std::string& dataTableAssetName, Framework::UserData userData);

    static Engine::Color32 ParseColor32(const std::string& value);
    static Engine::Color ParseColor(const std::string& value);
    static Engine::Quaternion ParseQuaternion(const std::string& value);
    static Engine::Rect ParseRect(const std::string& value);
    static Engine::Vector2 ParseVector2(const std::string& value);
    static Engine::Vector3 ParseVector3(const std::string& value);
    static Engine::Vector4 ParseVector4(const std::string& value);
};

// The same values read from a binary row: bytes for Color32, little-endian floats in component
// order for the rest, and a 64-bit tick count for a date and time.
class BinaryReaderExtension {
public:
    static Engine::Color32 ReadColor32(BinaryRowReader& r);
    static Engine::Color ReadColor(BinaryRowReader& r);
    static std::int64_t ReadDateTime(BinaryRowReader& r);
    static Engine::Quaternion ReadQuaternion(BinaryRowReader& r);
    static Engine::Rect ReadRect(BinaryRowReader& r);
    static Engine::Vector2 ReadVector2(BinaryRowReader& r);
    static Engine::Vector3 ReadVector3(BinaryRowReader& r);
    static Engine::Vector4 ReadVector4(BinaryRowReader& r);
};

} // namespace RunTime
