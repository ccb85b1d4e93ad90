#include <filesystem>
#include "Engine/Storage/PlayerPrefs.h"
#include "support/GameHarness.h"

namespace {
class BootTest : public TestSupport::GameHarness {};
} // namespace

TEST_F(BootTest, RunsHeadlessAndKeepsPreferencesAcrossSessions) {
    Step(30);
    EXPECT_EQ(log.ErrorCount(), 0u);
    Engine::PlayerPrefs::SetInt("boot.test", 7);
    Step();
    EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs.json"));
    Shutdown();
    Boot();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("boot.test"), 7);
    EXPECT_TRUE(Screenshot((dataDir / "shot.png").string()));
}
