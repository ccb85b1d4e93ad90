#pragma once
// Registers the entity records and logic classes of the play field in the closed registry, under
// the names the tables use ("RunTime." + the TileInfo LoginType and DataType, the Effect table's
// EffectType and EffectDataType). Content can create no class outside this list.
namespace RunTime {

class EntityTypes {
public:
    // Safe to call more than once.
    static void RegisterFieldTypes();
};

} // namespace RunTime
