// The canvas's rectangles drawn straight into a software frame must be exactly what SDL's software
// renderer draws for the same two triangles: both draw random rectangles (fractional corners,
// scaled, mirrored, clipped, tinted, blended or not) over the same random frame, and every pixel
// must match.
#include "Engine/Render/SoftwareGeometry.h"
#include "SoftwareFrame.h"
#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The deleter is part of the pointer's type, so a surface is freed on every way out of a test,
// early ASSERT returns included. ARGB8888 lets a pixel be read as one Uint32 with alpha in the top
// byte.
SurfacePtr Surface(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
}

// The pitch counts bytes, so the row is found through a byte pointer and only x counts whole
// pixels. Nothing checks the range: x and y must lie inside the surface.
Uint32& PixelAt(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

// Random pixels, with fully clear and fully opaque ones common, as in real images.
void Fill(SDL_Surface* s, std::mt19937& rng) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Uint32 p = rng();
            // A quarter of the pixels become opaque, a quarter clear, and the other half keep
            // their random alpha.
            switch (rng() % 4) {
            case 0:
                p |= 0xff000000u;
                break;
            case 1:
                // A clear pixel keeps its random colour, so a blend that let colour through at
                // alpha 0 would show up in the comparison.
                p &= 0x00ffffffu;
                break;
            default:
                break;
            }
            PixelAt(s, x, y) = p;
        }
}

// The renderer draws into the frame without owning it, and is itself a plain pointer that Sides
// must destroy.
struct Side {
    SurfacePtr frame;
    SDL_Renderer* renderer;
};

// SDL's software renderer and ours over two frames of the same size.
struct Sides {
    Side sdl, ours;
    // A renderer that cannot be made stays null, and each test asserts both before drawing.
    Sides(int w, int h) : sdl{Surface(w, h), nullptr}, ours{Surface(w, h), nullptr} {
        sdl.renderer = SDL_CreateSoftwareRenderer(sdl.frame.get());
        ours.renderer = SDL_CreateSoftwareRenderer(ours.frame.get());
        if (ours.renderer) Engine::SoftwareGeometry::SetFrameSurface(ours.renderer, ours.frame.get());
    }
    // This body runs before the members are destroyed, so the renderers go while their frames
    // still exist. The frame is taken back from SoftwareGeometry first, while the renderer pointer
    // is still valid.
    ~Sides() {
        if (ours.renderer) Engine::SoftwareGeometry::SetFrameSurface(ours.renderer, nullptr);
        if (sdl.renderer) SDL_DestroyRenderer(sdl.renderer);
        if (ours.renderer) SDL_DestroyRenderer(ours.renderer);
    }
};

} // namespace

