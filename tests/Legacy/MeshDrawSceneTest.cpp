// A headless scene of the developer tools on a real level: the floor drawn as one mesh by
// MeshDraw, carried by a template, and a path found on that level shown by PathBuild markers.
#include "Engine/Assets/Template.h"
#include "Engine/Render/GeometryRenderer.h"
#include "Engine/Render/RenderFixture.h"
#include "GameMain/Scripts/ScriptableObject/GridMapData.h"
#include "GameMain/Scripts/Utility/AStart.h"
#include "GameMain/Scripts/Utility/UniversalExtension.h"
#include "Test/MeshDraw.h"
#include "Test/PathBuild.h"
#include "Test/TestAssets.h"
#include "Test/TestBehaviours.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace {

constexpr const char* kLevel = "Assets/GameMain/ScriptableObject/LevelData/Level_03.asset";
constexpr const char* kStyle = "Assets/GameMain/ScriptableObject/TileStyle/Garden.asset";

class MeshDrawSceneTest : public RenderTest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        ::Test::TestBehaviours::RegisterComponents();
    }
    ::Test::MeshDraw* Instantiate(const std::string& level) {
        nlohmann::json tree = {
            {"name", "Floor"},
            {"components", {{{"type", "MeshDraw"}, {"gridMapData", level}, {"mapStyle", kStyle}}}}};
        Engine::GameObject* go = Engine::Template::Instantiate(tree, "floor.prefab", nullptr);
        return go ? go->GetComponent<::Test::MeshDraw>() : nullptr;
    }
};

bool IsWall(int id) {
    return (id >= 200 && id <= 203) || (id >= 220 && id <= 223);
}

TEST_F(MeshDrawSceneTest, DrawsARealLevelsFloorWithAPathOnIt) {
    auto* draw = Instantiate(kLevel);
    ASSERT_NE(draw, nullptr);
    const int xCount = draw->gridMapData->xCount, yCount = draw->gridMapData->yCount;
    camera->transform()->SetPosition({xCount * 2.0f, yCount * 2.0f, 0});
    camera->SetDistance(95);

    // The level's walls block, as the tile entities would make them; the path goes round them.
    RunTime::GameGrid grid = draw->gridMapData->GetGameGridMap();
    for (int x = 0; x < xCount; ++x)
        for (int y = 0; y < yCount; ++y)
            for (int id : grid.At(x, y).TileIdList)
                if (IsWall(id)) grid.At(x, y).SetCanWalk(false);
    auto path = RunTime::AStart::FindPathFormEigh({1, 1}, {xCount - 2, yCount - 2}, grid);
    ASSERT_TRUE(path.has_value());
    auto points = RunTime::UniversalExtension::APathToVector3(&*path);
    ASSERT_TRUE(points.has_value());
    ::Test::PathBuild::i()->Build(*points);
    Step(2);

    // One quad per cell: every cell of this level starts with a floor id.
    EXPECT_EQ(draw->vertices.size(), static_cast<std::size_t>(4 * xCount * yCount));
    EXPECT_EQ(draw->triangles.size(), static_cast<std::size_t>(6 * xCount * yCount));
    EXPECT_EQ(draw->uv.size(), draw->vertices.size());
    EXPECT_FALSE(draw->meshFilter.empty());
    EXPECT_EQ(::Test::PathBuild::i()->cellList.size(), points->size());

    auto out = std::filesystem::temp_directory_path() / "quietblade_meshdraw_level03.png";
    ASSERT_TRUE(app->SaveScreenshot(out.string()));
    ReadBack();
    // A cell's middle shows the floor art, not the black background; a marker shows white.
    Engine::Vector3 cell = RunTime::UniversalExtension::GridPosToVector3(RunTime::GameGridPos(6, 2));
    RenderTest::Pixel floor = AtWorld(cell + Engine::Vector3(1.3f, 1.1f, 0));
    EXPECT_GT(floor.r + floor.g + floor.b, 60);
    RenderTest::Pixel marker = AtWorld((*points)[points->size() / 2]);
    EXPECT_GT(marker.r, 230);
    EXPECT_GT(marker.g, 230);
    EXPECT_GT(marker.b, 230);

    // Clear hides the markers and keeps them for the next path.
    ::Test::PathBuild::i()->Clear();
    EXPECT_TRUE(::Test::PathBuild::i()->cellList.empty());
    EXPECT_EQ(::Test::PathBuild::i()->cellPoolList.size(), points->size());
    ::Test::PathBuild::i()->Build({{2, 2, 0}});
    EXPECT_EQ(::Test::PathBuild::i()->cellPoolList.size(), points->size() - 1);
}

TEST_F(MeshDrawSceneTest, ACellWithoutAFloorIdFirstGetsNoQuadAndOneWarning) {
    auto* draw = scene().CreateGameObject("floor")->AddComponent<::Test::MeshDraw>();
    draw->gridMapData = std::make_shared<RunTime::GridMapData>(
        RunTime::GridMapData::FromJson(nlohmann::json::parse(R"({"xCount": 2, "yCount": 2,
            "mapData": [[0, 0, [10]], [1, 0, []], [0, 1, [222, 10]], [1, 1, [12]]]})")));
    draw->mapStyle = ::Test::LoadStyle(kStyle);
    Step();
    EXPECT_EQ(draw->vertices.size(), 8u);
    EXPECT_EQ(draw->triangles, (std::vector<int>{0, 2, 1, 1, 2, 3, 4, 6, 5, 5, 6, 7}));
    EXPECT_EQ(draw->vertices[4], Engine::Vector3(4, 4, 0)); // cell (1, 1)
    std::size_t warnings = 0;
    for (auto& [type, text] : log.lines)
        warnings += type == Engine::LogType::Warning && text.find("MeshDraw: cell") != std::string::npos;
    EXPECT_EQ(warnings, 2u);
    EXPECT_TRUE(log.ContainsWarning("(1, 0)"));
    EXPECT_TRUE(log.ContainsWarning("(0, 1)"));
}

} // namespace
