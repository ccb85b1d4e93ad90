/*
 * Covers sound playback, typed resource loading and localized text. The sound tests play into a
 * NullSoundBackend, whose volumes and playing state can be read back, and collect failures as
 * events. The resource test feeds texts from the fixture's map to a small loader and compares the
 * order of the callbacks. In both, requests only finish during a later Step.
 */
#include "Framework/Base/BaseComponent.h"
#include "Framework/FrameworkFixture.h"
#include "Framework/Localization/LocalizationComponent.h"
#include "Framework/Sound/SoundComponent.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Framework;

namespace {

class SoundTest : public TestSupport::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        auto backend = std::make_unique<NullSoundBackend>();
        // Kept before the move, since the component owns the backend afterwards. The pointer holds
        // only while that backend is installed.
        null = backend.get();
        sound().SetBackend(std::move(backend));
        sound().AddSoundGroup("Music", 1, false, false, 0.5f);
        // Two sounds at most, and a sound of equal priority does not push out a playing one.
        sound().AddSoundGroup("UISound", 2, true);
    }
    SoundComponent& sound() { return *Get<SoundComponent>(); }
    NullSoundBackend* null = nullptr;
};

TEST_F(SoundTest, GroupVolumeAndMuteScaleThePlayingSoundAndFadesRunOnUnscaledTime) {
    PlaySoundParams loop;
    loop.loop = true;
    loop.volumeInSoundGroup = 0.8f;
    loop.fadeInSeconds = 1.0f;
    int id = sound().PlaySound("Assets/Music/menu.ogg", "Music", 64, loop);
    // PlaySound returns an id at once, while the clip is still loading.
    EXPECT_TRUE(sound().IsLoadingSound(id));
    Get<BaseComponent>()->SetGameSpeed(0); // fades do not stop with the game
    Step(30);
    ASSERT_TRUE(sound().IsPlaying(id));
    float half = null->Volume(1);
    // Group volume 0.5 times sound volume 0.8 times a fade that is half done gives 0.2. The
    // tolerance allows for a few frames of difference.
    EXPECT_NEAR(half, 0.5f * 0.8f * 0.5f, 0.03f);
    Step(40);
    // The fade is complete, which leaves 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(null->Volume(1), 0.4f);
    sound().GetSoundGroup("Music")->SetMute(true);
    // Mute takes effect at once, without a Step.
    EXPECT_FLOAT_EQ(null->Volume(1), 0.0f);
    sound().GetSoundGroup("Music")->SetMute(false);
    // Stops with a fade of its own, so the sound ends only during the steps below.
    EXPECT_TRUE(sound().StopSound(id, 0.5f));
    Step(40);
    EXPECT_FALSE(sound().IsPlaying(id));
    EXPECT_FALSE(null->IsPlaying(1));
}

TEST_F(SoundTest, AgentsAreTakenOverByPriority) {
    PlaySoundParams loop;
    loop.loop = true;
    int low = sound().PlaySound("a.wav", "UISound", 10, loop);
    int mid = sound().PlaySound("b.wav", "UISound", 20, loop);
    // Lets both sounds start, so the group is full before the next requests.
    Step();
    // Full group: the same priority does not replace (the group avoids it); a higher one takes the lowest.
    std::vector<std::string> failures;
    Get<EventComponent>()->Subscribe<PlaySoundFailureEventArgs>(
        [&](void*, PlaySoundFailureEventArgs& e) { failures.push_back(e.ErrorMessage); });
    int same = sound().PlaySound("c.wav", "UISound", 10, loop);
    // Priority 30 takes the place of the sound with 10, while the one with 20 plays on.
    int high = sound().PlaySound("d.wav", "UISound", 30, loop);
    int nogroup = sound().PlaySound("e.wav", "Nope", 30, loop);
    Step(2);
    EXPECT_FALSE(sound().IsPlaying(same));
    EXPECT_TRUE(sound().IsPlaying(high));
    EXPECT_FALSE(sound().IsPlaying(low));
    EXPECT_TRUE(sound().IsPlaying(mid));
    // Only the two refused requests are reported; the sound that was pushed out is not. Asserted
    // because the lines below index the list.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NE(failures[0].find("c.wav"), std::string::npos);
    EXPECT_NE(failures[1].find("Nope"), std::string::npos);
    (void)nogroup;
}

