#include "EnemyFixture.h"
#include "Framework/Base/BaseComponent.h"
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyExtensions.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyFindEffect.h"
#include "GameMain/Scripts/FsmState/EnemyState/EnemyA/EnemyAStates.h"
#include "GameMain/Scripts/FsmState/EnemyState/EnemyC/EnemyCStates.h"
#include "GameMain/Scripts/FsmState/EnemyState/EnemyF/EnemyFStates.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"

using namespace RunTime;
using Engine::Vector3;

namespace {

class EnemyFaults : public TestSupport::EnemyFixture {
protected:
    void Fire(Framework::GameEventArgs* e) { GameEntry::Event()->Fire(nullptr, e); }
    void StartGame() {
        Fire(GameStartEventArgs::Create());
        Step(2);
    }
    void Kill(EnemyBase* e) { e->FeedBack({FreeBackType::KillEnemy, Framework::UserData(player)}); }
    int Deaths() const { return _deaths; }
    void CountDeaths() {
        GameEntry::Event()->Subscribe(EnemyDeathEventArgs::EventId(),
                                      [this](void*, Framework::GameEventArgs&) { ++_deaths; });
    }
    int _deaths = 0;
};

TEST_F(EnemyFaults, AGuardWhosePartsHaveNotArrivedSeesShootsAndAnimatesNothing) {
    BuildLevel({"........", "........", "........"});
    PlacePlayer(Centre(5, 1));
    EnemyBase* e = ShowGuard(402, {1, 1}, false);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->Fov(), nullptr) << "the parts arrive a frame later";
    EXPECT_FALSE(EnemyExtensions::IsCheckPlayer(*e, e->CheckLayer, true));
    EXPECT_EQ(e->FirePoint(), nullptr);
    EXPECT_FLOAT_EQ(e->CheckRange(), 0);
    // Parts that leave again: the guard still fights without them and does not fall over.
    Step(3);
    ASSERT_NE(e->Weapon(), nullptr);
    for (auto* child : GameEntry::Entity()->GetChildEntities(e->Id()))
        GameEntry::Entity()->HideEntity(child);
    EXPECT_EQ(e->Weapon(), nullptr);
    EXPECT_EQ(e->Animation(), nullptr);
    StartGame();
    Enter<C_Attack>(e);
    Step(60);
    EXPECT_TRUE(Bullets().empty());
    EXPECT_EQ(State(e), "C_Attack") << "it still sees the player in its lines";
}

TEST_F(EnemyFaults, ThePopUpMarksGoAwayAgain) {
    BuildLevel({"....", "...."});
    EnemyBase* e = ShowGuard(400, {1, 1});
    auto* marks = e->FindEffect();
    ASSERT_NE(marks, nullptr);
    marks->SetEffect(true, e->transform());
    marks->SetEffect(false, e->transform());
    EXPECT_EQ(marks->ActiveCount(), 2u);
    StepSeconds(1.2);
    EXPECT_EQ(marks->ActiveCount(), 0u);
}

TEST_F(EnemyFaults, AKilledGuardDiesAndReportsItEvenWhenThePlayerDiedMeanwhile) {
    BuildLevel({"........", "........"});
    PlacePlayer(Centre(5, 1));
    EnemyBase* first = ShowGuard(400, {1, 1});
    EnemyBase* last = ShowGuard(400, {3, 0});
    CountDeaths();
    GameData::transientData().EnemySet = {first->Id(), last->Id()};
    Kill(first);
    EXPECT_FLOAT_EQ(GameEntry::Base()->GameSpeed(), 1.0f) << "not the last one";
    EXPECT_FALSE(first->Collider()->enabled());
    // The player dies in the 0.05 s before the guard does.
    Fire(PlayerDeathEventArgs::Create());
    Step();
    EXPECT_EQ(first->Player(), nullptr);
    StepSeconds(0.1);
    EXPECT_FALSE(first->Available());
    EXPECT_EQ(Deaths(), 1);
    // The last guard of the level: the slow motion.
    GameData::transientData().EnemySet = {last->Id()};
    last->SetPlayer(player);
    Kill(last);
    EXPECT_FLOAT_EQ(GameEntry::Base()->GameSpeed(), 0.4f);
    StepSeconds(0.1);
    EXPECT_FALSE(last->Available());
    EXPECT_EQ(Deaths(), 2);
    GameEntry::Base()->SetGameSpeed(1);
}

TEST_F(EnemyFaults, ADeadGuardDropsAGemForEveryFourOfItsCount) {
    BuildLevel({"........", "........"});
    PlacePlayer(Centre(7, 1));
    struct Case {
        int tile, gems; // DropGemCount 8 (A), 12 (C), 4 (the tutorial guard)
    } cases[] = {{400, 2}, {402, 3}, {408, 1}};
    auto* props = GameEntry::Entity()->GetEntityGroup("Props");
    for (const auto& c : cases) {
        EnemyBase* e = ShowGuard(c.tile, {1, 1});
        std::size_t before = props->EntityCount();
        Kill(e);
        StepSeconds(0.1);
        EXPECT_FALSE(e->Available()) << c.tile;
        EXPECT_EQ(props->EntityCount() - before, static_cast<std::size_t>(c.gems)) << c.tile;
        guards.clear();
    }
}

