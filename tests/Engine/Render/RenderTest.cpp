#include "Engine/Render/GeometryRenderer.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/UI/Text.h"
#include "RenderFixture.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Engine;
using RenderTest::Pixel;

namespace {

class WorldRenderTest : public RenderTest::RenderFixture {
protected:
    SpriteRenderer* AddSprite(const std::string& name, Vector3 pos, int order, Transform* parent = nullptr,
                              const char* svg = "square.svg") {
        auto* go = scene().CreateGameObject(name, parent);
        go->transform()->SetPosition(pos);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(RenderTest::TestSprite(svg));
        sr->SetSortingOrder(order);
        return sr;
    }
    std::vector<std::string> DrawOrder() {
        std::vector<std::string> names;
        for (Renderer* r : RenderPass::DrawList(scene(), *camera))
            names.push_back(r->name());
        return names;
    }
};

TEST_F(WorldRenderTest, SortsByGroupThenOrderThenCreation) {
    AddSprite("a", {}, 5);
    AddSprite("b", {}, 0);
    AddSprite("c", {}, 0); // same order as b, created later: drawn after b
    auto* groupObj = scene().CreateGameObject("group");
    auto* group = groupObj->AddComponent<SortingGroup>();
    group->SetSortingOrder(3);
    // Inside the group the children sort by their own orders, and the whole group sits at 3.
    AddSprite("g-high", {}, 100, groupObj->transform());
    AddSprite("g-low", {}, -100, groupObj->transform());
    AddSprite("d", {}, 4);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"b", "c", "g-low", "g-high", "d", "a"}));

    // A disabled group no longer holds its children together.
    group->SetEnabled(false);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"g-low", "b", "c", "d", "a", "g-high"}));
}

TEST_F(WorldRenderTest, NestedGroupsSortInsideTheirParentGroup) {
    auto* outer = scene().CreateGameObject("outer");
    outer->AddComponent<SortingGroup>()->SetSortingOrder(1);
    auto* inner = scene().CreateGameObject("inner", outer->transform());
    inner->AddComponent<SortingGroup>()->SetSortingOrder(-50);
    AddSprite("outer-0", {}, 0, outer->transform());
    AddSprite("inner-9", {}, 9, inner->transform());
    AddSprite("top-2", {}, 2);
    AddSprite("top-0", {}, 0);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"top-0", "inner-9", "outer-0", "top-2"}));
}

TEST_F(WorldRenderTest, SkipsHiddenDisabledAndOffScreenRenderers) {
    Rect view = camera->VisibleWorldRect();
    AddSprite("visible", {}, 0);
    AddSprite("inactive", {}, 0)->gameObject()->SetActive(false);
    AddSprite("disabled", {}, 0)->SetEnabled(false);
    AddSprite("no sprite", {}, 0)->SetSprite(nullptr);
    AddSprite("far right", {view.xMax() + 2, 0, 0}, 0);
    AddSprite("edge", {view.xMax() + 0.4f, 0, 0}, 0); // half a unit wide: still overlaps the view
    auto* parent = scene().CreateGameObject("off parent");
    parent->SetActive(false);
    AddSprite("child of inactive", {}, 0, parent->transform());
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"visible", "edge"}));
}

TEST_F(WorldRenderTest, NothingBeneathTheFramesCoverIsDrawn) {
    // The middle of the screen is declared covered (as an opaque panel drawn later would cover
    // it) but left unpainted, so what the world pass skipped shows as background.
    const int w = app->screenWidth(), h = app->screenHeight();
    const SDL_Rect cover{w / 4, h / 4, w / 2, h / 2};
    auto world = [&](float x, float y) { return camera->ScreenToWorldPoint({x, h - y, 0}); };
    AddSprite("under", world(w / 2.0f, h / 2.0f), 0);
    AddSprite("across", world(w / 4.0f, h / 2.0f), 0); // half of it out of the cover
    AddSprite("outside", world(w / 8.0f, h / 8.0f), 0);
    bool covering = true;
    app->AddPhaseHook(FramePhase::Render, -10, [&] {
        if (covering) RenderPass::CoverThisFrame(cover);
    });
    Step();
    ReadBack();
    EXPECT_EQ(At(w / 2, h / 2).r, 0);
    EXPECT_EQ(At(w / 4 + 3, h / 2).r, 0); // only its visible half is drawn
    EXPECT_GT(At(w / 4 - 3, h / 2).r, 200);
    EXPECT_GT(At(w / 8, h / 8).r, 200);
    // The cover holds for the frame that declared it only.
    covering = false;
    Step();
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"under", "across", "outside"}));
    ReadBack();
    EXPECT_GT(At(w / 2, h / 2).r, 200);
}