TEST_F(SoundTest, TheEngineBackendReportsAMissingClipWithItsPath) {
    // Replaces the backend from SetUp, so null must not be used in this test.
    sound().SetBackend(nullptr);
    std::vector<std::string> failures;
    Get<EventComponent>()->Subscribe<PlaySoundFailureEventArgs>(
        [&](void*, PlaySoundFailureEventArgs& e) { failures.push_back(e.ErrorMessage); });
    sound().PlaySound("Assets/NoSuch/clip.ogg", "Music");
    Step(2);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("Assets/NoSuch/clip.ogg"), std::string::npos);
}

struct Skin {
    std::string name;
};

TEST_F(SoundTest, ResourceLoadsAreTypedAndCompleteInRequestOrder) {
    auto* res = Get<ResourceComponent>();
    res->RegisterLoader<Skin>([](const std::string&, const std::string& text, std::string* error) {
        if (text.empty()) {
            *error = "empty skin";
            // A null result together with an error text is how a loader reports failure.
            return std::shared_ptr<Skin>();
        }
        return std::make_shared<Skin>(Skin{text});
    });
    texts["Assets/Skins/a.asset"] = "Ninja";
    // Found by the text source but refused by the loader, unlike none.asset, which is not found at
    // all.
    texts["Assets/Skins/empty.asset"] = "";
    std::vector<std::string> out;
    auto ok = [&](const std::string& path, std::shared_ptr<Skin> s, float, const UserData& u) {
        // The number in the user data tells apart requests for the same path.
        out.push_back(path + "=" + s->name + "#" + std::to_string(*u.Get<int>()));
    };
    auto fail = [&](const std::string&, const std::string& e, const UserData&) {
        out.push_back("fail " + e);
    };
    res->LoadAsset<Skin>("Assets/Skins/a.asset", 0, ok, fail, UserData(1));
    res->LoadAsset<Skin>("Assets/Skins/empty.asset", 0, ok, fail, UserData(2));
    // Same path as requests 1 and 4, so cancelling has to go by request id and leave the others
    // alone.
    int cancelled = res->LoadAsset<Skin>("Assets/Skins/a.asset", 0, ok, fail, UserData(3));
    res->LoadAsset<Skin>("Assets/Skins/a.asset", 0, ok, fail, UserData(4));
    res->LoadAsset<Skin>("Assets/Skins/none.asset", 0, ok, fail, UserData(5));
    EXPECT_TRUE(res->CancelLoad(cancelled));
    EXPECT_TRUE(out.empty());
    Step();
    // Success and failure share one order, and the cancelled request 3 calls neither callback. The
    // loader's "empty skin" gets the path put in front, while the "file not found" text already
    // holds it and is not given it twice.
    EXPECT_EQ(out, (std::vector<std::string>{
                       "Assets/Skins/a.asset=Ninja#1", "fail Assets/Skins/empty.asset: empty skin",
                       "Assets/Skins/a.asset=Ninja#4", "fail Assets/Skins/none.asset: file not found"}));
}

TEST(LocalizationTest, FormatsArgumentsAndFallsBackToTheKey) {
    TestSupport::LogCapture capture;
    LocalizationComponent loc;
    loc.AddRawString("UpdateResource.Tips", "{0} of {1} ({2:F2}) {9}");
    // Two arguments fill {0} and {1}. {2:F2} and {9} have no argument, so they stay as written.
    EXPECT_EQ(loc.GetString("UpdateResource.Tips", 3, 1.5f), "3 of 1.5 ({2:F2}) {9}");
    // An unknown key comes back as its own text, with a warning that names it.
    EXPECT_EQ(loc.GetString("Dialog.ConfirmButton"), "Dialog.ConfirmButton");
    EXPECT_TRUE(capture.ContainsWarning("Dialog.ConfirmButton"));
    EXPECT_FALSE(loc.ParseData("<xml/>")); // no parser set
}

} // namespace
