/*
 * Checks clip loading, source playback and the audio backends. Most tests run on the silent
 * backend, where playing is a matter of elapsed time, so stepping frames past a clip's length must
 * end it. Clips come from a shared cache, and the fixture empties it around each test. The last
 * test installs the SDL mixer backend and works with its voices directly.
 */
#include "../Assets/AssetsTestSupport.h"
#include "Engine/Assets/Template.h"
#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "support/EngineFixture.h"
#include <SDL.h>
#include <gtest/gtest.h>

using namespace Engine;

namespace {
class AudioTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AudioClip::ClearCache();
        AudioSystem::Install(*app);
    }
    // The order matters: the fixture goes first, then the cached clips, and the audio system last,
    // so the backend is still there when the cache lets go of its clips.
    void TearDown() override {
        EngineFixture::TearDown();
        AudioClip::ClearCache();
        AudioSystem::Shutdown();
    }
    // Loads through the cache, so a test that loads the same path again gets the clip this source
    // holds. The source is not started.
    AudioSource* MakeSource(const char* clipPath) {
        auto* s = scene().CreateGameObject("Speaker")->AddComponent<AudioSource>();
        s->SetClip(AudioClip::Load(clipPath));
        return s;
    }
    TestSupport::ScopedProjectRoot root{TestSupport::TestDataRoot()};
};
} // namespace

TEST_F(AudioTest, ClipsReadTheirLengthAndAreCached) {
    EXPECT_STREQ(AudioSystem::backend().name(), "silent"); // headless
    AssetError e;
    auto wav = AudioClip::Load("Assets/Test/tick.wav", &e);
    ASSERT_TRUE(wav) << e.message;
    EXPECT_FLOAT_EQ(wav->length(), 0.25f);
    EXPECT_EQ(wav->frequency(), 8000);
    auto ogg = AudioClip::Load("Assets/Test/blip.ogg", &e);
    ASSERT_TRUE(ogg) << e.message;
    EXPECT_NEAR(ogg->length(), 0.5f, 1e-3f);
    EXPECT_EQ(ogg->frequency(), 22050);
    // Compares the handles, so it holds only if the second load gave back the same clip and not an
    // equal copy.
    EXPECT_EQ(AudioClip::Load("Assets/Test/blip.ogg"), ogg);

    EXPECT_FALSE(AudioClip::Load("Assets/Test/hello.txt", &e));
    EXPECT_EQ(e.message, "Assets/Test/hello.txt: not a WAV or OGG file");
    EXPECT_FALSE(AudioClip::Load("Assets/Test/none.ogg", &e));
    EXPECT_EQ(e.message, "Assets/Test/none.ogg: file not found");
}

TEST_F(AudioTest, SilentBackendPlaysForTheClipLength) {
    AudioSource* s = MakeSource("Assets/Test/blip.ogg"); // 0.5 s
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Time::SetTimeScale(0); // sound runs on unscaled time
    // A step is 1/60 s, so 24 steps make 0.4 s, and the 7 that follow make 31/60 = 0.517 s, just
    // past the clip's 0.5 s. With the time scale at 0, a source on scaled time would never end.
    Step(24);              // 0.4 s
    EXPECT_TRUE(s->isPlaying());
    Step(7); // 0.517 s
    EXPECT_FALSE(s->isPlaying());
    Time::SetTimeScale(1);

    s->SetLoop(true);
    s->Play();
    // Two seconds, four times the clip's length, so only looping can keep it playing.
    Step(120);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());

    // One-shots count as playing, and Stop ends them too.
    s->SetLoop(false);
    s->PlayOneShot(AudioClip::Load("Assets/Test/tick.wav"), 0.5f);
    EXPECT_TRUE(s->isPlaying());
    Step(20); // 0.33 s: past the 0.25 s tick
    EXPECT_FALSE(s->isPlaying());
    s->PlayOneShot(AudioClip::Load("Assets/Test/tick.wav"));
    // No step lies between the two calls, so the sound cannot have run out by itself.
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, DeactivationStopsAndInactiveSourcesRefuseToPlay) {
    AudioSource* s = MakeSource("Assets/Test/blip.ogg");
    s->SetLoop(true);
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // Looping was set before the source was deactivated, and the call must still be refused with a
    // warning.
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log.ContainsWarning("cannot play while inactive"));
    s->gameObject()->SetActive(true);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, TemplateFields) {
    nlohmann::json tree = {{"name", "S"},
                           {"components",
                            {{{"type", "AudioSource"},
                              {"clip", "Assets/Test/tick.wav"},
                              {"volume", 0.5},
                              {"loop", true},
                              {"mute", true}}}}};
    GameObject* go = Template::Instantiate(tree, "s.prefab", nullptr);
    ASSERT_NE(go, nullptr);
    auto* s = go->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clip(), AudioClip::Load("Assets/Test/tick.wav"));
    EXPECT_FLOAT_EQ(s->volume(), 0.5f);
    EXPECT_TRUE(s->loop());
    EXPECT_TRUE(s->mute());

    AssetError e;
    // The same tree is reused with one field broken at a time.
    tree["components"][0]["clip"] = "Assets/Test/none.wav";
    EXPECT_EQ(Template::Instantiate(tree, "s.prefab", nullptr, &e), nullptr);
    // The message is built from the outside in: template, node, component type, then the clip
    // loader's own text.
    EXPECT_EQ(e.message, "s.prefab: S: component 'AudioSource': Assets/Test/none.wav: file not found");
    // The valid clip is put back so that the volume is the only fault left.
    tree["components"][0]["clip"] = "Assets/Test/tick.wav";
    tree["components"][0]["volume"] = "loud";
    EXPECT_EQ(Template::Instantiate(tree, "s.prefab", nullptr, &e), nullptr);
    EXPECT_EQ(e.message, "s.prefab: S: component 'AudioSource': 'volume' must be a number");
}

// The real mixer on SDL's dummy audio driver (the test environment sets it): decoding, voices
// and a clip released while it plays.
TEST_F(AudioTest, MixerBackendDecodesAndTracksVoices) {
    // Must come before Open, because SDL reads the variable when it starts its audio driver. The 1
    // overwrites a value that is already set.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    auto mixer = MixerAudioBackend::Open(&why);
    // A machine without a usable device skips the test and does not fail it.
    if (!mixer) GTEST_SKIP() << "no audio device: " << why;
    AudioSystem::SetBackend(std::move(mixer));
    auto& b = AudioSystem::backend();
    auto ogg = AudioClip::Load("Assets/Test/blip.ogg");
    auto wav = AudioClip::Load("Assets/Test/tick.wav");
    ASSERT_TRUE(ogg && wav);
    int v1 = b.Play(*ogg, 1.0f, true);
    int v2 = b.Play(*wav, 0.5f, true);
    ASSERT_GT(v1, 0);
    ASSERT_GT(v2, 0);
    EXPECT_TRUE(b.IsPlaying(v1));
    b.Stop(v1);
    EXPECT_FALSE(b.IsPlaying(v1));
    EXPECT_TRUE(b.IsPlaying(v2));
    // The cache still owns the clip after this, so the voice goes on until ClearCache. The test
    // keeps its own handle to the ogg clip.
    wav.reset();
    AudioClip::ClearCache(); // the last owner goes: its voice is halted before the chunk is freed
    EXPECT_FALSE(b.IsPlaying(v2));
    // Passing null does not leave the system without a backend: backend() still answers, and a
    // voice number from the mixer counts as not playing there.
    AudioSystem::SetBackend(nullptr);
    EXPECT_FALSE(AudioSystem::backend().IsPlaying(v1));
}
