/*
 * Test support that turns a drawn frame into pixels a test can check. A test places objects, runs
 * a step, then calls ReadBack, which copies the renderer's output into a buffer that At and
 * AtWorld read. That buffer stays as it was until the next ReadBack, so a later step alone does
 * not change what they return.
 */
#pragma once
// A headless application with a window (software renderer on an offscreen surface), the world
// pass installed and a main camera at the origin, plus pixel read-back helpers.
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextCache.h"
#include "support/EngineFixture.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace RenderTest {

inline std::string DataPath(const std::string& name) {
    return std::string(QB_SOURCE_DIR) + "/tests/Engine/Render/data/" + name;
}

inline std::shared_ptr<Engine::Sprite> TestSprite(const std::string& name) {
    std::ifstream in(DataPath(name), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return Engine::Sprite::FromBytes(name, ss.str());
}

struct Pixel {
    int r, g, b, a;
};

class RenderFixture : public TestSupport::EngineFixture {
protected:
    RenderFixture() : EngineFixture(true) {}
    void SetUp() override {
        EngineFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the code below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        Engine::RenderPass::Install(*app);
        cameraObject = scene().CreateGameObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetDistance(20);
        camera->SetBackgroundColor(Engine::Color::black());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::Sprite::ClearCache();
    }

    // The last frame's pixels, read back from the renderer (origin top left).
    void ReadBack() {
        int w = app->screenWidth(), h = app->screenHeight();
        frame.assign(static_cast<std::size_t>(w * h), 0);
        ASSERT_EQ(
            SDL_RenderReadPixels(app->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, frame.data(), w * 4), 0);
    }
    // Needs a prior ReadBack and on-screen coordinates. Alpha sits in the top byte: 0xff336699
    // gives r 51, g 102, b 153, a 255.
    Pixel At(int x, int y) const {
        Uint32 v = frame[static_cast<std::size_t>(y * app->screenWidth() + x)];
        return {int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255), int(v >> 24)};
    }
    // Pixel under a world point.
    Pixel AtWorld(const Engine::Vector3& p) const {
        Engine::Vector3 s = camera->WorldToScreenPoint(p);
        // Screen y grows upwards but rows count downwards: at height 1440, s.y 1440 is row 0, and
        // s.y 0 gives 1440, clamped to 1439.
        int x = static_cast<int>(std::floor(s.x)),
            y = static_cast<int>(std::floor(app->screenHeight() - s.y));
        x = std::clamp(x, 0, app->screenWidth() - 1);
        y = std::clamp(y, 0, app->screenHeight() - 1);
        return At(x, y);
    }

    Engine::GameObject* cameraObject = nullptr;
    Engine::Camera* camera = nullptr;
    std::vector<Uint32> frame;
};

} // namespace RenderTest
