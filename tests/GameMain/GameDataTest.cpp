#include "GameMain/Scripts/GameData/GameData.h"
#include "Framework/Base/FrameworkEntry.h"
#include "Framework/Setting/SettingComponent.h"
#include "Framework/Sound/SoundComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/ScriptableObject/GridMapData.h"
#include "GameSDK/SDK.Runtime/SDKManager.h"
#include "support/EngineFixture.h"
#include <gtest/gtest.h>
#include <vector>

using namespace RunTime;

namespace {
class GameDataTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Framework::FrameworkEntry::Init(*app);
        GameEntry::InitBuiltinComponents();
        auto* sound = GameEntry::Sound();
        sound->SetBackend(std::make_unique<Framework::NullSoundBackend>());
        for (const char* g : {"Music", "Sound", "UISound"})
            sound->AddSoundGroup(g, 2);
    }
    void TearDown() override {
        Framework::FrameworkEntry::Shutdown();
        EngineFixture::TearDown();
    }
    GameData::PersistentData& p = GameData::persistentData();
    Framework::SettingComponent& store() { return *GameEntry::Setting(); }
};
} // namespace

TEST_F(GameDataTest, DefaultsAndKeyCap) {
    EXPECT_EQ(p.Level(), 0);
    EXPECT_TRUE(p.SFX());
    EXPECT_TRUE(p.NeedShopLead());
    EXPECT_EQ(p.MapStyle(), "MapStyle");
    p.SetKey(5);
    EXPECT_EQ(store().GetInt("Setting.Key"), 3);
    p.SetKey(-1);
    EXPECT_EQ(p.Key(), -1);
    p.SetSFX(false);
    EXPECT_TRUE(GameEntry::Sound()->GetSoundGroup("UISound")->Mute());
    EXPECT_TRUE(store().GetBool("Setting.SoundMuted"));
    p.SetSound(false);
    EXPECT_TRUE(GameEntry::Sound()->GetSoundGroup("Music")->Mute());
}

TEST_F(GameDataTest, OwnedSkins) {
    EXPECT_TRUE(p.IsInit());
    EXPECT_TRUE(p.HasSkin(0));
    EXPECT_FALSE(p.HasSkin(3));
    p.UpdateSkinState(3);
    EXPECT_EQ(store().GetString("Setting.SkinState"), "0,3");
    EXPECT_FALSE(p.IsInit());
    p.UpdateSkinState(3);
    EXPECT_EQ(store().GetString("Setting.SkinState"), "0,3");
    store().SetString("Setting.SkinState", "0,,3");
    p.UpdateSkinState(5);
    EXPECT_EQ(store().GetString("Setting.SkinState"), "0,3,5");
    // A damaged list does not throw: bad entries are skipped with a warning, skin 0 stays.
    store().SetString("Setting.SkinState", "x,4");
    EXPECT_TRUE(p.HasSkin(4));
    EXPECT_TRUE(p.HasSkin(0));
    p.UpdateSkinState(2);
    EXPECT_EQ(store().GetString("Setting.SkinState"), "0,4,2");
    EXPECT_TRUE(log.ContainsWarning("Invalid skin ID found in settings: x"));
}

TEST_F(GameDataTest, ADamagedSkinListWarnsOncePerStoredValue) {
    auto warnings = [&](const std::string& part) {
        std::size_t n = 0;
        for (auto& l : log.lines)
            n += l.first == Engine::LogType::Warning &&
                 l.second == "Invalid skin ID found in settings: " + part;
        return n;
    };
    store().SetString("Setting.SkinState", "0,y7,2");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(p.HasSkin(2)); // asked every frame by the shop: one warning, not one per call
    EXPECT_EQ(warnings("y7"), 1u);
    store().SetString("Setting.SkinState", "0,y7,3");
    EXPECT_TRUE(p.HasSkin(3));
    EXPECT_EQ(warnings("y7"), 2u); // another stored value warns again
}

TEST_F(GameDataTest, NativeAdRewardRaisesSavedGemsAndClearKeepsSkins) {
    p.SetGem(100);
    SDK::Runtime::SDKManager::OnQuarnRewarded().SetValue(30);
    EXPECT_EQ(p.Gem(), 130);

    auto& t = GameData::transientData();
    t.NeedEnterMenu = true;
    t.GemCount = 4;
    t.EnemySet = {1, 2};
    t.LevelData = std::make_shared<GridMapData>();
    t.PlaySkinDic[0] = nullptr;
    t.Clear();
    EXPECT_TRUE(t.NeedEnterMenu);
    EXPECT_EQ(t.GemCount, 0);
    EXPECT_TRUE(t.EnemySet.empty());
    EXPECT_FALSE(t.LevelData);
    EXPECT_EQ(t.PlaySkinDic.size(), 1u);
}

