/*
 * Tests sound playback rules and stored sound settings against real framework components, with a
 * small sound row and a music row parsed from text. The replay gate and the tracked music are
 * reached through static calls, so the tests use different ids and the fixture stops the music on
 * the way out.
 */
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include "Framework/Base/FrameworkEntry.h"
#include "Framework/DataTable/DataTableComponent.h"
#include "Framework/Setting/SettingComponent.h"
#include "Framework/Sound/SoundComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "support/EngineFixture.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace RunTime;

namespace {
class SoundExtensionTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id keeps test processes running side by side out of each other's settings;
        // clearing the folder first removes what an earlier run with the same id left.
        dir = std::filesystem::temp_directory_path() / ("qb_sound_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The folder given here is where settings.json is written, which the mute test reads back.
        Framework::FrameworkEntry::Init(*app, {dir.string()});
        GameEntry::InitBuiltinComponents();
        auto* sound = GameEntry::Sound();
        sound->SetBackend(std::make_unique<Framework::NullSoundBackend>());
        for (const char* g : {"Music", "Sound", "UISound"})
            sound->AddSoundGroup(g, 4);
        std::string err;
        auto* dt = GameEntry::DataTable();
        // A failed assertion here ends SetUp and skips the test body, but TearDown still runs.
        ASSERT_TRUE(dt->CreateDataTable<DRSound>()->ParseData(
            "\t3002\tshot\tAssets/s.wav\t10\tfalse\t1\t0\t0\n", "Sound", &err))
            << err;
        ASSERT_TRUE(dt->CreateDataTable<DRMusic>()->ParseData("\t1\tmenu\tAssets/m.wav\n", "Music", &err))
            << err;
    }
    void TearDown() override {
        // The music must stop while the sound component still exists, so this comes before
        // Shutdown.
        SoundExtension::StopMusic();
        Framework::FrameworkEntry::Shutdown();
        EngineFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};
} // namespace

TEST_F(SoundExtensionTest, ReplayIntervalOnRealTime) {
    Engine::Time::SetTimeScale(0); // the interval runs on real time
    EXPECT_TRUE(SoundExtension::PlaySound(3002, 0.1f));
    // A step is 1/60 s: 3 steps are 0.05 s, and 9 more make 0.2 s.
    Step(3); // 0.05 s
    EXPECT_FALSE(SoundExtension::PlaySound(3002, 0.1f));
    Step(9); // 0.2 s after the first
    EXPECT_TRUE(SoundExtension::PlaySound(3002, 0.1f));
    EXPECT_FALSE(SoundExtension::PlaySound(9999, 0.1f)); // no row
    Engine::Time::SetTimeScale(1);

    // The first interval given for an id stays with it.
    auto* gate = AudioIntervalManager::i();
    EXPECT_TRUE(gate->GetAudioIsPlayer(77, 1.0f));
    // Half a second is past the 0.1 s asked for now but short of the 1 s given first, so the call
    // is refused.
    Step(30);
    EXPECT_FALSE(gate->GetAudioIsPlayer(77, 0.1f));

    // A refused call does not restart the interval.
    EXPECT_TRUE(gate->GetAudioIsPlayer(78, 0.1f));
    Step(4); // 0.067 s
    EXPECT_FALSE(gate->GetAudioIsPlayer(78, 0.1f));
    Step(3); // 0.117 s after the first play, 0.05 s after the refusal
    EXPECT_TRUE(gate->GetAudioIsPlayer(78, 0.1f));
}

TEST_F(SoundExtensionTest, MusicIsOneTrackAndMuteIsStored) {
    SoundExtension::StopMusic(); // nothing tracked: nothing happens
    auto first = SoundExtension::PlayMusic(1);
    ASSERT_TRUE(first);
    EXPECT_FALSE(SoundExtension::PlayMusic(5)); // no row: stops the current music, returns nothing
    EXPECT_FALSE(SoundExtension::MusicSerialId());

    SoundExtension::Mute("Music", true);
    EXPECT_TRUE(SoundExtension::IsMuted("Music"));
    EXPECT_TRUE(GameEntry::Setting()->GetBool("Setting.MusicMuted"));
    // The file is read while the framework is still running, so muting has to save at once and not
    // wait for shutdown.
    auto saved = nlohmann::json::parse(std::ifstream(dir / "settings.json"));
    EXPECT_NE(saved.dump().find("Setting.MusicMuted"), std::string::npos);
    SoundExtension::SetVolume("Sound", 0.25f);
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume("Sound"), 0.25f);
    // An unknown group counts as muted and has volume 0, so callers get an answer instead of an
    // error.
    EXPECT_TRUE(SoundExtension::IsMuted("NoSuchGroup"));
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(""), 0.0f);
}
