#pragma once
// Asset names to asset paths. Names are inserted as they are: no trimming, no extension check.
#include <string>

namespace RunTime {

class AssetUtility {
public:
    static std::string GetConfigAsset(const std::string& name, bool fromBytes);
    static std::string GetDataTableAsset(const std::string& name, bool fromBytes);
    static std::string GetEntityAsset(const std::string& name);
    static std::string GetUIFormAsset(const std::string& name);
    static std::string GetLevelDataAsset(const std::string& name);
    static std::string GetMapStyleAsset(const std::string& name);
    static std::string GetTileStyleAsset(const std::string& name);
    static std::string GetPlayerSkinAsset(const std::string& name);
    static std::string GetEnemySkinAsset(const std::string& name);
    static std::string GetBulletSpriteAsset(const std::string& name);
    static std::string GetMateralAsset(const std::string& name);
};

} // namespace RunTime
