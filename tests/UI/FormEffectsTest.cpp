/*
 * Checks the short-lived effects over the game: floating messages, kill streak pictures,
 * end-of-level banners and flying gem icons. Each test triggers an effect through its component or
 * an event, steps past its known duration, and then looks at the scene for what is shown, hidden
 * or reused. The checks sit just before and just after a deadline, so a change to an animation's
 * length needs the step times here changed too.
 */
#include "Engine/Core/Time.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Entity/EntityComponent.h"
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/Component/GemComponent.h"
#include "GameMain/Scripts/Component/TextEffectComponent.h"
#include "GameMain/Scripts/Entity/EntityLogic/Effect/PhizEffect.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/UI/DefeatText.h"
#include "GameMain/Scripts/UIGem/GemItem.h"
#include "UI/FormFixture.h"
#include <algorithm>

using namespace RunTime;

namespace {

class ScreenEffects : public TestSupport::FormHarness {
protected:
    void SetUp() override {
        FormHarness::SetUp();
        Step(); // the layers start
    }
    TextEffectComponent& texts() { return *GameEntry::TextEffectComponent(); }
    // Hidden messages stay as children of the node, so the active flag and not the child count
    // tells what is on show.
    std::vector<Engine::GameObject*> ActiveMessages() {
        std::vector<Engine::GameObject*> out;
        for (auto* t : app->scene().Find("Messages")->transform()->children())
            if (t->gameObject()->activeSelf()) out.push_back(t->gameObject());
        return out;
    }
};

TEST_F(ScreenEffects, MessagesAreReusedOnceHidden) {
    ASSERT_NE(GameEntry::TextEffectComponent(), nullptr);
    texts().ShowText("+10");
    texts().ShowText("+20");
    auto first = ActiveMessages();
    EXPECT_EQ(first.size(), 2u);
    StepSeconds(2.5); // pop in, rise, fade
    EXPECT_TRUE(ActiveMessages().empty());
    texts().ShowText("+30");
    texts().ShowText("+40");
    auto second = ActiveMessages();
    ASSERT_EQ(second.size(), 2u);
    // Four texts were shown but only two nodes exist, which proves that the hidden ones were taken
    // again.
    EXPECT_EQ(app->scene().Find("Messages")->transform()->childCount(), 2);
}

TEST_F(ScreenEffects, KillsWithinASecondShowTheStreakPicturesAtTheDeaths) {
    LoadTable<DREffect>("Effect");
    GameEntry::Entity()->AddEntityGroup("Effects");
    // Fires the death as an event, as the game would, and steps two frames for it to be handled
    // and the picture to appear.
    auto kill = [&](Engine::Vector3 at) {
        GameEntry::Event()->Fire(nullptr, EnemyDeathEventArgs::Create(1, at));
        Step(2);
    };
    // The first kill shows no picture. The next two each come about half a second after the one
    // before, so they show pictures 0 and 1 at x = 5 and x = 9. The gap of 1.5 s then breaks the
    // streak.
    kill({1, 1, 0});
    StepSeconds(0.5);
    kill({5, 1, 0});
    StepSeconds(0.5);
    kill({9, 1, 0});
    StepSeconds(1.5);
    kill({13, 1, 0});
    std::vector<std::pair<float, const Engine::Sprite*>> shown;
    for (auto* e : app->scene().FindObjectsOfType<ImageEffect>(true))
        shown.push_back(
            {e->transform()->position().x,
             e->gameObject()->GetComponentInChildren<Engine::SpriteRenderer>(true)->sprite().get()});
    // The search order is not relied on; the differing x positions put the pictures back in the
    // order of the kills.
    std::sort(shown.begin(), shown.end());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, 5.0f);
    EXPECT_EQ(shown[0].second, texts().KillImageList()[0].get());
    EXPECT_EQ(shown[1].first, 9.0f);
    EXPECT_EQ(shown[1].second, texts().KillImageList()[1].get());
    EXPECT_EQ(texts().KillEnemyCount(), 1); // the late kill starts a new streak
}

TEST_F(ScreenEffects, BannersFlashThenCallBack) {
    int done = 0;
    // With game time stopped, the banner can only advance on unscaled time.
    Engine::Time::SetTimeScale(0);
    texts().ClearAllEnemy([&] { ++done; });
    // 0.3 s in and 20 flashes of 0.2 s, each a frame late at most.
    StepSeconds(4.2);
    EXPECT_EQ(done, 0);
    // The nominal length is 0.3 + 20 * 0.2 = 4.3 s. Twenty flashes a frame late add about 0.33 s,
    // so 4.8 s in all is enough.
    StepSeconds(0.6);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(app->scene().Find("ClearEnemyText"), nullptr);
    // No flashes: it fades in and ends.
    auto* defeat = app->scene().FindObjectOfType<DefeatText>(true);
    defeat->flashCount = 0;
    texts().Defeat([&] { ++done; });
    StepSeconds(0.4);
    EXPECT_EQ(done, 2);
    Engine::Time::SetTimeScale(1);
}

TEST_F(ScreenEffects, GemIconStartsNearItsStartAndLandsOnTheTargetBeforeItsCallback) {
    auto* gems = GameEntry::GemComponent();
    ASSERT_NE(gems, nullptr);
    ASSERT_TRUE(gems->HasPool());
    // -1 marks a callback that has not run, since the path from 100 to 110 never comes near it.
    Engine::Vector3 landed(-1, -1, -1);
    GemItem* item = nullptr;
    // The callback captures item by reference while it is still null. This works because the
    // search below sets it before any frame is stepped.
    gems->ShowGemItem({100, 100, 0}, {110, 100, 0}, [&] { landed = item->transform()->position(); });
    for (auto* g : app->scene().FindObjectsOfType<GemItem>())
        item = g;
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(item->StartPos().x, 100, 0.5);
    EXPECT_NEAR(item->StartPos().y, 100, 0.5);
    StepSeconds(1.0);
    EXPECT_EQ(landed.x, -1);
    // The icon has to land between 1.0 and 1.2 s. The callback reads the position itself, so it
    // must run after the icon is put exactly on the target.
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(landed.x, 110);
    EXPECT_FLOAT_EQ(landed.y, 100);
    EXPECT_FALSE(item->gameObject()->activeSelf()); // back in the pool
}

} // namespace
