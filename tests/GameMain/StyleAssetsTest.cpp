/*
 * Builds style assets from JSON and checks which sprite each floor, wall, box or door type leads
 * to. TileStyle chooses by entity type and a passed index, while MapStyle goes through indices
 * stored in the asset or drawn anew. Sprites are compared by path, with single-letter files under
 * a test project root, so each expected letter points back to one JSON entry. The tests also cover
 * what happens when no sprite fits: one style throws where the other returns null.
 */
#include "GameMain/Scripts/ScriptableObject/StyleAssets.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Random.h"
#include "Engine/Render/Sprite.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

using namespace RunTime;

namespace {
class StyleAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The project root is global, so the old value is kept and put back for tests that run
        // later in the same process.
        _oldRoot = Engine::Assets::ProjectRoot();
        Engine::Assets::SetProjectRoot(std::string(QB_SOURCE_DIR) + "/tests/GameMain/data");
    }
    void TearDown() override {
        // Cached sprites were loaded under the test root, so they are dropped before the root
        // changes back.
        Engine::Sprite::ClearCache();
        Engine::Assets::SetProjectRoot(_oldRoot);
    }
    static std::string P(char c) { return std::string("Assets/Test/") + c + ".svg"; }
    std::shared_ptr<TileStyle> Style() {
        // In these brace lists, a list made up only of pairs that start with a string becomes a
        // JSON object, and any other list becomes an array. The wall lists are therefore arrays of
        // objects. Adding an element of another shape to an object would silently turn it into an
        // array.
        nlohmann::json j = {
            {"kind", "TileStyle"},
            {"styleName", "Test"},
            {"floorBoth", P('a')},
            {"floorInSide", P('b')},
            {"floorOutSide", P('c')},
            {"weakWallList",
             {{{"frontFace", P('a')}, {"SideFace", P('b')}}, {{"frontFace", P('c')}, {"SideFace", P('d')}}}},
            {"soliWallList", {{{"frontFace", P('e')}, {"SideFace", P('f')}}}},
            {"GameStartDoor", {P('a'), P('b'), P('c')}},
            {"boxSpriteList", {{"squareBox", {P('a'), P('b'), P('c')}}, {"rectangularBox", {P('d')}}}},
            {"aroundWalls", {{"corner", P('e')}, {"edge", P('f')}}},
        };
        // The cast gives null if FromJson built another kind of style, which is why the callers
        // assert the result before using it.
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
    // The three floor types read keys of other names: outside reads floorInSide, inside reads
    // floorBoth, and both reads floorOutSide.
    EXPECT_EQ(path(s->GetFloorSprite(FloorType::Floor_InSide)), P('a'));
    EXPECT_EQ(path(s->GetFloorSprite(FloorType::Floor_Both)), P('c'));
    // Sturdy walls read the weak-wall list.
    EXPECT_EQ(path(s->GetEntitySprite(221, 1)), P('d'));
    // The type's offset from its base number picks the wall pair and the index picks the face. 221
    // with index 1 is the side face of the second pair, d; 200 with index 0 is the front face of
    // the first, a.
    EXPECT_EQ(path(s->GetEntitySprite(200, 0)), P('a'));
    EXPECT_EQ(path(s->GetEntitySprite(601, 2)), P('c'));
    EXPECT_EQ(path(s->GetEntitySprite(101, 0)), P('d')); // a one-sprite list gives its sprite
    // The weak-wall list holds two pairs, so 222, which would need a third, fails even with index
    // 0.
    struct Throw {
        int type, index;
        const char* message;
    } throws[] = {{600, 0, "AutomaticGate no Find Sprite"},
                  {222, 0, "Array subscript exceeded"},
                  {300, 0, "Grass no Find Sprite"}};
    for (auto& t : throws) {
        try {
            s->GetEntitySprite(t.type, t.index);
            ADD_FAILURE() << t.type;
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), t.message);
        }
    }
    // A value without an enumerator is still reported, by its number in place of a name.
    struct FloorThrow {
        FloorType type;
        const char* message;
    } floorThrows[] = {{FloorType::None, "None no Find Sprite"},
                       {static_cast<FloorType>(5), "5 no Find Sprite"}};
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
    // The fixed seed makes the 200 draws repeatable. The square box list holds a, b and c, and the
    // set comparison needs both a and b to turn up while c stays out.
    Engine::Random::InitState(5);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(s->GetEntitySprite(100, 0)->path());
    EXPECT_EQ(seen, (std::set<std::string>{P('a'), P('b')}));
    // With nothing to choose from, the pick gives null instead of throwing.
    EXPECT_EQ(StyleBase::GetRandomSprite({}), nullptr);
}

