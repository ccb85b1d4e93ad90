#include "Engine/App/CommandLine.h"
#include "support/EngineFixture.h"
#include <SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>

using namespace Engine;

TEST(CommandLine, ParsesFlagsAndRejectsBadOnes) {
    auto c = CommandLine::Parse({"--headless", "--frames", "10", "--seed", "42", "--window", "300x600",
                                 "--screenshot", "a.png", "--data-dir", "/tmp/x"});
    ASSERT_EQ(c.error, "");
    EXPECT_TRUE(c.options.headless);
    EXPECT_EQ(c.options.frames, 10);
    EXPECT_EQ(c.options.seed, 42u);
    EXPECT_EQ(c.options.width, 300);
    EXPECT_EQ(c.options.height, 600);
    EXPECT_EQ(c.options.dataDir, "/tmp/x");
    EXPECT_EQ(CommandLine::Parse({}).options.width, 540);
    for (auto bad : std::vector<std::vector<std::string>>{
             {"--frames"}, {"--frames", "x"}, {"--window", "100"}, {"--window", "0x0"}, {"--bogus"}})
        EXPECT_NE(CommandLine::Parse(bad).error, "") << bad[0];
    EXPECT_TRUE(CommandLine::Parse({"--help"}).help);
}

namespace {
struct Counter : Behaviour {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};
class AppTest : public TestSupport::EngineFixture {
protected:
    AppTest() : EngineFixture(true) {}
};
} // namespace

TEST_F(AppTest, FixedStepsFollowScaledTimeAndCatchUpAtMostFive) {
    auto* c = scene().CreateGameObject("c")->AddComponent<Counter>();
    Step(50); // 50/60 s
    EXPECT_NEAR(c->fixed, 41, 1);
    Time::SetTimeScale(0);
    int before = c->fixed;
    Step(10);
    EXPECT_EQ(c->fixed, before);
    Time::SetTimeScale(1);
    before = c->fixed;
    Step(1, 0.3); // a stall
    EXPECT_EQ(c->fixed - before, Application::kMaxFixedSteps);
}

TEST_F(AppTest, MainThreadQueueAndPhaseOrder) {
    std::vector<std::string> order;
    app->AddPhaseHook(FramePhase::EndOfFrame, 0, [&] { order.push_back("end"); });
    app->AddPhaseHook(FramePhase::Framework, 5, [&] { order.push_back("fw5"); });
    app->AddPhaseHook(FramePhase::Framework, 1, [&] { order.push_back("fw1"); });
    app->AddPhaseHook(FramePhase::Poll, 0, [&] { order.push_back("poll"); });
    std::thread t([&] { app->RunOnMainThread([&] { order.push_back("queued"); }); });
    t.join();
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"queued", "poll", "fw1", "fw5", "end"}));
}

TEST_F(AppTest, ScreenshotWritesThePng) {
    app->AddPhaseHook(FramePhase::Render, 0, [&] {
        SDL_SetRenderDrawColor(app->renderer(), 200, 10, 10, 255);
        SDL_Rect r{0, 0, 100, 100};
        SDL_RenderFillRect(app->renderer(), &r);
    });
    Step();
    auto path = std::filesystem::temp_directory_path() / "qb_app_shot.png";
    ASSERT_TRUE(app->SaveScreenshot(path.string()));
    SDL_Surface* s = IMG_Load(path.string().c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 360);
    EXPECT_EQ(s->h, 720);
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    Uint32 px = static_cast<Uint32*>(c->pixels)[10 * c->pitch / 4 + 10];
    EXPECT_EQ((px >> 16) & 0xff, 200u);
    SDL_FreeSurface(c);
    SDL_FreeSurface(s);
    std::filesystem::remove(path);
}