TEST(SoftwareRectanglesTest, DrawsWhatSdlDrawsPixelForPixel) {
    constexpr int kW = 160, kH = 120;
    Sides both(kW, kH);
    Side &sdl = both.sdl, &ours = both.ours;
    ASSERT_TRUE(sdl.renderer && ours.renderer) << SDL_GetError();
    // The fixed seed repeats the same rounds on each run, so the round number in a failure message
    // leads back to the case.
    std::mt19937 rng(19);
    auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    const SDL_Color tints[] = {
        {255, 255, 255, 255}, {200, 100, 50, 255}, {255, 255, 255, 128}, {10, 200, 90, 77}};
    const int sizes[][2] = {{1, 1}, {7, 5}, {40, 30}, {64, 64}, {33, 17}};
    int drawn = 0;
    long changed = 0;
    for (int round = 0; round < 400; ++round) {
        const int* size = sizes[round % 5];
        SurfacePtr pixels = Surface(size[0], size[1]);
        Fill(pixels.get(), rng);
        Fill(sdl.frame.get(), rng);
        std::memcpy(ours.frame->pixels, sdl.frame->pixels, static_cast<std::size_t>(kH * sdl.frame->pitch));
        // Reading the frame as one run of kW * kH pixels needs rows without padding: 160 pixels of
        // 4 bytes fill a pitch of 640.
        std::vector<Uint32> before(static_cast<const Uint32*>(sdl.frame->pixels),
                                   static_cast<const Uint32*>(sdl.frame->pixels) + kW * kH);
        const SDL_BlendMode mode = round % 3 == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        SDL_Texture* textures[2];
        Side* sides[2] = {&sdl, &ours};
        for (int i = 0; i < 2; ++i) {
            textures[i] = SDL_CreateTextureFromSurface(sides[i]->renderer, pixels.get());
            ASSERT_TRUE(textures[i]) << SDL_GetError();
            SDL_SetTextureBlendMode(textures[i], mode);
            // A texture's own modulation plays no part in geometry.
            if (round % 8 == 5) {
                // TexturedTriangles gets the bare surface and never sees these values, so a match
                // in these rounds means SDL_RenderGeometry ignored them too.
                SDL_SetTextureColorMod(textures[i], 120, 200, 90);
                SDL_SetTextureAlphaMod(textures[i], 200);
            }
        }
        // A rectangle of about the texture's size, or scaled, partly off the frame at times.
        const float scale = round % 4 == 0 ? 1.0f : real(0.3f, 3.0f);
        const float w = size[0] * scale + real(-1, 1), h = size[1] * scale + real(-1, 1);
        const float x0 = real(-20, kW - 10), y0 = real(-20, kH - 10);
        // The floor keeps the corners in order: a 1 pixel texture at scale 0.3 with -1 added would
        // be -0.7 wide, and becomes 0.5. Mirroring comes from the texture coordinates alone.
        const float x1 = x0 + std::max(w, 0.5f), y1 = y0 + std::max(h, 0.5f);
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
        if (round % 5 == 1) std::swap(u0, u1);
        if (round % 7 == 2) std::swap(v0, v1);
        // This comes after the swaps, so it can also cut a mirrored rectangle: in round 21 u0 is 1
        // and u1 falls between 0.2 and 1.
        if (round % 6 == 3) u1 = real(0.2f, 1.0f); // a horizontal fill's partial width
        // The tint changes every third round while the blend mode follows round % 3, so each tint
        // is drawn both blended and not: rounds 3 to 5 share the second tint, and only round 3 is
        // unblended.
        const SDL_Color c = tints[(round / 3) % 4];
        // In the order the UI gives them: left bottom, left top, right top, right bottom.
        SDL_Vertex quad[4] = {{{x0, y1}, c, {u0, v1}},
                              {{x0, y0}, c, {u0, v0}},
                              {{x1, y0}, c, {u1, v0}},
                              {{x1, y1}, c, {u1, v1}}};
        // Both triangles share the diagonal from left bottom to right top, where a pixel drawn
        // twice or missed would show.
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_Rect clip{static_cast<int>(real(0, kW / 2)), static_cast<int>(real(0, kH / 2)),
                      static_cast<int>(real(1, kW)), static_cast<int>(real(1, kH))};
        // The clip is no argument of TexturedTriangles, so it has to be set on both renderers.
        for (Side* s : sides)
            SDL_RenderSetClipRect(s->renderer, round % 2 ? &clip : nullptr);
        ASSERT_EQ(SDL_RenderGeometry(sdl.renderer, textures[0], quad, 4, idx, 6), 0) << SDL_GetError();
        // SDL may queue its drawing, and the frame's pixels are read directly below, so the queue
        // must be emptied first.
        SDL_RenderFlush(sdl.renderer);
        ASSERT_TRUE(Engine::SoftwareGeometry::TexturedTriangles(ours.renderer, pixels.get(), size[0], size[1],
                                                                mode == SDL_BLENDMODE_BLEND, quad, 4, idx, 6))
            << "round " << round;
        ++drawn;
        int wrong = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                changed += PixelAt(sdl.frame.get(), x, y) != before[static_cast<std::size_t>(y * kW + x)];
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (PixelAt(sdl.frame.get(), x, y) != PixelAt(ours.frame.get(), x, y) && wrong++ == 0) {
                    firstX = x;
                    firstY = y;
                }
        // The message is built only on failure, when firstX and firstY have been set, so the -1
        // start values are never used to read a pixel.
        ASSERT_EQ(wrong, 0) << "round " << round << ": first at " << firstX << "," << firstY << " sdl "
                            << std::hex << PixelAt(sdl.frame.get(), firstX, firstY) << " ours "
                            << PixelAt(ours.frame.get(), firstX, firstY) << std::dec << "; rect " << x0 << ","
                            << y0 << " - " << x1 << "," << y1 << " tex " << size[0] << "x" << size[1]
                            << " mode " << mode << " tint " << int(c.r) << "," << int(c.a);
        SDL_DestroyTexture(textures[0]);
        SDL_DestroyTexture(textures[1]);
    }
    EXPECT_EQ(drawn, 400);
    // Two renderers that both drew nothing would also match. 400 rounds cover 7,680,000 pixels, so
    // this asks for about 250 changed ones a round.
    EXPECT_GT(changed, 100000); // the rounds drew, and not only clear texels
}

