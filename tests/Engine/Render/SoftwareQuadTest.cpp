// Turned sprites drawn straight into the software frame: every pixel as SDL's own copy of the same
// texels would land, plain, tinted and see-through, for quads turned at odd angles, hanging over
// the frame's edges, and from textures whose rows are longer than their width. Which texel each
// pixel shows is read from a quad of the same shape drawn from a texture of numbered texels; the
// texels are then copied by SDL unturned at those pixels, and the sprite must match that copy.
#include "Engine/Render/SoftwareGeometry.h"
#include "SoftwareFrame.h"
#include <SDL.h>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using Engine::SoftwareGeometry::TexturedQuad;

struct QuadCase {
    const char* name;
    int texW, texH;
    float cx, cy, scale, degrees;
    bool opaque; // an opaque texture, drawn unblended unless the tint is see-through
    SDL_Color tint;
    int padding = 0; // pixels past each texture row's end
};

class SoftwareQuadTest : public RenderTest::SoftwareFrameTest<QuadCase, 96, 72> {
protected:
    // A surface of the case's texture size, its rows padded as the case asks.
    SDL_Surface* Texture(const QuadCase& c, std::vector<Uint32>& store) {
        const int stride = c.texW + c.padding;
        store.assign(static_cast<std::size_t>(stride * c.texH), 0xdeadbeef);
        return SDL_CreateRGBSurfaceWithFormatFrom(store.data(), c.texW, c.texH, 32, stride * 4,
                                                  SDL_PIXELFORMAT_ARGB8888);
    }
    static Uint32& At(SDL_Surface* s, int x, int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
    }
};

TEST_P(SoftwareQuadTest, LandsAsSdlsCopyOfItsTexelsDoes) {
    const QuadCase& c = GetParam();
    SDL_Vertex quad[4];
    const float a = c.degrees * 3.14159265f / 180.0f, cs = std::cos(a), sn = std::sin(a);
    const float corner[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (int k = 0; k < 4; ++k) {
        const float x = corner[k][0] * c.texW * c.scale, y = corner[k][1] * c.texH * c.scale;
        quad[k] = {{c.cx + x * cs - y * sn, c.cy + x * sn + y * cs},
                   c.tint,
                   {corner[k][0] + 0.5f, corner[k][1] + 0.5f}};
    }

    // Texels in runs of clear, opaque and partly clear, as a sprite's are.
    std::mt19937 rng(23);
    std::vector<Uint32> texelStore, numberStore;
    SDL_Surface* texels = Texture(c, texelStore);
    SDL_Surface* numbers = Texture(c, numberStore);
    ASSERT_NE(texels, nullptr);
    ASSERT_NE(numbers, nullptr);
    Uint32 alpha = 0;
    for (int y = 0; y < c.texH; ++y)
        for (int x = 0; x < c.texW; ++x) {
            if (rng() % 5 == 0) alpha = rng() % 3 == 0 ? 0u : (rng() % 2 ? 255u : 1 + rng() % 254);
            At(texels, x, y) = (c.opaque ? 255u : alpha) << 24 | (rng() & 0xffffff);
            At(numbers, x, y) = 0xff000000u | static_cast<Uint32>(y * c.texW + x);
        }
    std::vector<Uint32> background(static_cast<std::size_t>(kW * kH));
    for (Uint32& p : background)
        p = (rng() % 4 ? 0xff000000u : (rng() & 0xff000000u)) | (rng() & 0xffffff);

    // Which texel lands on each pixel (clear where the quad is not).
    frame.Fill(std::vector<Uint32>(background.size(), 0));
    SDL_Vertex numbered[4];
    for (int k = 0; k < 4; ++k) {
        numbered[k] = quad[k];
        numbered[k].color = {255, 255, 255, 255};
    }
    ASSERT_TRUE(TexturedQuad(renderer, numbers, true, numbered));
    const std::vector<Uint32> shown = frame.Pixels();

    // SDL's copy of those texels, unturned, at those pixels (a layout SDL blends as the sprite
    // path does); pixels the quad misses keep the frame.
    std::vector<Uint32> unturned(background.size(), 0);
    int covered = 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i] >> 24) {
            const int n = static_cast<int>(shown[i] & 0xffffff);
            unturned[i] = At(texels, n % c.texW, n / c.texW);
            ++covered;
        }
    ASSERT_GT(covered, 100);
    SDL_Surface* argb =
        SDL_CreateRGBSurfaceWithFormatFrom(unturned.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(argb, nullptr);
    SDL_Surface* laid = SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(argb);
    ASSERT_NE(laid, nullptr);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kW, kH);
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(SDL_UpdateTexture(texture, nullptr, laid->pixels, laid->pitch), 0);
    SDL_FreeSurface(laid);
    SDL_SetTextureBlendMode(texture, c.opaque && c.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(texture, c.tint.a);
    frame.Fill(background);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    std::vector<Uint32> expected = frame.Pixels();
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (!(shown[i] >> 24)) expected[i] = background[i];

    RenderTest::ForEachLaneWidth([&] {
        frame.Fill(background);
        ASSERT_TRUE(TexturedQuad(renderer, texels, c.opaque, quad));
        EXPECT_EQ(RenderTest::SoftwareFrame::Differences(frame.Pixels(), expected, kW), 0);
    });
    SDL_FreeSurface(texels);
    SDL_FreeSurface(numbers);
}

const SDL_Color kPlain{255, 255, 255, 255};
INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwareQuadTest,
    ::testing::Values(QuadCase{"Blended", 37, 23, 48, 36, 1.0f, 31, false, kPlain},
                      QuadCase{"BlendedShrunkSteep", 64, 48, 45, 38, 0.7f, 127, false, kPlain},
                      QuadCase{"SeeThroughTint", 37, 23, 48, 36, 1.0f, 200, false, {255, 255, 255, 179}},
                      QuadCase{"ColourAndAlphaTint", 41, 29, 50, 30, 1.2f, 73, false, {90, 255, 40, 200}},
                      QuadCase{"OpaqueSeeThroughTint", 33, 33, 47, 35, 1.0f, 301, true, {255, 255, 255, 179}},
                      QuadCase{"OpaqueColourTint", 33, 27, 47, 35, 1.0f, 12, true, {200, 120, 255, 255}},
                      QuadCase{"HalfTurnShrunk", 64, 64, 48, 36, 0.9f, 45, false, kPlain},
                      QuadCase{"NearlyLevel", 70, 20, 47, 37, 1.0f, 3, false, {255, 255, 255, 179}},
                      QuadCase{"HangsOverTheEdges", 50, 40, 8, 66, 1.1f, 58, false, {255, 200, 255, 230}},
                      QuadCase{"LongRows", 30, 26, 50, 34, 1.0f, 45, false, {255, 255, 255, 179}, 13}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
