// The studio analytics stub: its two log lines, its once-per-process hook and its progress key.
#include "GameMain/Scripts/GorvGA.h"
#include "Engine/Core/Time.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Framework/Network/NetworkReachability.h"
#include "support/EngineFixture.h"
#include <chrono>
#include <gtest/gtest.h>

namespace {

class GorvGATest : public TestSupport::EngineFixture {
protected:
    // The reachability override and the stored preferences are global, so both are reset here to
    // keep one test from shaping the next.
    void TearDown() override {
        Framework::SetNetworkReachabilityOverride(std::nullopt);
        Engine::PlayerPrefs::DeleteAll();
        EngineFixture::TearDown();
    }
    // Counts log lines that contain the text, not occurrences: a line holding it twice adds 1.
    std::size_t Count(const std::string& part) const {
        std::size_t n = 0;
        for (auto& [type, text] : log.lines)
            n += text.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(GorvGATest, WritesReachabilityAndTimeStamp) {
    using R = Framework::NetworkReachability;
    const std::pair<R, const char*> cases[] = {
        {R::NotReachable, "NoInternet"},
        {R::ReachableViaCarrierDataNetwork, "CellularData"},
        {R::ReachableViaLocalAreaNetwork, "Wi-Fi"},
    };
    for (auto [reach, line] : cases) {
        SCOPED_TRACE(line);
        // Cleared for each case because the checks below rely on exactly two lines, reachability
        // first and the time stamp second.
        log.lines.clear();
        Framework::SetNetworkReachabilityOverride(reach);
        Gorv::GorvGA::OnInit();
        ASSERT_EQ(log.lines.size(), 2u);
        EXPECT_EQ(log.lines[0].second, line);
        const std::string prefix = "当前时间戳: ";
        ASSERT_EQ(log.lines[1].second.rfind(prefix, 0), 0u);
        long long stamp = std::stoll(log.lines[1].second.substr(prefix.size()));
        long long now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
        // Both values are whole seconds; the margin of 2 allows for the clock ticking over between
        // the log call and this reading.
        EXPECT_NEAR(static_cast<double>(stamp), static_cast<double>(now), 2.0);
    }
}

TEST_F(GorvGATest, StartUpHookRunsOnTheNextFrameAndOncePerProcess) {
    // Installed twice on purpose: the two calls together may add one time stamp at most.
    Gorv::GorvGA::InstallStartupHook(*app);
    Gorv::GorvGA::InstallStartupHook(*app);
    EXPECT_EQ(Count("当前时间戳"), 0u); // not before the first frame
    Step(3);
    // At most once: an earlier test of this process may already have had it.
    EXPECT_LE(Count("当前时间戳"), 1u);
    // May be 0 or 1 depending on the tests run before, so the later install is compared with this
    // count and not with a fixed number.
    std::size_t after = Count("当前时间戳");
    Gorv::GorvGA::InstallStartupHook(*app);
    Step(2);
    EXPECT_EQ(Count("当前时间戳"), after);
}

// The 30 steps before each call move the clock on, so a value left by the previous call would not
// match. The fallback of -1 can't equal the running time either, so a missing key fails too. Level
// 4 writes to the same key as level 3.
TEST_F(GorvGATest, ProgressCallsKeepOneKey) {
    Step(30);
    Gorv::GorvGA::ProgressStart(3);
    EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat("PlaytimeGA", -1), Engine::Time::time());
    Step(30);
    Gorv::GorvGA::ProgressComplete(3);
    EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat("PlaytimeGA", -1), Engine::Time::time());
    Step(30);
    Gorv::GorvGA::ProgressFail(4);
    EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat("PlaytimeGA", -1), Engine::Time::time());
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("Playtime"));
}

} // namespace
