// Textured triangles drawn straight into the software frame against SDL's own: every pixel the
// same, for the canvas's quads (drawn at their texture's size, stretched, tinted, see-through),
// loose triangles of both windings with their own colours, and shapes hanging over the frame; a
// pair SDL copies as a rectangle is left to SDL, unless its texture is turned a quarter, which
// SDL's copy would mirror. Each is drawn eight and four pixels at a time.
#include "Engine/Render/SoftwareGeometry.h"
#include "SoftwareFrame.h"
#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

struct Shape {
    const char* name;
    bool blend;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool sdlCopiesIt = false; // a rectangle SDL copies: not ours to draw
    // A rectangle SDL would copy wrongly (its texture turned): the reference is SDL's drawing of
    // its triangles one call at a time, which SDL does not take for a rectangle.
    bool oneByOne = false;
};

// Random texels, a third of them clear and a third opaque when see-through, as in real images.
SDL_Surface* RandomTexels(int w, int h, bool seeThrough, std::mt19937& rng) {
    SDL_Surface* texels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!texels) return nullptr;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint32 a = rng() % 3 == 0 ? 0u : (rng() % 2 ? 255u : rng() % 256);
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(texels->pixels) + y * texels->pitch)[x] =
                (seeThrough ? a << 24 : 0xff000000u) | (rng() & 0xffffff);
        }
    return texels;
}

// A canvas quad as the UI submits it: bottom left, top left, top right, bottom right.
Shape CanvasQuad(const char* name, float x0, float y0, float x1, float y1, SDL_Color c, bool blend) {
    return {name,
            blend,
            {{{x0, y1}, c, {0, 1}}, {{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}}},
            {0, 1, 2, 0, 2, 3}};
}

class SoftwareTrianglesTest : public RenderTest::SoftwareFrameTest<Shape, 96, 72> {
protected:
    static constexpr int kTexW = 40, kTexH = 30;
};

TEST_P(SoftwareTrianglesTest, LandAsSdlsTrianglesDo) {
    const Shape& shape = GetParam();
    std::mt19937 rng(17);
    std::vector<Uint32> background(static_cast<std::size_t>(kW * kH));
    for (Uint32& p : background)
        p = 0xff000000u | (rng() & 0xffffff);
    SDL_Surface* texels = RandomTexels(kTexW, kTexH, shape.blend, rng);
    ASSERT_NE(texels, nullptr);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kTexW, kTexH);
    ASSERT_NE(texture, nullptr);
    SDL_Surface* laid = SDL_ConvertSurfaceFormat(texels, SDL_PIXELFORMAT_ABGR8888, 0);
    ASSERT_EQ(SDL_UpdateTexture(texture, nullptr, laid->pixels, laid->pitch), 0);
    SDL_FreeSurface(laid);
    SDL_SetTextureBlendMode(texture, shape.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);

    frame.Fill(background);
    if (shape.oneByOne)
        for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3)
            SDL_RenderGeometry(renderer, texture, shape.vertices.data(),
                               static_cast<int>(shape.vertices.size()), &shape.indices[i], 3);
    else
        SDL_RenderGeometry(renderer, texture, shape.vertices.data(), static_cast<int>(shape.vertices.size()),
                           shape.indices.data(), static_cast<int>(shape.indices.size()));
    SDL_RenderFlush(renderer);
    std::vector<Uint32> expected = frame.Pixels();
    SDL_DestroyTexture(texture);

    RenderTest::ForEachLaneWidth([&] {
        frame.Fill(background);
        bool drawn = Engine::SoftwareGeometry::TexturedTriangles(
            renderer, texels, kTexW, kTexH, shape.blend, shape.vertices.data(),
            static_cast<int>(shape.vertices.size()), shape.indices.data(),
            static_cast<int>(shape.indices.size()));
        EXPECT_EQ(drawn, !shape.sdlCopiesIt);
        if (drawn) {
            EXPECT_EQ(RenderTest::SoftwareFrame::Differences(frame.Pixels(), expected, kW), 0);
        }
    });
    SDL_FreeSurface(texels);
}