TEST_F(WorldRenderTest, TheClearLeavesTheCoverAndEveryPixelBesideItCleared) {
    // The frame is first painted white; a cover declared before the clear keeps its pixels (the
    // clear may reach a few columns into it, never beyond it), and everything around is cleared.
    const int w = app->screenWidth(), h = app->screenHeight();
    const SDL_Rect cover{w / 16 + 1, h / 8, w - w / 8 - 3, h / 2};
    camera->SetBackgroundColor(Color(0.2f, 0.4f, 0.6f, 1));
    bool white = true;
    app->AddPhaseHook(FramePhase::Render, RenderPass::kClearOrder - 1, [&] {
        if (!white) return;
        SDL_SetRenderDrawColor(app->renderer(), 255, 255, 255, 255);
        SDL_RenderClear(app->renderer());
        RenderPass::CoverThisFrame(cover);
    });
    Step();
    ReadBack();
    int cleared = 0, kept = 0, wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Pixel p = At(x, y);
            const bool bg = p.r == 51 && p.g == 102 && p.b == 153 && p.a == 255;
            const bool inside =
                x >= cover.x && x < cover.x + cover.w && y >= cover.y && y < cover.y + cover.h;
            if (!inside) {
                wrong += !bg;
                cleared += bg;
            } else {
                kept += p.r == 255;
            }
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(cleared, w * h - cover.w * cover.h);
    EXPECT_GT(kept, cover.w * cover.h * 9 / 10);
    // Without a cover the whole frame is cleared.
    white = false;
    Step();
    ReadBack();
    EXPECT_EQ(At(w / 2, h / 3).r, 51);
}

TEST_F(WorldRenderTest, SpriteLandsWhereTheCameraProjectsIt) {
    // A white 1x1-unit square, scaled to 3x2, tinted half-transparent red over black.
    auto* sr = AddSprite("s", {4, -3, 0}, 0);
    sr->transform()->SetLocalScale({3, 2, 1});
    sr->SetColor(Color(1, 0, 0, 0.5f));
    Step();
    ReadBack();
    Pixel c = AtWorld({4, -3, 0});
    EXPECT_NEAR(c.r, 128, 2);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 0);
    // Inside the 3x2 box, and just outside it.
    EXPECT_GT(AtWorld({5.4f, -2.1f, 0}).r, 100);
    EXPECT_EQ(AtWorld({5.7f, -3, 0}).r, 0);
    EXPECT_EQ(AtWorld({4, -1.8f, 0}).r, 0);
    // The SVG was rasterised at the drawn size, once: 3 × 2 units at the camera's pixels per unit.
    float ppu = app->screenHeight() / (2 * camera->VisibleHalfHeight());
    ASSERT_EQ(sr->sprite()->cachedTextureCount(), 1);
    SDL_Texture* tex =
        sr->sprite()->TextureFor(app->renderer(), Mathf::RoundToInt(3 * ppu), Mathf::RoundToInt(2 * ppu));
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    EXPECT_EQ(tw, Mathf::RoundToInt(3 * ppu));
    EXPECT_EQ(th, Mathf::RoundToInt(2 * ppu));
    EXPECT_EQ(sr->sprite()->cachedTextureCount(), 1);
}

