// View cones drawn straight into the software frame: a cone whose colour fades only in alpha goes
// through a faster path than one whose colour changes too, and both must find the same alpha at
// every pixel. The same fan is drawn twice over a clear frame (where a blend leaves the cone's own
// alpha), the second time with its blue varying, and the alphas must match: cones wide and narrow,
// turned, hanging over the frame's edges, nearly solid and nearly clear, and one that turns past
// itself, so that its triangles overlap and each must blend over the one before. (A shaded cone's colour
// channels are interpolated, and may round a level off where a fading one keeps its colour.) A
// cone's outline, of one see-through colour, goes the same way and must blend as SDL's blit does.
#include "Engine/Render/SoftwareGeometry.h"
#include "SoftwareFrame.h"
#include <SDL.h>
#include <cmath>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

namespace {

struct ConeCase {
    const char* name;
    float cx, cy, radius, degrees, spread; // spread: the whole angle, in degrees
    Uint8 apexAlpha, rimAlpha;
};

class SoftwareConesTest : public RenderTest::SoftwareFrameTest<ConeCase, 96, 72> {};

TEST_P(SoftwareConesTest, FadingInAlphaAloneFindsAShadedConesAlphas) {
    const ConeCase& c = GetParam();
    std::mt19937 rng(29);
    std::vector<Uint32> background(static_cast<std::size_t>(kW * kH));
    for (Uint32& p : background)
        p = rng() & 0xffffff;
    // A fan of thin triangles with a wavy rim, as a cone made from ray hits is.
    auto fan = [&](Uint8 rimBlue) {
        std::vector<SDL_Vertex> v{{{c.cx, c.cy}, {255, 77, 77, c.apexAlpha}, {0, 0}}};
        for (int i = 0; i <= 30; ++i) {
            const float a = (c.degrees - c.spread / 2 + c.spread * i / 30.0f) * 3.14159265f / 180.0f;
            const float r = c.radius * (1.0f + 0.1f * std::sin(i * 1.3f));
            v.push_back(
                {{c.cx + r * std::cos(a), c.cy + r * std::sin(a)}, {255, 77, rimBlue, c.rimAlpha}, {0, 0}});
        }
        return v;
    };
    std::vector<int> idx;
    for (int i = 1; i <= 30; ++i)
        idx.insert(idx.end(), {0, i, i + 1});
    auto draw = [&](const std::vector<SDL_Vertex>& v) {
        frame.Fill(background);
        Engine::SoftwareGeometry::Draw(renderer, v.data(), static_cast<int>(v.size()), idx.data(),
                                       static_cast<int>(idx.size()));
        return frame.Pixels();
    };
    auto alphas = [](std::vector<Uint32> pixels) {
        for (Uint32& p : pixels)
            p &= 0xff000000u;
        return pixels;
    };
    const std::vector<Uint32> shaded = alphas(draw(fan(90)));
    // The fading cone's whole pixels, as the first lane width drew them.
    std::vector<Uint32> first;
    RenderTest::ForEachLaneWidth([&] {
        const std::vector<Uint32> fading = draw(fan(77));
        int touched = 0;
        for (std::size_t i = 0; i < background.size(); ++i)
            touched += fading[i] != background[i];
        EXPECT_GT(touched, 200);
        EXPECT_EQ(RenderTest::SoftwareFrame::Differences(alphas(fading), shaded, kW), 0);
        if (first.empty())
            first = fading;
        else
            EXPECT_EQ(RenderTest::SoftwareFrame::Differences(fading, first, kW), 0);
    });
}

INSTANTIATE_TEST_SUITE_P(Cases, SoftwareConesTest,
                         ::testing::Values(ConeCase{"Wide", 10, 36, 80, 0, 60, 89, 13},
                                           ConeCase{"NarrowTurned", 70, 60, 60, 217, 25, 200, 40},
                                           ConeCase{"HangsOverTheEdges", 48, 8, 70, 100, 140, 150, 60},
                                           ConeCase{"NearlySolid", 20, 20, 70, 40, 70, 255, 230},
                                           ConeCase{"NearlyClear", 80, 10, 75, 150, 80, 3, 0},
                                           // Round past itself: the last triangles land on the first.
                                           ConeCase{"FoldsOverItself", 48, 36, 30, 0, 420, 120, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// A cone's outline: thin quads of one see-through colour along its rim, overlapping where they
// turn, so that some pixels are blended twice and in order. Each pixel must blend as SDL's blit of
// that colour over it does (the sprite path's blend), once for each triangle that covers it.
TEST(SoftwareOutlineTest, OneSeeThroughColourBlendsAsSdlsBlitForEachTriangle) {
    constexpr int kW = 96, kH = 72;
    RenderTest::SoftwareFrame frame(kW, kH);
    ASSERT_NE(frame.renderer, nullptr);
    std::mt19937 rng(31);
    std::vector<Uint32> background(static_cast<std::size_t>(kW * kH));
    for (Uint32& p : background)
        p = (rng() % 3 ? 0xff000000u : (rng() & 0xff000000u)) | (rng() & 0xffffff);
    const SDL_Color colour{255, 77, 77, 140};
    const float rim[][2] = {{10, 60}, {30, 8.5f}, {52.3f, 30}, {90, 14}, {60, 66}};
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (std::size_t i = 0; i + 1 < std::size(rim); ++i) {
        const float dx = rim[i + 1][0] - rim[i][0], dy = rim[i + 1][1] - rim[i][1];
        const float len = std::sqrt(dx * dx + dy * dy), nx = -dy / len * 3.3f, ny = dx / len * 3.3f;
        const int first = static_cast<int>(v.size());
        for (auto [x, y] :
             {std::pair{rim[i][0], rim[i][1]}, std::pair{rim[i + 1][0], rim[i + 1][1]},
              std::pair{rim[i + 1][0] + nx, rim[i + 1][1] + ny}, std::pair{rim[i][0] + nx, rim[i][1] + ny}})
            v.push_back({{x, y}, colour, {0, 0}});
        idx.insert(idx.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }

    // Each triangle's pixels, from the triangle drawn alone and solid; then SDL's blit of the colour
    // at those pixels over the frame, triangle by triangle.
    std::vector<Uint32> expected = background;
    int twice = 0;
    std::vector<int> times(background.size(), 0);
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        SDL_Vertex solid[3];
        for (int k = 0; k < 3; ++k) {
            solid[k] = v[static_cast<std::size_t>(idx[t + static_cast<std::size_t>(k)])];
            solid[k].color.a = 255;
        }
        const int one[3] = {0, 1, 2};
        frame.Fill(std::vector<Uint32>(background.size(), 0));
        Engine::SoftwareGeometry::Draw(frame.renderer, solid, 3, one, 3);
        const std::vector<Uint32> covered = frame.Pixels();
        // The colour in ABGR, as a texture SDL blends the way sprites are blended.
        std::vector<Uint32> layer(background.size(), 0);
        for (std::size_t i = 0; i < covered.size(); ++i)
            if (covered[i]) {
                layer[i] = Uint32{colour.a} << 24 | Uint32{colour.b} << 16 | Uint32{colour.g} << 8 | colour.r;
                twice += ++times[i] == 2;
            }
        SDL_Texture* texture =
            SDL_CreateTexture(frame.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kW, kH);
        ASSERT_NE(texture, nullptr);
        ASSERT_EQ(SDL_UpdateTexture(texture, nullptr, layer.data(), kW * 4), 0);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        frame.Fill(expected);
        SDL_RenderCopy(frame.renderer, texture, nullptr, nullptr);
        SDL_RenderFlush(frame.renderer);
        SDL_DestroyTexture(texture);
        const std::vector<Uint32> blended = frame.Pixels();
        for (std::size_t i = 0; i < covered.size(); ++i)
            if (covered[i]) expected[i] = blended[i];
    }
    ASSERT_GT(twice, 10) << "the outline's quads do not overlap";

    RenderTest::ForEachLaneWidth([&] {
        frame.Fill(background);
        Engine::SoftwareGeometry::Draw(frame.renderer, v.data(), static_cast<int>(v.size()), idx.data(),
                                       static_cast<int>(idx.size()));
        EXPECT_EQ(RenderTest::SoftwareFrame::Differences(frame.Pixels(), expected, kW), 0);
    });
}