// A win saved when the level is won and paid out on the success form; a session that ends in
// between gets what is left at the next start, and a record of another level is only dropped.
TEST_F(GameDataTest, AnUnfinishedWinIsPaidAtTheNextStart) {
    p.SetLevel(3);
    p.SetGem(100);
    p.SetKey(1);
    p.AddToWin(4, 1); // no win recorded: nothing
    EXPECT_FALSE(p.HasWin());
    p.RecordWin(3, 6, 0);
    p.AddToWin(4, 1); // picked up after the last kill
    EXPECT_EQ(store().GetInt("Setting.WonGems", -1), 10);
    EXPECT_EQ(store().GetInt("Setting.WonKeys", -1), 1);
    p.PayWinKeys();
    p.SetKey(2);
    p.PayWinGems(4);
    p.SetGem(104);
    EXPECT_TRUE(p.RecoverWin());
    EXPECT_EQ(p.Level(), 4);
    EXPECT_EQ(p.Gem(), 110);
    EXPECT_EQ(p.Key(), 2);
    EXPECT_FALSE(p.HasWin());
    EXPECT_FALSE(p.RecoverWin());
    EXPECT_EQ(p.Level(), 4);

    // After a watched ad the count-up pays more than was recorded; the record never goes below 0.
    p.RecordWin(4, 10, 2);
    p.SetWinGems(30);
    p.PayWinGems(40);
    EXPECT_EQ(store().GetInt("Setting.WonGems", -1), 0);
    EXPECT_TRUE(p.RecoverWin());
    EXPECT_EQ(p.Gem(), 110);
    EXPECT_EQ(p.Key(), 3); // capped
    EXPECT_EQ(p.Level(), 5);

    // The level was raised already (killed after the success event): nothing is paid twice.
    p.RecordWin(4, 10, 0);
    EXPECT_FALSE(p.RecoverWin());
    EXPECT_EQ(p.Level(), 5);
    EXPECT_EQ(p.Gem(), 110);
    EXPECT_FALSE(p.HasWin());
}

// The treasure form takes the stored keys when it opens and pays its chests when the player
// collects; a session that ends in between gets back the keys not used and the gems of the chests
// opened, and one that ends after the collect gets nothing more.
TEST_F(GameDataTest, AnUncollectedTreasureGivesBackItsKeysAndPrizes) {
    struct Case {
        const char* what;
        std::vector<int> chests; // gem prizes of the chests opened (0: a skin)
        int adKeys;
        bool collected;
        int gems, keys; // saved after the next start
    };
    const Case cases[] = {
        {"no chest opened", {}, 0, false, 100, 3},
        {"two chests opened", {0, 50}, 0, false, 150, 1},
        {"out of keys", {0, 50, 25}, 0, false, 175, 0},
        {"keys from an ad", {0, 50, 25}, 3, false, 175, 3},
        {"an ad chest opened", {0, 50, 25, 100}, 3, false, 275, 2},
        {"collected", {0, 50, 25}, 0, true, 175, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p.SetLevel(7);
        p.SetGem(100);
        p.SetKey(3);
        p.RecordWin(7, 0, 0);
        EXPECT_EQ(p.TakeTreasureKeys(), 3);
        EXPECT_EQ(p.Key(), 0);
        int owed = 0;
        for (std::size_t i = 0; i < c.chests.size(); ++i) {
            if (i == 3) p.AddTreasureKeys(c.adKeys);
            p.OpenTreasureChest(c.chests[i]);
            owed += c.chests[i];
        }
        if (c.chests.size() <= 3 && c.adKeys) p.AddTreasureKeys(c.adKeys);
        if (c.collected) p.PayTreasureGems(owed);
        EXPECT_TRUE(p.RecoverWin());
        EXPECT_EQ(p.Level(), 8);
        EXPECT_EQ(p.Gem(), c.gems);
        EXPECT_EQ(p.Key(), c.keys);
        EXPECT_FALSE(p.HasWin());
    }
    // Opened on its own, with no win recorded, the form takes the keys and records nothing.
    p.SetKey(3);
    EXPECT_EQ(p.TakeTreasureKeys(), 3);
    p.OpenTreasureChest(50);
    EXPECT_FALSE(p.HasWin());
    EXPECT_EQ(p.Key(), 0);
}