TEST_F(WorldRenderTest, SvgEdgesStayCrispWhenDrawnLarge) {
    // A disc drawn eight times its intrinsic size: rasterised at that size, its edge blends over
    // a pixel or two; a small raster scaled up would leave steps of about eight pixels.
    auto* sr = AddSprite("disc", {}, 0, nullptr, "disc.svg");
    sr->transform()->SetLocalScale({8, 8, 1});
    Step();
    ReadBack();
    int row = app->screenHeight() / 2;
    int partial = 0;
    for (int x = 0; x < app->screenWidth() / 2; ++x) {
        int r = At(x, row).r;
        if (r > 8 && r < 247) ++partial;
    }
    EXPECT_GE(partial, 1);
    EXPECT_LE(partial, 2);
}

TEST_F(WorldRenderTest, FlipAndRotationTurnTheImage) {
    // Left half red, right half blue; 4 units wide.
    auto* sr = AddSprite("halves", {}, 0, nullptr, "halves.svg");
    sr->transform()->SetLocalScale({4, 4, 1});
    auto colourAt = [&](float x, float y) {
        Step();
        ReadBack();
        Pixel p = AtWorld({x, y, 0});
        return p.r > 200 ? 'r' : (p.b > 200 ? 'b' : '?');
    };
    EXPECT_EQ(colourAt(-1, 0), 'r');
    EXPECT_EQ(colourAt(1, 0), 'b');
    sr->SetFlipX(true);
    EXPECT_EQ(colourAt(-1, 0), 'b');
    sr->SetFlipX(false);
    // A quarter turn counter-clockwise brings the left half to the bottom.
    sr->transform()->SetEulerAngles({0, 0, 90});
    EXPECT_EQ(colourAt(0, -1), 'r');
    EXPECT_EQ(colourAt(0, 1), 'b');
    // A negative scale mirrors like a flip.
    sr->transform()->SetEulerAngles({0, 0, 0});
    sr->transform()->SetLocalScale({-4, 4, 1});
    EXPECT_EQ(colourAt(-1, 0), 'b');
}

TEST_F(WorldRenderTest, LineAndGeometryCoverTheirShapes) {
    auto* lineObj = scene().CreateGameObject("line");
    auto* line = lineObj->AddComponent<LineRenderer>();
    line->SetPositions({{-5, 5, 0}, {0, 5, 0}, {0, 0, 0}});
    line->SetWidth(0.5f);
    line->SetColor(Color::green());
    auto* fanObj = scene().CreateGameObject("fan");
    fanObj->transform()->SetPosition({0, -6, 0});
    auto* fan = fanObj->AddComponent<GeometryRenderer>();
    // A quarter sector pointing up-right, radius 4.
    ASSERT_TRUE(fan->SetMesh(GeometryMesh::Sector({0, 0}, 4, 0, 90, 16, Color::blue(), Color::blue())));
    Step();
    ReadBack();
    EXPECT_GT(AtWorld({-2.5f, 5.1f, 0}).g, 200); // on the first segment
    EXPECT_GT(AtWorld({0.1f, 2.5f, 0}).g, 200);  // on the second
    EXPECT_GT(AtWorld({0, 5.2f, 0}).g, 200);     // the mitred corner is filled
    EXPECT_EQ(AtWorld({-2.5f, 5.6f, 0}).g, 0);   // beyond half the width
    EXPECT_GT(AtWorld({1.5f, -4.5f, 0}).b, 200); // inside the sector
    EXPECT_EQ(AtWorld({-1.5f, -4.5f, 0}).b, 0);  // the other quadrant
    EXPECT_EQ(AtWorld({3.5f, -2.5f, 0}).b, 0);   // past the radius
    // The object's rotation turns the sector with it.
    fanObj->transform()->SetEulerAngles({0, 0, 180});
    Step();
    ReadBack();
    EXPECT_GT(AtWorld({-1.5f, -7.5f, 0}).b, 200);
    EXPECT_EQ(AtWorld({1.5f, -4.5f, 0}).b, 0);
}