TEST_F(EnemyFaults, APooledGuardShownAgainStartsCalmAndIsNotKilledByAnOldTimer) {
    BuildLevel({"........", "........"});
    PlacePlayer(Centre(5, 1));
    EnemyBase* e = ShowGuard(400, {1, 1});
    CountDeaths();
    e->EnterAlertState();
    e->collisionStatus = true;
    Kill(e);                            // the death timer starts...
    GameEntry::Entity()->HideEntity(e); // ...and the level ends before it fires
    guards.clear();
    EnemyBase* again = ShowGuard(400, {2, 1});
    ASSERT_EQ(again, e) << "the pool hands out the same guard";
    EXPECT_FALSE(again->alertState);
    EXPECT_FALSE(again->collisionStatus);
    EXPECT_EQ(again->collisionEnemy.Get(), nullptr);
    EXPECT_TRUE(again->Collider()->enabled());
    StepSeconds(0.2);
    EXPECT_TRUE(again->Available()) << "the old showing's timer does nothing";
    EXPECT_EQ(Deaths(), 0);
}

TEST_F(EnemyFaults, AChaseOnThePlayersOwnCellOrWithoutAPathWaitsAFrameInsteadOfRecursing) {
    BuildLevel({"#######", "#.....#", "#..#..#",
                "#.#P#.#", // P: shut in on three sides and below; no path to it
                "#..#..#", "#######"});
    GameGridPos pocket = marks['P'][0];
    auto& grid = GameData::transientData().GridMap;
    // Close its last side too.
    grid.At(pocket.x, pocket.y + 1).SetCanWalk(false);
    PlacePlayer(Centre(pocket.x, pocket.y));
    EnemyBase* e = ShowGuard(402, {1, 1});
    StartGame();
    Enter<C_FollowUp>(e);
    Step(60);
    EXPECT_EQ(State(e), "C_FollowUp") << "standing, still chasing";
    // On the player's own cell, but behind the guard, out of its cone.
    MovePlayer(e->transform()->position() - e->transform()->right() * 1.0f);
    Step(60);
    EXPECT_EQ(State(e), "C_FollowUp");
    // The player's death in the very update the chase begins: back to patrol.
    e->SetPlayer(nullptr);
    Enter<C_Patrol>(e);
    Enter<C_FollowUp>(e);
    Step(2);
    EXPECT_EQ(State(e), "C_Patrol");
}

TEST_F(EnemyFaults, TheWayBackAfterABumpGivesUpWhenItCannotBePlanned) {
    BuildLevel({"..........", "..........", "..........", ".........."});
    PlacePlayer(Centre(9, 3));
    EnemyBase* e = ShowGuard(400, {0, 1});
    StartGame();
    Step(20); // walking along its row
    auto* patrol = e->Fsm()->GetState<A_Patrol>();
    ASSERT_TRUE(e->Fsm()->IsInState<A_Patrol>());
    // The cell the walk began on is shut: no way back can be planned.
    GameData::transientData().GridMap.At(0, 1).SetCanWalk(false);
    e->collisionStatus = true;
    Step(4);
    EXPECT_FALSE(e->collisionStatus);
    EXPECT_FALSE(patrol->InObstacle());
    EXPECT_TRUE(e->Fsm()->IsInState<A_Patrol>());
}

TEST_F(EnemyFaults, ThePatrolDrawEndsInARoomTooSmallForItsRule) {
    // A two-by-two room: no cell is 5 cells away (kind C's rule), none is nearer than 4.66 to a
    // guard standing far from its area (kind F's).
    BuildLevel({"############", "#..#########", "#..#######.#", "############"});
    PlacePlayer(Centre(10, 1));
    EnemyBase* c = ShowGuard(402, {1, 1});
    EnemyBase* f = ShowGuard(405, {2, 2});
    StartGame();
    auto* cp = c->Fsm()->GetState<C_Patrol>();
    auto* fp = f->Fsm()->GetState<F_Patrol>();
    ASSERT_EQ(cp->Candidates().size(), 4u);
    // Falls back to the farthest cell.
    GameGridPos from{1, 1};
    GameGridPos next = cp->ChooseNextCell(from);
    EXPECT_FLOAT_EQ(GameGridPos::Distance(next, from), std::sqrt(2.0f));
    // From far away, F takes the cell nearest its area's centre, its spawn cell.
    EXPECT_EQ(fp->ChooseNextCell({40, 40}), GameGridPos(2, 2));
    // Both keep walking without hanging.
    Step(120);
    EXPECT_EQ(State(c), "C_Patrol");
    EXPECT_EQ(State(f), "F_Patrol");
}

TEST_F(EnemyFaults, AGuardWhoseOnlyCellIsItsOwnStandsWithoutSpinning) {
    BuildLevel({"###", "#.#", "###"});
    PlacePlayer(Centre(0, 0));
    EnemyBase* a = ShowGuard(400, {1, 1});
    StartGame();
    ASSERT_EQ(a->Fsm()->GetState<A_Patrol>()->Candidates().size(), 1u);
    Vector3 at = a->transform()->position();
    Step(60);
    EXPECT_EQ(State(a), "A_Patrol");
    EXPECT_LT(Vector3::Distance(a->transform()->position(), at), 0.01f);
}

} // namespace