const SDL_Color kWhite{255, 255, 255, 255};
INSTANTIATE_TEST_SUITE_P(
    Shapes, SoftwareTrianglesTest,
    ::testing::Values(CanvasQuad("QuadAtTextureSize", 10, 12, 50, 42, kWhite, true),
                      CanvasQuad("QuadOnHalfPixels", 10.5f, 12.7f, 50.4f, 42.2f, kWhite, true),
                      CanvasQuad("QuadStretched", 3, 4, 90, 70, kWhite, true),
                      CanvasQuad("QuadShrunk", 20.3f, 8.6f, 41.9f, 23.1f, {255, 255, 255, 128}, true),
                      CanvasQuad("QuadTintedOpaque", 5, 5, 45, 35, {200, 90, 255, 255}, false),
                      CanvasQuad("QuadPlainOpaque", 5, 5, 45, 35, kWhite, false),
                      CanvasQuad("QuadOverTheEdges", -12.5f, -7.2f, 60, 80, {255, 180, 255, 200}, true),
                      Shape{"LooseTrianglesBothWindings",
                            true,
                            {{{4, 3}, {255, 0, 0, 255}, {0, 0}},
                             {{80, 20}, {0, 255, 0, 200}, {1, 0.2f}},
                             {{30, 66}, {0, 0, 255, 120}, {0.3f, 1}},
                             {{91, 70}, kWhite, {1, 1}}},
                            {0, 1, 2, 1, 3, 2}},
                      Shape{"QuarterTurnedRectangle",
                            true,
                            {{{10, 10}, kWhite, {0, 1}},
                             {{50, 10}, kWhite, {0, 0}},
                             {{50, 40}, kWhite, {1, 0}},
                             {{10, 40}, kWhite, {1, 1}}},
                            {0, 1, 2, 0, 2, 3},
                            false,
                            true},
                      Shape{"RectangleSdlCopies",
                            true,
                            {{{10, 10}, kWhite, {0, 0}},
                             {{50, 10}, kWhite, {1, 0}},
                             {{50, 40}, kWhite, {1, 1}},
                             {{10, 40}, kWhite, {0, 1}}},
                            {0, 1, 2, 0, 2, 3},
                            true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// Random loose triangles, thin, large, hanging over the frame or clipped, with their own vertex
// colours or one colour: each row's span and every texel must be SDL's.
TEST(SoftwareTrianglesRandomTest, LandAsSdlsTrianglesDo) {
    constexpr int kW = 80, kH = 60, kTexW = 23, kTexH = 17;
    RenderTest::SoftwareFrame frame(kW, kH);
    ASSERT_NE(frame.renderer, nullptr);
    std::mt19937 rng(23);
    auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    SDL_Surface* texels = RandomTexels(kTexW, kTexH, true, rng);
    ASSERT_NE(texels, nullptr);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(frame.renderer, texels);
    ASSERT_NE(texture, nullptr);
    std::vector<Uint32> background(static_cast<std::size_t>(kW * kH));
    const int indices[3] = {0, 1, 2};
    int drawn = 0;
    for (int round = 0; round < 300; ++round) {
        const bool blend = round % 4 != 0;
        SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_Vertex v[3];
        const float reach = round % 5 == 0 ? 200.0f : 30.0f;
        for (SDL_Vertex& p : v) {
            p.position = {real(-reach, kW + reach), real(-reach, kH + reach)};
            p.tex_coord = {real(0, 1), real(0, 1)}; // SDL refuses any outside
            p.color = {static_cast<Uint8>(rng()), static_cast<Uint8>(rng()), static_cast<Uint8>(rng()),
                       static_cast<Uint8>(rng())};
        }
        if (round % 3 == 0) v[1].color = v[2].color = v[0].color;
        if (round % 6 == 1) v[0].color = v[1].color = v[2].color = {255, 255, 255, 255};
        if (round % 7 == 2) v[2].position = {v[0].position.x + 0.8f, real(-10, kH + 10)}; // a sliver
        SDL_Rect clip{static_cast<int>(real(0, kW / 2)), static_cast<int>(real(0, kH / 2)),
                      static_cast<int>(real(1, kW)), static_cast<int>(real(1, kH))};
        SDL_RenderSetClipRect(frame.renderer, round % 2 ? &clip : nullptr);
        for (Uint32& p : background)
            p = rng();
        frame.Fill(background);
        SDL_RenderGeometry(frame.renderer, texture, v, 3, indices, 3);
        SDL_RenderFlush(frame.renderer);
        std::vector<Uint32> expected = frame.Pixels();
        drawn += expected != background;
        bool same = true;
        RenderTest::ForEachLaneWidth([&] {
            frame.Fill(background);
            EXPECT_TRUE(Engine::SoftwareGeometry::TexturedTriangles(frame.renderer, texels, kTexW, kTexH,
                                                                    blend, v, 3, indices, 3));
            const int wrong = RenderTest::SoftwareFrame::Differences(frame.Pixels(), expected, kW);
            EXPECT_EQ(wrong, 0) << "round " << round;
            same = same && wrong == 0;
        });
        if (!same) break;
    }
    EXPECT_GT(drawn, 150); // most rounds drew something
    SDL_RenderSetClipRect(frame.renderer, nullptr);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(texels);
}
