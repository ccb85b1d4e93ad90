/*
 * Checks what a screen touch resolves to for a TutorialPlayer in a small room. Both tests build
 * the room, enter the player, show a hint on a grid cell and turn that cell into a screen point
 * through the main camera. The first then taps the cell and steps until the hint's callback
 * reports the arrival. The second puts a guard one cell away and expects the guard's transform in
 * place of the hint's.
 */
#include "Engine/Render/SpriteRenderer.h"
#include "GameMain/Scripts/Entity/EntityData/EffectData.h"
#include "GameMain/Scripts/Entity/EntityLogic/Effect/SelectedEffect.h"
#include "GameMain/Scripts/Entity/EntityLogic/Player/TutorialPlayer.h"
#include "PlayerFixture.h"

using namespace RunTime;
using Engine::Vector3;

namespace {

class PlayerTutorial : public TestSupport::PlayerFixture {
protected:
    // The id is drawn up front so the entity can be looked up once the step has run; callBack may
    // be null.
    HintEffect* ShowHint(Vector3 at, std::function<void()> callBack) {
        const int id = EntityExtension::GenerateSerialId();
        GameEntry::Entity()->ShowEntity<HintEffect>(
            id, "Assets/GameMain/Entities/CircleEffects/HintEffect.prefab", "Effects", 0,
            HintEffectData::Create(at, std::move(callBack)));
        Step();
        return GameEntry::Entity()->GetEntity<HintEffect>(id);
    }
    // One enabled renderer is enough; a hint without renderers counts as hidden.
    static bool Visible(HintEffect* hint) {
        for (auto* r : hint->gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>(true))
            if (r->enabled()) return true;
        return false;
    }
};

const std::vector<std::string> kRoom = {
    "#########", //
    "#.......#", //
    "#.......#", //
    "#.......#", //
    "#.......#", //
    "#...D...#", //
    ".........", //
};

} // namespace

TEST_F(PlayerTutorial, OnlyATouchOnAHintCountsAndWalkingIntoItMovesOn) {
    BuildLevel(kRoom);
    auto* p = ShowPlayer<TutorialPlayer>();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(EnterPlayer(p), nullptr);
    int reached = 0;
    HintEffect* hint = ShowHint(UniversalExtension::GridPosToVector3({6, 4}), [&] { ++reached; });
    ASSERT_NE(hint, nullptr);
    auto* cam = Engine::Camera::main();

    // Away from the hint: nothing.
    EXPECT_EQ(p->RayCheckTouch(cam->WorldToScreenPoint(UniversalExtension::GridPosToVector3({1, 1}))),
              nullptr);
    EXPECT_TRUE(Visible(hint));
    // On the hint: the hint itself, its sprites hidden, the entity still there.
    Engine::Transform* target =
        p->RayCheckTouch(cam->WorldToScreenPoint(UniversalExtension::GridPosToVector3({6, 4})));
    EXPECT_EQ(target, hint->transform());
    EXPECT_FALSE(Visible(hint));
    EXPECT_TRUE(hint->Available());

    // The tap walks the player into the hint, which moves the tutorial on.
    TouchCell({6, 4});
    // Stops at the first callback, or fails after 600 steps.
    ASSERT_TRUE(StepUntil([&] { return reached > 0; }, 600));
    EXPECT_EQ(reached, 1);
    Step();
    EXPECT_FALSE(hint->Available());
}

TEST_F(PlayerTutorial, AGuardBesideAHintIsWhatTheTouchPointsAt) {
    BuildLevel(kRoom);
    auto* p = ShowPlayer<TutorialPlayer>();
    ASSERT_NE(EnterPlayer(p), nullptr);
    HintEffect* hint = ShowHint(UniversalExtension::GridPosToVector3({6, 4}), nullptr);
    TestSupport::GuardStandIn* guard = ShowGuard({6, 5});
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(guard, nullptr);
    auto* cam = Engine::Camera::main();
    // The touched cell is the hint's own, (6, 4), yet the guard on (6, 5) wins.
    EXPECT_EQ(p->RayCheckTouch(cam->WorldToScreenPoint(UniversalExtension::GridPosToVector3({6, 4}))),
              guard->transform());
}
