#pragma once
// A small ARGB frame surface with a software renderer whose triangles and copies go straight into
// it, for comparing the engine's drawing with SDL's own pixel for pixel.
#include "Engine/Render/SoftwareGeometry.h"
#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace RenderTest {

struct SoftwareFrame {
    int w, h;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SoftwareFrame(int width, int height) : w(width), h(height) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer) Engine::SoftwareGeometry::SetFrameSurface(renderer, surface);
    }
    ~SoftwareFrame() {
        if (renderer) Engine::SoftwareGeometry::SetFrameSurface(renderer, nullptr);
        Engine::SoftwareGeometry::Release();
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SoftwareFrame(const SoftwareFrame&) = delete;
    SoftwareFrame& operator=(const SoftwareFrame&) = delete;

    std::vector<Uint32> Pixels() const {
        std::vector<Uint32> out(static_cast<std::size_t>(w * h));
        for (int y = 0; y < h; ++y)
            std::memcpy(&out[static_cast<std::size_t>(y * w)],
                        static_cast<Uint8*>(surface->pixels) + y * surface->pitch,
                        static_cast<std::size_t>(w) * 4);
        return out;
    }
    void Fill(const std::vector<Uint32>& from) {
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch,
                        &from[static_cast<std::size_t>(y * w)], static_cast<std::size_t>(w) * 4);
    }
    // Adds a failure for each of the first few pixels that differ; the count of those that do.
    static int Differences(const std::vector<Uint32>& got, const std::vector<Uint32>& expected, int width);
};

inline int SoftwareFrame::Differences(const std::vector<Uint32>& got, const std::vector<Uint32>& expected,
                                      int width) {
    int wrong = 0;
    for (std::size_t i = 0; i < got.size(); ++i)
        if (got[i] != expected[i] && wrong++ < 5)
            ADD_FAILURE() << "pixel (" << i % static_cast<std::size_t>(width) << ", "
                          << i / static_cast<std::size_t>(width) << "): " << std::hex << got[i]
                          << " instead of " << expected[i];
    return wrong;
}

// Runs draw once with pixels drawn eight at a time, where the processor can, and once four at a
// time: both must land the same pixels.
template <class Draw> void ForEachLaneWidth(Draw draw) {
    for (bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "eight pixels at a time" : "four pixels at a time");
        if (Engine::SoftwareGeometry::UseWideLanes(wide) == wide) draw();
    }
    Engine::SoftwareGeometry::UseWideLanes(true);
}

// A test over cases drawn into a W × H software frame.
template <class Case, int W, int H> class SoftwareFrameTest : public ::testing::TestWithParam<Case> {
protected:
    static constexpr int kW = W, kH = H;
    SoftwareFrame frame{W, H};
    SDL_Renderer* renderer = frame.renderer;
    void SetUp() override { ASSERT_NE(renderer, nullptr); }
};

} // namespace RenderTest
