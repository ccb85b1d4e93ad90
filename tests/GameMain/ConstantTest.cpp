/*
 * Pins the asset paths built from short names and the layer constants against the engine's own
 * layer table. Both tests walk a list of cases, so a new helper or layer needs a row here.
 */
#include "GameMain/Scripts/Definition/Constant.h"
#include "Engine/Physics/LayerMask.h"
#include "GameMain/Scripts/Utility/AssetUtility.h"
#include <bit>
#include <gtest/gtest.h>
#include <string>

using namespace RunTime;

// Names go into the path unchanged and the extension is always appended: "Player/Body" keeps its
// subfolder, and " m.mat" keeps its leading space and ends in ".mat.mat".
TEST(AssetUtility, PathFormats) {
    struct Case {
        std::string got, want;
    } cases[] = {
        {AssetUtility::GetConfigAsset("Default", true), "Assets/GameMain/Configs/Default.bytes"},
        {AssetUtility::GetDataTableAsset("Level", false), "Assets/GameMain/DataTables/Level.txt"},
        {AssetUtility::GetEntityAsset("Player/Body"), "Assets/GameMain/Entities/Player/Body.prefab"},
        {AssetUtility::GetUIFormAsset("MenuForm"), "Assets/GameMain/UI/UIForms/MenuForm.prefab"},
        {AssetUtility::GetLevelDataAsset("L1"), "Assets/GameMain/ScriptableObject/LevelData/L1.asset"},
        {AssetUtility::GetMapStyleAsset("M"), "Assets/GameMain/ScriptableObject/MapStyle/M.asset"},
        {AssetUtility::GetTileStyleAsset("T"), "Assets/GameMain/ScriptableObject/TileStyle/T.asset"},
        {AssetUtility::GetPlayerSkinAsset("S0"), "Assets/GameMain/ScriptableObject/PlayerSkin/S0.asset"},
        {AssetUtility::GetEnemySkinAsset("E0"), "Assets/GameMain/ScriptableObject/EnemySkin/E0.asset"},
        {AssetUtility::GetBulletSpriteAsset("b"), "Assets/GameMain/Textures/bullet/b.png"},
        {AssetUtility::GetMateralAsset(" m.mat"),
         "Assets/GameMain/Materials/ m.mat.mat"}, // name as it stands
    };
    for (auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

// The constants end in LayerId but hold masks. A layer numbered 3, for example, would have the
// mask 1 << 3 = 8.
TEST(ConstantLayer, FieldsHoldOneBitMasksOfTheNamedLayers) {
    namespace L = Constant::Layer;
    struct Case {
        const char* name;
        int mask;
    } cases[] = {{L::EnemyLayerName, L::EnemyLayerId},       {L::PlayerLayerName, L::PlayerLayerId},
                 {L::BuildingLayerName, L::BuildingLayerId}, {L::GroundLayerName, L::GroundLayerId},
                 {L::PropsLayerName, L::PropsLayerId},       {L::GrassLayerName, L::GrassLayerId}};
    int all = 0;
    for (auto& c : cases) {
        int layer = Engine::LayerMask::NameToLayer(c.name);
        // Stops here for an unknown name, because shifting by a negative number is undefined.
        ASSERT_GE(layer, 0) << c.name;
        EXPECT_EQ(c.mask, 1 << layer) << c.name; // a mask, not the layer number
        EXPECT_EQ(std::popcount(static_cast<unsigned>(c.mask)), 1) << c.name;
        all |= c.mask;
    }
    // Two names that shared a layer would set the same bit and leave fewer than six in the union.
    EXPECT_EQ(std::popcount(static_cast<unsigned>(all)), 6); // six different layers
    EXPECT_EQ(Engine::LayerMask::GetMask("NoSuchLayer"), 0);
}
