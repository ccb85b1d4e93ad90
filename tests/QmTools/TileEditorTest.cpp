// The level editor's records and its cell drawing.
#include "Engine/Render/Sprite.h"
#include "QmTools/RunTime/TileMap/GridTile.h"
#include "QmTools/RunTime/TileMap/TileEditorConfig.h"
#include "QmTools/RunTime/TileMap/TileRules.h"
#include "support/EngineFixture.h"
#include <SDL.h>
#include <gtest/gtest.h>

using namespace QmTools::TileMap;

namespace {

// An 8 by 8 picture in one flat colour, so wherever it is drawn and however it is scaled, a pixel
// well inside reads as exactly that colour. The fill is part of the name, which keeps the red and
// green sprites apart.
std::shared_ptr<Engine::Sprite> Square(const char* fill) {
    std::string svg = std::string("<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>") +
                      "<rect width='8' height='8' fill='" + fill + "'/></svg>";
    return Engine::Sprite::FromBytes(std::string(fill) + ".svg", svg);
}

Tile MakeTile(int layer, int id, std::shared_ptr<Engine::Sprite> texture) {
    Tile t;
    t.layerId = layer;
    t.tileId = id;
    t.tileName = "tile" + std::to_string(id);
    t.texture = std::move(texture);
    return t;
}

class TileEditorDraw : public TestSupport::EngineFixture {
protected:
    TileEditorDraw() : EngineFixture(true) {}
    // The sprite cache outlives a single test, so it is emptied here to keep pictures from
    // reaching the next one.
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::Sprite::ClearCache();
    }
    // Opaque black makes an untouched pixel read as (0, 0), which is how the tests tell that
    // nothing was drawn.
    void Clear() {
        SDL_SetRenderDrawColor(app->renderer(), 0, 0, 0, 255);
        SDL_RenderClear(app->renderer());
    }
    // Red and green of the pixel at (x, y), origin top left.
    std::pair<int, int> RedGreen(int x, int y) {
        SDL_Rect r{x, y, 1, 1};
        Uint32 v = 0;
        // One ARGB8888 pixel is 4 bytes, hence the pitch of 4. Red sits in bits 16 to 23 and green
        // in bits 8 to 15, so 0xFFFF0000 gives (255, 0).
        SDL_RenderReadPixels(app->renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &v, 4);
        return {int((v >> 16) & 255), int((v >> 8) & 255)};
    }
};

} // namespace

TEST(TileEditorRecords, DefaultsAndTheTileLookUp) {
    TileEditorConfig c;
    EXPECT_EQ(c.QuickBarWidth, 100);
    EXPECT_EQ(c.GridSize, 32);
    EXPECT_EQ(c.GridCount, 200);
    EXPECT_FLOAT_EQ(c.GridScaleSpeed, 0.02f);
    EXPECT_EQ(c.GridColor, Engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(c.SelectColor, Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(c.GridScaleRange, Engine::Vector2(0.1f, 2));
    EXPECT_EQ(c.GridInitScaleValue, 1);
    // Compared with the list below by index, so both must keep the same order, and the loop's 7
    // must grow with them.
    const int keys[] = {c.moveCode,  c.rectCode,  c.addCode, c.removeCode,
                        c.resetCode, c.clearCode, c.saveCode};
    const int want[] = {SDLK_q, SDLK_w, SDLK_e, SDLK_r, SDLK_a, SDLK_s, SDLK_d};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(keys[i], want[i]);

    // A tile id in two layers: the first layer's tile is kept.
    TileRules rules;
    rules.layerList.push_back({0, "Floor", true, {MakeTile(0, 10, nullptr), MakeTile(0, 11, nullptr)}});
    rules.layerList.push_back({1, "Walls", true, {MakeTile(1, 11, nullptr), MakeTile(1, 200, nullptr)}});
    auto all = rules.GetAllTile();
    // Four tiles with id 11 twice leave three entries. The size is asserted first because at()
    // throws on a missing id.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all.at(11).layerId, 0);
    EXPECT_TRUE(rules.layerList[0] < rules.layerList[1]);
    EXPECT_TRUE(all.at(10) < all.at(11));
}

TEST_F(TileEditorDraw, DrawsTheCellsTilesOfTheShownLayersOverItsRectangle) {
    // The palette is keyed by tile id, while each tile carries the layer that decides whether it
    // is shown.
    std::map<int, Tile> tex{{100, MakeTile(0, 100, Square("#ff0000"))},
                            {300, MakeTile(1, 300, Square("#00ff00"))},
                            {500, MakeTile(2, 500, nullptr)}};
    GridTile cell({0, 0}, {100, 300, 500});
    std::set<int> floorOnly{0}, both{0, 1, 2};
    // Covers x 40 to 71 and y 20 to 51, with (56, 36) at its middle. The cell's grid position is
    // (0, 0), so the place on screen comes from this rectangle alone.
    Engine::Rect rect(40, 20, 32, 32);

    Clear();
    cell.DrawTexture(&tex, rect, &floorOnly, app->renderer());
    // Tile 300 is on layer 1, which is not shown here, so the red of tile 100 stays uncovered.
    EXPECT_EQ(RedGreen(56, 36), std::make_pair(255, 0)); // inside the rectangle
    EXPECT_EQ(RedGreen(39, 36), std::make_pair(0, 0));   // just left of it
    EXPECT_EQ(RedGreen(56, 53), std::make_pair(0, 0));   // just below it

    // Both layers: the later tile lies over the earlier; a tile without a picture draws nothing.
    Clear();
    cell.DrawTexture(&tex, rect, &both, app->renderer());
    EXPECT_EQ(RedGreen(56, 36), std::make_pair(0, 255));

    // An id the palette does not know is reported and ends the cell.
    GridTile unknown({0, 0}, {7, 100});
    Clear();
    unknown.DrawTexture(&tex, rect, &both, app->renderer());
    EXPECT_TRUE(log.ContainsWarning("7 is not in texDic"));
    EXPECT_EQ(RedGreen(56, 36), std::make_pair(0, 0));

    // Without a palette the call logs an error and returns, so only the log is checked.
    cell.DrawTexture(nullptr, rect, &both, app->renderer());
    EXPECT_TRUE(log.ContainsError("texDic or drawLayerList is null"));
}
