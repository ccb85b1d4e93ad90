// The flow's rules that need no running game: which mode a level is played in, which Level row is
// built, how multi-cell objects are grouped, where colour blocks may go, and where a props lead
// points.
#include "Engine/Core/Random.h"
#include "Framework/DataTable/DataTable.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/FsmState/GameMode/AddRandomColorBlocksState.h"
#include "GameMain/Scripts/FsmState/GameMode/LoadAssetsState.h"
#include "GameMain/Scripts/FsmState/GameMode/LoadSceneState.h"
#include "GameMain/Scripts/FsmState/GameMode/PropsLeadState.h"
#include "GameMain/Scripts/Procedure/Procedure_InitGameMode.h"
#include <gtest/gtest.h>
#include <memory>
#include <set>

using namespace RunTime;

TEST(GameModeChoice, FirstMatchingRuleWins) {
    struct Case {
        int level;
        bool needEnterMenu, needShopLead, timed;
        GameModeKind expected;
    } cases[] = {
        {0, false, true, false, GameModeKind::Teaching},
        {0, true, true, true, GameModeKind::Teaching}, // level 0 before everything
        {1, true, true, false, GameModeKind::ShopLead},
        {2, true, true, true, GameModeKind::ShopLead}, // the shop lead before the props leads
        {4, true, true, false, GameModeKind::ShopLead},
        {1, false, true, false, GameModeKind::Level}, // the shop lead only when the menu is due
        {1, true, false, false, GameModeKind::Level},
        {2, false, true, false, GameModeKind::PropsLeadGoldenKey},
        {2, true, false, true, GameModeKind::PropsLeadGoldenKey}, // timed rows do not change 2 and 4
        {4, false, false, true, GameModeKind::PropsLeadGemChest},
        {6, false, false, true, GameModeKind::LimitedTime},
        {6, true, true, true, GameModeKind::ShopLead},
        {7, false, false, false, GameModeKind::Level},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Procedure_InitGameMode::ChooseMode(c.level, c.needEnterMenu, c.needShopLead, c.timed),
                  c.expected)
            << "level " << c.level << " menu " << c.needEnterMenu << " shop lead " << c.needShopLead
            << " timed " << c.timed;
}

namespace {
std::unique_ptr<Framework::DataTable<DRLevel>> Levels(int count) {
    auto table = std::make_unique<Framework::DataTable<DRLevel>>();
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "\t" + std::to_string(i) + "\t\tAssets/L" + std::to_string(i) + ".asset\n";
    std::string error;
    EXPECT_TRUE(table->ParseData(text, "Level", &error)) << error;
    return table;
}
} // namespace

TEST(LevelRowChoice, AfterTheLastLevelARandomAuthoredLevelButTheTutorial) {
    auto levels = Levels(20);
    EXPECT_EQ(LoadAssetsState::ChooseLevelRow(*levels, 7)->Id(), 7);
    Engine::Random::InitState(5);
    std::set<int> drawn;
    for (int i = 0; i < 400; ++i)
        drawn.insert(LoadAssetsState::ChooseLevelRow(*levels, 25)->Id());
    EXPECT_EQ(*drawn.begin(), 1);
    EXPECT_EQ(*drawn.rbegin(), 19);
    // Only the tutorial: it is played again rather than nothing.
    EXPECT_EQ(LoadAssetsState::ChooseLevelRow(*Levels(1), 3)->Id(), 0);
    EXPECT_EQ(LoadAssetsState::ChooseLevelRow(*Levels(0), 3), nullptr);
}

TEST(CellGrouping, CellsWithinTheObjectSizeFormOneObject) {
    using Cells = std::vector<GameGridPos>;
    auto two = LoadSceneState::GroupCells({{3, 4}, {5, 4}}, 2);
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(two[0], (Cells{{3, 4}, {5, 4}}));
    // Three apart: neither cell finds its partner, so nothing is shown.
    EXPECT_TRUE(LoadSceneState::GroupCells({{3, 4}, {6, 4}}, 2).empty());
    // Five cells cannot make two-cell objects.
    EXPECT_TRUE(LoadSceneState::GroupCells({{0, 0}, {1, 0}, {4, 0}, {5, 0}, {8, 0}}, 2).empty());
    // Greedy in list order: the first free cell takes the next one in reach.
    auto four = LoadSceneState::GroupCells({{0, 0}, {1, 0}, {6, 0}, {7, 0}}, 2);
    ASSERT_EQ(four.size(), 2u);
    EXPECT_EQ(four[1], (Cells{{6, 0}, {7, 0}}));
    EXPECT_EQ(LoadSceneState::GroupCells({{1, 1}, {2, 2}}, 1).size(), 2u);
}

TEST(ColourBlocks, OnlyOpenOutsideFloorIsACandidate) {
    GameGrid grid(2, 2);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y) {
            grid.At(x, y).gameGridPos = {x, y};
            grid.At(x, y).TileIdList = {10};
        }
    grid.At(0, 1).TileIdList = {11};
    grid.At(1, 0).SetCanWalk(false);
    auto cells = AddRandomColorBlocksState::CandidateCells(grid);
    EXPECT_EQ(cells, (std::vector<GameGridPos>{{0, 0}, {1, 1}}));
}

TEST(PropsLeadPlacement, NearestToTheDoorAndCanvasUnits) {
    Engine::Vector3 door(0, 0, 0);
    EXPECT_EQ(PropsLeadState::Nearest({{12, 0, 0}, {10, 0, 0}}, door), 1);
    EXPECT_EQ(PropsLeadState::Nearest({{0, 10, 0}, {10, 0, 0}}, door), 0); // equal: the first found
    EXPECT_EQ(PropsLeadState::Nearest({}, door), -1);
    Engine::Vector3 centre = PropsLeadState::ViewportToCanvas({0.5f, 0.5f, 0});
    EXPECT_FLOAT_EQ(centre.x, 0);
    EXPECT_FLOAT_EQ(centre.y, 0);
    Engine::Vector3 corner = PropsLeadState::ViewportToCanvas({1, 0, 0});
    EXPECT_FLOAT_EQ(corner.x, 360);
    EXPECT_FLOAT_EQ(corner.y, -720);

    LeadForm::LeadData lead;
    lead.maskRect = {120, 120};
    lead.textRect = {400, 150};
    PropsLeadState::PlaceLead(lead, {100, 40, 0});
    EXPECT_FLOAT_EQ(lead.textPos.x, -130); // toward the centre
    EXPECT_FLOAT_EQ(lead.fingerPos.y, 10); // 30 below the target
    PropsLeadState::PlaceLead(lead, {0, 0, 0});
    EXPECT_FLOAT_EQ(lead.textPos.x, 230); // x = 0 counts as not right of the centre
}