TEST_F(StyleAssetsTest, BadAssetsNameWhatIsWrong) {
    try {
        // The missing sprite is reported while the style is read, with its path in the message,
        // and not at the first lookup.
        StyleBase::FromJson({{"kind", "TileStyle"}, {"floorBoth", "Assets/Test/missing.svg"}});
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("missing.svg"), std::string::npos) << e.what();
    }
    EXPECT_THROW(StyleBase::FromJson({{"kind", "Other"}}), std::runtime_error);
    EXPECT_THROW(PlayerSkinSO::FromJson({{"Head", P('a')}, {"Body", {P('a')}}}), std::runtime_error);
}

TEST_F(StyleAssetsTest, MapStyleReadsItsStoredIndices) {
    nlohmann::json j = {
        {"kind", "MapStyle"},
        {"FloorBoth_Index", 1},
        {"FloorInSide_Index", 0},
        {"FloorOutSide_Index", 1},
        {"WeakWall_Index", {1, 0}},
        {"SolidWall_Index", {0, 1}},
        {"CornerAndEdge_Index", 1},
        {"Door_Index", 1},
        {"Box_Index", 1},
        {"floorBoth", {P('a'), P('b')}},
        {"floorInSide", {P('c')}},
        {"floorOutSide", {P('d'), P('e')}},
        {"weakWall", {P('a'), P('b')}},
        {"solidWall", {P('c'), P('d')}},
        {"aroundWalls", {{{"corner", P('a')}, {"edge", P('b')}}, {{"corner", P('c')}, {"edge", P('d')}}}},
        {"door", {P('e'), P('f')}},
        {"mainGates", {P('a'), P('b')}},
        {"box", {{{"squareBox", {P('a')}}}, {{"squareBox", {P('f')}}, {"rectangularBox", {P('e')}}}}},
    };
    auto s = std::dynamic_pointer_cast<MapStyle>(StyleBase::FromJson(j));
    ASSERT_TRUE(s);
    auto path = [](const SpritePtr& p) { return p ? p->path() : std::string("null"); };
    // Floors by name, each through its own index.
    EXPECT_EQ(path(s->GetFloorSprite(FloorType::Floor_OutSide)), P('e'));
    EXPECT_EQ(path(s->GetFloorSprite(FloorType::Floor_InSide)), P('c'));
    EXPECT_EQ(path(s->GetFloorSprite(FloorType::Floor_Both)), P('b'));
    // Unlike TileStyle, this style answers an unknown floor type with null.
    EXPECT_EQ(path(s->GetFloorSprite(FloorType::None)), "null");
    // Wall types go through their index lists: WeakWall_Index is {1, 0}, so 200 gives weakWall[1],
    // b, and 201 gives weakWall[0], a. The index 7 passed below is larger than any list here, so
    // it cannot be what selects these sprites.
    struct Case {
        int type;
        std::string sprite;
    } cases[] = {{100, P('f')}, {101, P('e')}, {200, P('b')}, {201, P('a')}, {220, P('c')},
                 {221, P('d')}, {600, P('f')}, {601, P('a')}, {300, "null"}};
    for (auto& c : cases)
        EXPECT_EQ(path(s->GetEntitySprite(c.type, 7)), c.sprite) << c.type;
    EXPECT_EQ(path(s->GetCornerSprite()), P('c'));
    EXPECT_EQ(path(s->GetEdgeSprite()), P('d'));
    EXPECT_THROW(s->GetCurrentPostProcessProfile(), std::logic_error);

    // Drawing appends to the wall index lists rather than replacing them.
    s->WeakWall_Index = {5};
    s->WeakWallTypeCount = 2;
    s->ResetAllRandomNumber();
    ASSERT_EQ(s->WeakWall_Index.size(), 3u);
    EXPECT_EQ(s->WeakWall_Index[0], 5);
    // The two draws must be 0 and 1 in either order; a repeated wall would add up to 0 or 2.
    EXPECT_EQ(s->WeakWall_Index[1] + s->WeakWall_Index[2], 1); // both walls, each once
    // The JSON set this index to 1. With two outside floors the draw stays below 1, so 0 is the
    // only possible result and shows that the old value was replaced.
    EXPECT_EQ(s->FloorOutSide_Index, 0);                       // drawn below count - 1
}
