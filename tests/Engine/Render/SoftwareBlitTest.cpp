// The software frame's own sprite copy against SDL's: every pixel the same, for the texture layouts
// SDL blends with different rounding, opaque and see-through textures, tints (rows of every length
// past a multiple of four), copies that hang over the frame's edges, and stretched copies (as text
// is drawn).
#include "Engine/Render/SoftwareGeometry.h"
#include "SoftwareFrame.h"
#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using Engine::SoftwareGeometry::Blit;

// Draws each case twice over the same random background, first with SDL_RenderCopy and then with
// the engine's own copy, and compares the whole frame. SDL's result is taken once. The engine's
// copy is then repeated for each lane width, starting from a refilled frame. Both sides take their
// pixels from one ARGB surface, which is converted to the case's layout only for SDL's texture.
struct BlitCase {
    const char* name;
    Uint32 textureFormat;
    bool opaque; // drawn unblended, as opaque sprites are
    SDL_Color tint;
    int x, y, w, h;
    // Set both or neither: the test looks only at drawnW to decide on stretching, then uses both
    // as the size.
    int drawnW = 0, drawnH = 0; // stretched to this size when set
};

class SoftwareBlitTest : public RenderTest::SoftwareFrameTest<BlitCase, 64, 48> {};

TEST_P(SoftwareBlitTest, LandsAsSdlsCopyDoes) {
    const BlitCase& c = GetParam();
    // The fixed seed gives a case the same pixels on each run, so a failure can be repeated.
    std::mt19937 rng(11);
    // Sprites are mostly clear or opaque with soft rims; the frame is mostly opaque.
    auto alpha = [&](int opaqueShare) {
        // Out of 100, 30 values give clear, the next opaqueShare give opaque and the rest give 1
        // to 254. So alpha(60) leaves 10 in 100 partly clear, and alpha(40) leaves 30.
        int k = static_cast<int>(rng() % 100);
        return k < 30 ? 0u : (k < 30 + opaqueShare ? 255u : 1 + rng() % 254);
    };
    std::vector<Uint32> background(static_cast<std::size_t>(kW * kH));
    for (Uint32& p : background)
        p = (alpha(60) << 24) | (rng() & 0xffffff);
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(argb, nullptr);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch)[x] =
                (c.opaque ? 0xff000000u : alpha(40) << 24) | (rng() & 0xffffff);

    // SDL's copy, from a texture in the case's layout.
    SDL_Surface* laid = SDL_ConvertSurfaceFormat(argb, c.textureFormat, 0);
    ASSERT_NE(laid, nullptr);
    SDL_Texture* texture = SDL_CreateTexture(renderer, c.textureFormat, SDL_TEXTUREACCESS_STATIC, c.w, c.h);
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(SDL_UpdateTexture(texture, nullptr, laid->pixels, laid->pitch), 0);
    // An opaque texture still has to blend when the tint is see-through: with tint alpha 179,
    // copying unblended would lose the background.
    SDL_SetTextureBlendMode(texture, c.opaque && c.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(texture, c.tint.a);
    frame.Fill(background);
    const bool stretched = c.drawnW > 0;
    SDL_Rect dst{c.x, c.y, stretched ? c.drawnW : c.w, stretched ? c.drawnH : c.h};
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
    // SDL may queue the copy, and Pixels reads the surface's memory directly, so the queue has to
    // be run first.
    SDL_RenderFlush(renderer);
    std::vector<Uint32> expected = frame.Pixels();
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(laid);

    // A failed ASSERT in here leaves only the lambda, so argb is still freed below.
    RenderTest::ForEachLaneWidth([&] {
        frame.Fill(background);
        // The engine is handed argb whatever the case's layout; Blit learns of the layout only
        // through its flag, which picks the rounding to match.
        if (stretched)
            ASSERT_TRUE(Engine::SoftwareGeometry::BlitScaled(renderer, argb, c.opaque, dst, c.tint));
        else
            ASSERT_TRUE(Blit(renderer, argb, c.opaque, c.textureFormat == SDL_PIXELFORMAT_ARGB8888, c.x, c.y,
                             c.tint));
        EXPECT_EQ(RenderTest::SoftwareFrame::Differences(frame.Pixels(), expected, kW), 0);
    });
    SDL_FreeSurface(argb);
}

const SDL_Color kPlain{255, 255, 255, 255};
// The widths leave different remainders: 37 is 9 fours and 1 over, 30 leaves 2 and 23 leaves 3.
// Copies that hang over are cut: at x 50, a width of 19 reaches 69, so 14 columns land in the
// 64-wide frame. The names become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwareBlitTest,
    ::testing::Values(
        BlitCase{"FrameLayoutBlended", SDL_PIXELFORMAT_ARGB8888, false, kPlain, 3, 5, 37, 20},
        BlitCase{"ReorderedBlended", SDL_PIXELFORMAT_ABGR8888, false, kPlain, 3, 5, 37, 20},
        BlitCase{"Opaque", SDL_PIXELFORMAT_ABGR8888, true, kPlain, 10, 2, 21, 30},
        BlitCase{"OpaqueColourTint", SDL_PIXELFORMAT_ABGR8888, true, {200, 120, 255, 255}, 1, 1, 30, 9},
        BlitCase{"OpaqueSeeThroughTint", SDL_PIXELFORMAT_ABGR8888, true, {255, 255, 255, 179}, 1, 1, 30, 9},
        BlitCase{"BlendedTint", SDL_PIXELFORMAT_ARGB8888, false, {90, 255, 40, 200}, 0, 0, 33, 17},
        BlitCase{"BlendedColourTint", SDL_PIXELFORMAT_ABGR8888, false, {90, 200, 255, 255}, 2, 3, 34, 12},
        BlitCase{
            "SeeThroughTintHangsOver", SDL_PIXELFORMAT_ARGB8888, false, {255, 255, 255, 179}, 45, -3, 23, 15},
        BlitCase{"HangsOverTheTopLeft", SDL_PIXELFORMAT_ABGR8888, false, kPlain, -7, -5, 29, 19},
        BlitCase{"HangsOverTheBottomRight", SDL_PIXELFORMAT_ARGB8888, false, kPlain, 50, 40, 19, 13},
        BlitCase{"StretchedSmaller", SDL_PIXELFORMAT_ARGB8888, false, kPlain, 4, 3, 37, 23, 31, 20},
        BlitCase{"StretchedLarger", SDL_PIXELFORMAT_ABGR8888, false, kPlain, 2, 6, 17, 11, 40, 29},
        BlitCase{"StretchedSeeThroughTint",
                 SDL_PIXELFORMAT_ARGB8888,
                 false,
                 {255, 255, 255, 140},
                 9,
                 1,
                 30,
                 20,
                 29,
                 21},
        BlitCase{"StretchedOpaqueColourTint",
                 SDL_PIXELFORMAT_ABGR8888,
                 true,
                 {120, 200, 255, 255},
                 0,
                 0,
                 20,
                 20,
                 23,
                 17}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