TEST(GeometryMeshTest, RingCoversItsSweepOnly) {
    GeometryMesh half = GeometryMesh::Ring({0, 0}, 1, 2, 90, -180, 12, Color::white());
    ASSERT_EQ(half.vertices.size(), 26u);
    ASSERT_EQ(half.indices.size(), 72u);
    // Clockwise from the top: every vertex has x >= 0.
    for (auto& v : half.vertices)
        EXPECT_GE(v.position.x, -1e-5f);
    EXPECT_TRUE(GeometryMesh::Ring({0, 0}, 1, 2, 0, 0, 12, Color::white()).indices.empty());
    EXPECT_TRUE(GeometryMesh::Ring({0, 0}, 2, 1, 0, 90, 12, Color::white()).indices.empty());
    GeometryMesh fan = GeometryMesh::Fan({0, 0}, {{1, 0}, {1, 1}, {0, 1}}, Color::red(), Color::clear());
    EXPECT_EQ(fan.indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(fan.vertices[0].color, Color::red());
}

TEST_F(WorldRenderTest, GeometryRefusesIndicesOutsideItsVertices) {
    auto* g = scene().CreateGameObject("g")->AddComponent<GeometryRenderer>();
    GeometryMesh bad;
    bad.vertices = {{{0, 0}}, {{1, 0}}, {{0, 1}}};
    bad.indices = {0, 1, 3};
    EXPECT_FALSE(g->SetMesh(bad));
    EXPECT_TRUE(log.ContainsError("index 3 outside 3 vertices"));
    bad.indices = {0, 1};
    EXPECT_FALSE(g->SetMesh(bad));
    EXPECT_TRUE(g->mesh().indices.empty());
}

TEST_F(WorldRenderTest, TextIsDrawnAtItsWorldSize) {
    auto* t = scene().CreateGameObject("text")->AddComponent<TextMesh>();
    t->SetText("HELLO");
    t->SetSize(2);
    t->SetColor(Color::white());
    Vector2 size = t->worldSize();
    EXPECT_NEAR(size.y, 2 * 1.17f, 0.3f); // a line of DejaVu is a bit taller than its size
    EXPECT_GT(size.x, size.y * 2);
    Step();
    ReadBack();
    // Some white pixels inside the box, none outside it.
    float ppu = app->screenHeight() / (2 * camera->VisibleHalfHeight());
    int lit = 0, stray = 0;
    for (int y = 0; y < app->screenHeight(); ++y)
        for (int x = 0; x < app->screenWidth(); ++x) {
            if (At(x, y).r < 128) continue;
            float wx = (x - app->screenWidth() / 2.0f) / ppu, wy = (app->screenHeight() / 2.0f - y) / ppu;
            if (std::abs(wx) <= size.x / 2 + 0.1f && std::abs(wy) <= size.y / 2 + 0.1f)
                ++lit;
            else
                ++stray;
        }
    EXPECT_GT(lit, 100);
    EXPECT_EQ(stray, 0);
}

TEST_F(WorldRenderTest, DeserializeReadsTemplateFields) {
    auto* sr = scene().CreateGameObject("s")->AddComponent<SpriteRenderer>();
    sr->Deserialize(nlohmann::json::parse(R"({"color": "#FF000080", "sortingOrder": 3, "flipX": true})"));
    EXPECT_EQ(sr->sortingOrder(), 3);
    EXPECT_TRUE(sr->flipX());
    EXPECT_NEAR(sr->color().a, 128 / 255.0f, 1e-4f);
    sr->Deserialize(nlohmann::json::parse(R"({"color": [0, 1, 0, 0.25]})"));
    EXPECT_EQ(sr->color(), Color(0, 1, 0, 0.25f));
    // Bad values name their field.
    const char* bad[][2] = {{R"({"color": "red"})", "color"},
                            {R"({"sortingOrder": "high"})", "sortingOrder"},
                            {R"({"flipX": 1})", "flipX"},
                            {R"({"sprite": 5})", "sprite"}};
    for (auto& [json, field] : bad) {
        try {
            sr->Deserialize(nlohmann::json::parse(json));
            ADD_FAILURE() << json;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()).rfind(field, 0), 0u) << e.what();
        }
    }
    auto* line = scene().CreateGameObject("l")->AddComponent<LineRenderer>();
    line->Deserialize(nlohmann::json::parse(
        R"({"positions": [[0, 0], [1, 2, 3]], "width": 0.52, "startColor": "#FFFFFF", "endColor": [1, 0, 0], "useWorldSpace": false})"));
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(line->endWidth(), 0.52f);
    EXPECT_EQ(line->endColor(), Color::red());
    EXPECT_FALSE(line->useWorldSpace());
    auto* text = scene().CreateGameObject("t")->AddComponent<TextMesh>();
    text->Deserialize(
        nlohmann::json::parse(R"({"text": "3", "size": 1.5, "anchor": "LowerLeft", "bold": true})"));
    EXPECT_EQ(text->anchor(), TextAnchor::LowerLeft);
    EXPECT_THROW(text->Deserialize(nlohmann::json::parse(R"({"anchor": "Middle"})")), std::invalid_argument);
    // World text and UI text share one anchor type, so a view can hold both.
    auto* label = scene().CreateGameObject("u")->AddComponent<Text>();
    label->Deserialize(nlohmann::json::parse(R"({"alignment": "LowerLeft"})"));
    EXPECT_EQ(label->alignment(), text->anchor());
}

TEST_F(WorldRenderTest, ScreenshotOfASmallScene) {
    camera->SetBackgroundColor(Color(0.12f, 0.14f, 0.18f));
    // A floor of tiles, a path line ending in an arrow, a view cone, a progress ring and a label.
    for (int i = -2; i <= 2; ++i) {
        auto* tile = AddSprite("tile", {i * 2.2f, -8, 0}, 0);
        tile->transform()->SetLocalScale({2, 2, 1});
        tile->SetColor(Color(0.35f, 0.4f, 0.45f));
    }
    auto* lineObj = scene().CreateGameObject("path");
    auto* line = lineObj->AddComponent<LineRenderer>();
    line->SetPositions({{-6, -4, 0}, {-3, -1, 0}, {0, -2, 0}, {3, 2, 0}});
    line->SetWidth(0.52f);
    line->SetStartColor(Color(1, 1, 1, 0.3f));
    line->SetEndColor(Color(1, 1, 1, 0.9f));
    line->SetSortingOrder(3);
    auto* arrow = AddSprite("arrow", {3, 2, 0}, 4, nullptr, "arrow.svg");
    arrow->transform()->SetEulerAngles({0, 0, 53});
    auto* cone = scene().CreateGameObject("cone");
    cone->transform()->SetPosition({-2, 5, 0});
    cone->transform()->SetEulerAngles({0, 0, -90});
    auto* coneGeo = cone->AddComponent<GeometryRenderer>();
    coneGeo->SetMesh(
        GeometryMesh::Sector({0, 0}, 5, -30, 60, 24, Color(1, 1, 1, 0.5f), Color(1, 1, 1, 0.1f)));
    coneGeo->SetColor(Color(1, 0.2f, 0.2f, 1));
    auto* guard = AddSprite("guard", {-2, 5, 0}, 2, nullptr, "disc.svg");
    guard->SetColor(Color(0.9f, 0.3f, 0.3f));
    auto* ring = scene().CreateGameObject("ring");
    ring->transform()->SetPosition({4, 6, 0});
    ring->AddComponent<GeometryRenderer>()->SetMesh(
        GeometryMesh::Ring({0, 0}, 1.1f, 1.5f, 90, -360 * 0.7f, 48, Color(1, 0.85f, 0.2f)));
    auto* label = scene().CreateGameObject("label");
    label->transform()->SetPosition({0, 10, 0});
    auto* text = label->AddComponent<TextMesh>();
    text->SetText("Quietblade");
    text->SetSize(1.6f);
    text->SetColor(Color(1, 1, 1, 0.9f));
    text->SetSortingOrder(10);
    Step();
    auto out = std::filesystem::temp_directory_path() / "quietblade_render_scene.png";
    ASSERT_TRUE(app->SaveScreenshot(out.string()));
    ReadBack();
    EXPECT_GT(AtWorld({-2, 2, 0}).r, AtWorld({-2, 2, 0}).g + 40); // inside the cone
    EXPECT_GT(AtWorld({4.92f, 6.92f, 0}).r, 200);                 // on the ring's filled part
    EXPECT_LT(AtWorld({2.7f, 6, 0}).r, 100);                      // the gap at its end
}

} // namespace
