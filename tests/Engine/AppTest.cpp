/*
 * Checks the application layer from the outside: command-line parsing, stripping of console
 * markup, and the frame loop with its hooks and screenshots. The first two tests feed strings to
 * static functions and need no engine. The others run on AppTest, where Step drives frames of the
 * shared app, so hooks and components are set up before the Step whose effect is checked.
 */
#include "Engine/App/CommandLine.h"
#include "support/EngineFixture.h"
#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace Engine;

TEST(CommandLine, ParsesFlagsAndRejectsBadOnes) {
    auto c = CommandLine::Parse({"--headless", "--frames", "10", "--seed", "42", "--window", "300x600",
                                 "--screenshot", "a.png", "--data-dir", "/tmp/x"});
    // An empty error string means success. The assert stops here on a refusal, because the option
    // checks below would then say nothing useful.
    ASSERT_EQ(c.error, "");
    EXPECT_TRUE(c.options.headless);
    EXPECT_EQ(c.options.frames, 10);
    EXPECT_EQ(c.options.seed, 42u);
    EXPECT_EQ(c.options.width, 300);
    EXPECT_EQ(c.options.height, 600);
    EXPECT_EQ(c.options.dataDir, "/tmp/x");
    EXPECT_EQ(CommandLine::Parse({}).options.width, 540);
    EXPECT_FALSE(c.verbose);
    EXPECT_TRUE(CommandLine::Parse({"--verbose"}).verbose);
    auto dir = std::filesystem::temp_directory_path();
    auto file = dir / "quietblade-commandline-file";
    // Exists on disk but is no directory, which is what the --data-dir case below needs, so it is
    // removed after the loop.
    std::ofstream(file) << "x";
    EXPECT_EQ(
        CommandLine::Parse({"--safe-area", "0,80,540,960", "--screenshot", (dir / "a.png").string()}).error,
        "");
    // Each bad value is refused with a message naming the flag (and, for sizes, the range).
    struct Bad {
        std::vector<std::string> args;
        std::string says;
    };
    // The expected text may sit anywhere in the message. The two --safe-area cases fail
    // differently: "1,2,3" has three numbers, while "0,0,0,10" has four but a zero in third place.
    for (const auto& bad :
         std::vector<Bad>{{{"--frames"}, "--frames needs a value"},
                          {{"--frames", "x"}, "--frames"},
                          {{"--frames", "0"}, "1 or more"},
                          {{"--window", "100"}, "from 16 to 8192"},
                          {{"--window", "0x0"}, "from 16 to 8192"},
                          {{"--data-dir", file.string()}, "--data-dir: not a directory"},
                          {{"--safe-area", "1,2,3"}, "--safe-area"},
                          {{"--safe-area", "0,0,0,10"}, "--safe-area"},
                          {{"--screenshot", (dir / "no-such-folder" / "a.png").string()}, "no such folder"},
                          {{"--screenshot", dir.string()}, "not a file path"},
                          {{"--bogus"}, "unknown option: --bogus"}}) {
        auto e = CommandLine::Parse(bad.args).error;
        EXPECT_NE(e.find(bad.says), std::string::npos) << bad.args[0] << ": " << e;
    }
    std::filesystem::remove(file);
    EXPECT_TRUE(CommandLine::Parse({"--help"}).help);
}

TEST(DebugLog, PlainConsoleTextHasNoColourMarkup) {
    struct Case {
        std::string in, out;
    };
    // Recognised tags go even when unclosed, while an unknown tag or a bare "<" stays in the text
    // as written.
    for (const auto& c :
         std::vector<Case>{{"<color=green>QuarnLoader</color>", "QuarnLoader"},
                           {"<b>Bold</b> and <i>it</i> <size=20>big</size>", "Bold and it big"},
                           {"a < b > c", "a < b > c"}, // not a tag
                           {"<unknown>kept</unknown>", "<unknown>kept</unknown>"},
                           {"<color=orange>unclosed", "unclosed"},
                           {"trailing <", "trailing <"}})
        EXPECT_EQ(Debug::StripMarkup(c.in), c.out) << c.in;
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
    // 50/60 s is about 0.833 s, which at 0.02 s a step makes 41.7 steps; the tolerance of one
    // absorbs rounding and the leftover part of a step.
    Step(50); // 50/60 s
    EXPECT_NEAR(c->fixed, 41, 1);
    // Frames still run at scale 0, but scaled time stands still, so no fixed step may come due.
    Time::SetTimeScale(0);
    int before = c->fixed;
    Step(10);
    EXPECT_EQ(c->fixed, before);
    Time::SetTimeScale(1);
    before = c->fixed;
    // One frame of 0.3 s would owe 15 steps of 0.02 s, so the count reaches the cap and stops
    // there.
    Step(1, 0.3); // a stall
    EXPECT_EQ(c->fixed - before, Application::kMaxFixedSteps);
}

TEST_F(AppTest, MainThreadQueueAndPhaseOrder) {
    std::vector<std::string> order;
    // Registered out of order on purpose: the expected result must come from the phase, then from
    // the lower number within a phase, and not from the order of these calls.
    app->AddPhaseHook(FramePhase::EndOfFrame, 0, [&] { order.push_back("end"); });
    app->AddPhaseHook(FramePhase::Framework, 5, [&] { order.push_back("fw5"); });
    app->AddPhaseHook(FramePhase::Framework, 1, [&] { order.push_back("fw1"); });
    app->AddPhaseHook(FramePhase::Poll, 0, [&] { order.push_back("poll"); });
    std::thread t([&] { app->RunOnMainThread([&] { order.push_back("queued"); }); });
    // Joining first makes sure the request is queued before the frame starts; it is then expected
    // ahead of even the Poll hook.
    t.join();
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"queued", "poll", "fw1", "fw5", "end"}));
}

// Frames drawn, and frames left undrawn (a run that only plays): no draw in the frame, and the
// screenshot draws its own, so it shows the same picture.
TEST_F(AppTest, ScreenshotWritesThePngWhetherFramesAreDrawnOrNot) {
    int draws = 0;
    app->AddPhaseHook(FramePhase::Render, 0, [&] {
        ++draws;
        SDL_SetRenderDrawColor(app->renderer(), 200, 10, 10, 255);
        SDL_Rect r{0, 0, 100, 100};
        SDL_RenderFillRect(app->renderer(), &r);
    });
    for (bool drawn : {true, false}) {
        app->SetDrawing(drawn);
        // Counted from zero for each pass and compared before SaveScreenshot, whose own drawing
        // could run the hook again.
        draws = 0;
        Step(3);
        EXPECT_EQ(draws, drawn ? 3 : 0);
        auto path = std::filesystem::temp_directory_path() / "qb_app_shot.png";
        ASSERT_TRUE(app->SaveScreenshot(path.string()));
        SDL_Surface* s = IMG_Load(path.string().c_str());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, 360);
        EXPECT_EQ(s->h, 720);
        // Converting gives a known layout whatever format the PNG loads in, with red in bits 16 to
        // 23.
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        // The pitch is in bytes, so dividing by 4 turns it into pixels: at 360 wide it is 1440,
        // giving index 3600 + 10, row 10 and column 10, inside the filled square.
        Uint32 px = static_cast<Uint32*>(c->pixels)[10 * c->pitch / 4 + 10];
        EXPECT_EQ((px >> 16) & 0xff, 200u) << "drawn " << drawn;
        SDL_FreeSurface(c);
        SDL_FreeSurface(s);
        std::filesystem::remove(path);
    }
}
