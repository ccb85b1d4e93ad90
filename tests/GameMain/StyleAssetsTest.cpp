#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Random.h"
#include "Engine/Render/Sprite.h"
#include "GameMain/Scripts/ScriptableObject/StyleAssets.h"

using namespace RunTime;

namespace {
class StyleAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        _oldRoot = Engine::Assets::ProjectRoot();
        Engine::Assets::SetProjectRoot(std::string(QB_SOURCE_DIR) + "/tests/GameMain/data");
    }
    void TearDown() override {
        Engine::Sprite::ClearCache();
        Engine::Assets::SetProjectRoot(_oldRoot);
    }
    static std::string P(char c) { return std::string("Assets/Test/") + c + ".svg"; }
    std::shared_ptr<TileStyle> Style() {
        nlohmann::json j = {
            {"kind", "TileStyle"},
            {"styleName", "Test"},
            {"floorBoth", P('a')},
            {"floorInSide", P('b')},
            {"floorOutSide", P('c')},
            {"weakWallList", {{{"frontFace", P('a')}, {"SideFace", P('b')}}, {{"frontFace", P('c')}, {"SideFace", P('d')}}}},
            {"soliWallList", {{{"frontFace", P('e')}, {"SideFace", P('f')}}}},
            {"GameStartDoor", {P('a'), P('b'), P('c')}},
            {"boxSpriteList", {{"squareBox", {P('a'), P('b'), P('c')}}, {"rectangularBox", {P('d')}}}},
            {"aroundWalls", {{"corner", P('e')}, {"edge", P('f')}}},
        };
        return std::dynamic_pointer_cast<TileStyle>(StyleBase::FromJson(j));
    }
    std::string _oldRoot;
};
} // namespace

TEST_F(StyleAssetsTest, TileStyleLookUpRules) {
    auto s = Style();
    ASSERT_TRUE(s);
    auto path = [](const SpritePtr& p) { return p ? p->path() : std::string("null"); };
    // Floors map crosswise.
    EXPECT_EQ(path(s->GetFloorSprite(FloorType::Floor_OutSide)), P('b'));
    EXPECT_EQ(path(s->GetFloorSprite(FloorType::Floor_InSide)), P('a'));
    EXPECT_EQ(path(s->GetFloorSprite(FloorType::Floor_Both)), P('c'));
    // Sturdy walls read the weak-wall list.
    EXPECT_EQ(path(s->GetEntitySprite(221, 1)), P('d'));
    EXPECT_EQ(path(s->GetEntitySprite(200, 0)), P('a'));
    EXPECT_EQ(path(s->GetEntitySprite(601, 2)), P('c'));
    EXPECT_EQ(path(s->GetEntitySprite(101, 0)), P('d')); // a one-sprite list gives its sprite
    struct Throw {
        int type, index;
        const char* message;
    } throws[] = {{600, 0, "AutomaticGate no Find Sprite"}, {222, 0, "Array subscript exceeded"}, {300, 0, "Grass no Find Sprite"}};
    for (auto& t : throws) {
        try {
            s->GetEntitySprite(t.type, t.index);
            ADD_FAILURE() << t.type;
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), t.message);
        }
    }
    struct FloorThrow {
        FloorType type;
        const char* message;
    } floorThrows[] = {{FloorType::None, "None no Find Sprite"}, {static_cast<FloorType>(5), "5 no Find Sprite"}};
    for (auto& t : floorThrows) {
        try {
            s->GetFloorSprite(t.type);
            ADD_FAILURE() << t.message;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), t.message);
        }
    }
}

TEST_F(StyleAssetsTest, RandomPickNeverReturnsTheLast) {
    auto s = Style();
    Engine::Random::InitState(5);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(s->GetEntitySprite(100, 0)->path());
    EXPECT_EQ(seen, (std::set<std::string>{P('a'), P('b')}));
    EXPECT_EQ(StyleBase::GetRandomSprite({}), nullptr);
}

TEST_F(StyleAssetsTest, BadAssetsNameWhatIsWrong) {
    try {
        StyleBase::FromJson({{"kind", "TileStyle"}, {"floorBoth", "Assets/Test/missing.svg"}});
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("missing.svg"), std::string::npos) << e.what();
    }
    EXPECT_THROW(StyleBase::FromJson({{"kind", "Other"}}), std::runtime_error);
    EXPECT_THROW(PlayerSkinSO::FromJson({{"Head", P('a')}, {"Body", {P('a')}}}), std::runtime_error);
}
