/*
 * Builds project-relative paths by joining a fixed folder, the caller's name and an extension.
 * Nothing here touches the disk, so a path comes back whether or not such an asset exists. Config
 * and data table paths take their extension from Ext, while the other getters have it built in.
 * The functions keep no state and can be called in any order.
 */
#include "GameMain/Scripts/Utility/AssetUtility.h"

namespace RunTime {

namespace {
// Shared by the config and data table getters so both pick the same extension. It returns no dot,
// because the callers add it.
const char* Ext(bool fromBytes) {
    return fromBytes ? "bytes" : "txt";
}
} // namespace

std::string AssetUtility::GetConfigAsset(const std::string& name, bool fromBytes) {
    // The name Game with fromBytes true gives Assets/GameMain/Configs/Game.bytes.
    return "Assets/GameMain/Configs/" + name + "." + Ext(fromBytes);
}
std::string AssetUtility::GetDataTableAsset(const std::string& name, bool fromBytes) {
    return "Assets/GameMain/DataTables/" + name + "." + Ext(fromBytes);
}
std::string AssetUtility::GetEntityAsset(const std::string& name) {
    return "Assets/GameMain/Entities/" + name + ".prefab";
}
std::string AssetUtility::GetUIFormAsset(const std::string& name) {
    return "Assets/GameMain/UI/UIForms/" + name + ".prefab";
}
std::string AssetUtility::GetLevelDataAsset(const std::string& name) {
    return "Assets/GameMain/ScriptableObject/LevelData/" + name + ".asset";
}
std::string AssetUtility::GetMapStyleAsset(const std::string& name) {
    return "Assets/GameMain/ScriptableObject/MapStyle/" + name + ".asset";
}
std::string AssetUtility::GetTileStyleAsset(const std::string& name) {
    return "Assets/GameMain/ScriptableObject/TileStyle/" + name + ".asset";
}
std::string AssetUtility::GetPlayerSkinAsset(const std::string& name) {
    return "Assets/GameMain/ScriptableObject/PlayerSkin/" + name + ".asset";
}
std::string AssetUtility::GetEnemySkinAsset(const std::string& name) {
    return "Assets/GameMain/ScriptableObject/EnemySkin/" + name + ".asset";
}
std::string AssetUtility::GetBulletSpriteAsset(const std::string& name) {
    return "Assets/GameMain/Textures/bullet/" + name + ".png";
}
std::string AssetUtility::GetMateralAsset(const std::string& name) {
    return "Assets/GameMain/Materials/" + name + ".mat";
}

} // namespace RunTime