// Fills of one colour, blended or stored, over random frames (every alpha, odd widths, partly
// off the frame or clipped): every pixel as SDL's own fill gives it, eight and four at a time.
TEST(SoftwareRectanglesTest, FillsAsSdlFills) {
    // 61 is a multiple of neither lane width: seven eights leave five pixels, fifteen fours leave
    // one.
    constexpr int kW = 61, kH = 40;
    Sides both(kW, kH);
    Side &sdl = both.sdl, &ours = both.ours;
    ASSERT_TRUE(sdl.renderer && ours.renderer) << SDL_GetError();
    std::mt19937 rng(5);
    for (int round = 0; round < 512; ++round) {
        Fill(sdl.frame.get(), rng);
        std::memcpy(ours.frame->pixels, sdl.frame->pixels, static_cast<std::size_t>(kH * sdl.frame->pitch));
        // Over 512 rounds each alpha comes twice, 256 rounds apart. As 256 % 3 is 1, the two never
        // both fall on a stored round, so each alpha is blended at least once.
        const SDL_Color c{static_cast<Uint8>(rng()), static_cast<Uint8>(rng()), static_cast<Uint8>(rng()),
                          static_cast<Uint8>(round % 256)};
        const int x = static_cast<int>(rng() % 80) - 10, y = static_cast<int>(rng() % 50) - 5;
        // Width and height can be 0, and the corner can lie past the right or bottom edge. The
        // fills must still return true then and leave the frame as SDL does.
        const SDL_Rect rect{x, y, static_cast<int>(rng() % 70), static_cast<int>(rng() % 45)};
        const SDL_Rect clip{static_cast<int>(rng() % 30), static_cast<int>(rng() % 20), 25, 17};
        const bool stored = round % 3 == 0;
        for (Side* s : {&sdl, &ours})
            SDL_RenderSetClipRect(s->renderer, round % 4 == 1 ? &clip : nullptr);
        // Only SDL's side needs this state: ours takes the colour as an argument and the mode from
        // which function is called.
        SDL_SetRenderDrawBlendMode(sdl.renderer, stored ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl.renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(sdl.renderer, &rect);
        SDL_RenderFlush(sdl.renderer);
        const std::vector<Uint8> before(static_cast<Uint8*>(ours.frame->pixels),
                                        static_cast<Uint8*>(ours.frame->pixels) + kH * ours.frame->pitch);
        RenderTest::ForEachLaneWidth([&] {
            // Each lane width starts from the undrawn frame, or a blended fill would land on top
            // of the one before.
            std::memcpy(ours.frame->pixels, before.data(), before.size());
            ASSERT_TRUE(stored ? Engine::SoftwareGeometry::FillOpaque(ours.renderer, rect, c)
                               : Engine::SoftwareGeometry::FillRect(ours.renderer, rect, c));
            int wrong = 0, fx = 0, fy = 0;
            for (int py = 0; py < kH; ++py)
                for (int px = 0; px < kW; ++px)
                    if (PixelAt(sdl.frame.get(), px, py) != PixelAt(ours.frame.get(), px, py) &&
                        wrong++ == 0) {
                        fx = px;
                        fy = py;
                    }
            ASSERT_EQ(wrong, 0) << "round " << round << (stored ? " stored" : " blended") << " alpha "
                                << int(c.a) << " rect " << rect.x << "," << rect.y << " " << rect.w << "x"
                                << rect.h << " clip " << clip.x << "," << clip.y << " first at " << fx << ","
                                << fy << std::hex << ": sdl " << PixelAt(sdl.frame.get(), fx, fy) << " ours "
                                << PixelAt(ours.frame.get(), fx, fy);
        });
        // An ASSERT inside the lambda returns from the lambda only, so the test has to look for
        // the failure and stop here.
        if (HasFatalFailure()) return;
    }
}
