#include "EnemyFixture.h"
#include "Framework/Base/BaseComponent.h"
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyFindEffect.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/IFov.h"
#include "GameMain/Scripts/FsmState/EnemyState/EnemyC/EnemyCStates.h"
#include "GameMain/Scripts/FsmState/EnemyState/EnemyD/EnemyDStates.h"
#include "GameMain/Scripts/FsmState/EnemyState/EnemyE/EnemyEStates.h"
#include "GameMain/Scripts/FsmState/EnemyState/EnemyG/EnemyGStates.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"

using namespace RunTime;
using Engine::Vector3;

namespace {

// An open room, and a walled pocket at its east end (13, 6) that can be neither seen into nor
// reached: where the player goes to break a chase.
const std::vector<std::string> kRoom = {"################", // y 9
                                        "#..............#", //
                                        "#.........#.####", // y 7: the pocket (13, 7) is shut in
                                        "#.........#.#..#", //
                                        "#...........####", // y 5
                                        "#..............#", //
                                        "#..............#", //
                                        "#..............#", //
                                        "#..............#", //
                                        "################"};
const GameGridPos kPocket{13, 6};

class EnemyStates : public TestSupport::EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        BuildLevel(kRoom);
        // The pocket cell: walkable, boxed in.
        PlacePlayer(Centre(kPocket.x, kPocket.y));
    }
    void Fire(Framework::GameEventArgs* e) { GameEntry::Event()->Fire(nullptr, e); }
    void StartGame() {
        Fire(GameStartEventArgs::Create());
        Step(2);
    }
    // Keeps the player 6 units in front of the guard until it attacks: a scripted sighting.
    bool ShowPlayerTo(EnemyBase* e, const std::string& attack, int frames = 120) {
        return StepUntil(
            [&] {
                Vector3 f = e->transform()->right();
                MovePlayer(e->transform()->position() + f * 6.0f);
                return State(e) == attack;
            },
            frames);
    }
    void Hide() { MovePlayer(Centre(kPocket.x, kPocket.y)); }
};

TEST_F(EnemyStates, EveryKindGoesFromIdleToPatrolToAttackAndOnAsItsTableSays) {
    struct Case {
        int tile;
        const char* kind;    // the states' prefix; H runs the E states
        const char* lost;    // 0.6 s after the attack lost the player
        const char* timeout; // when the chase time is up
        bool searches;
    } cases[] = {
        {400, "A", "Patrol", "", false},
        {401, "B", "Patrol", "", false},
        {402, "C", "FollowUp", "Patrol", false},
        {403, "D", "FollowUp", "Patrol", false},
        {404, "E", "FollowUp", "SearchPlayer", true},
        {405, "F", "FollowUp", "SearchPlayer", true},
        {406, "G", "FollowUp", "SearchPlayer", true},
        {407, "E", "FollowUp", "SearchPlayer", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tile));
        std::string k = c.kind;
        EnemyBase* e = ShowGuard(c.tile, {4, 2});
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(State(e), k + "_Idle");
        StartGame();
        EXPECT_EQ(State(e), k + "_Patrol");
        ASSERT_TRUE(ShowPlayerTo(e, k + "_Attack"));
        EXPECT_TRUE(e->alertState);
        Hide();
        Step();
        EXPECT_EQ(State(e), k + "_Attack") << "it lingers 0.6 s";
        StepSeconds(0.65);
        EXPECT_EQ(State(e), k + "_" + c.lost);
        if (std::string(c.lost) == "FollowUp") {
            // The pocket cannot be reached: the guard stands and waits its chase time out.
            StepSeconds(e->Data()->FollowUpTime() + 0.1);
            EXPECT_EQ(State(e), k + "_" + c.timeout);
        }
        if (c.searches) {
            StepSeconds(5.1);
            EXPECT_EQ(State(e), k + "_Patrol");
        }
        GameEntry::Entity()->HideEntity(e);
        guards.clear();
        Step();
    }
}

TEST_F(EnemyStates, AnAttackWithoutAPlayerPatrolsAndOneThatSeesItNeverLeaves) {
    EnemyBase* e = ShowGuard(402, {4, 2});
    StartGame();
    ASSERT_TRUE(ShowPlayerTo(e, "C_Attack"));
    // In sight all along (the player follows its aim): it stays, fires, and keeps its alert on.
    StepUntil(
        [&] {
            MovePlayer(e->transform()->position() + e->transform()->right() * 6.0f);
            return false;
        },
        180);
    EXPECT_EQ(State(e), "C_Attack");
    EXPECT_FALSE(player->damage.empty()) << "it shot";
    e->SetPlayer(nullptr);
    Step();
    EXPECT_EQ(State(e), "C_Patrol");
}

TEST_F(EnemyStates, AReadyAttackCallsItsNeighbours) {
    // D broadcasts assisted shooting; G concentrated fire. C follows up a shot it cannot see, E
    // only answers one it can.
    EnemyBase* d = ShowGuard(403, {4, 2});
    EnemyBase* c = ShowGuard(402, {8, 2});
    EnemyBase* e = ShowGuard(404, {11, 7}); // between two walls, which hide the room's south from it
    StartGame();
    // The player stands in the open south of the room, where C sees it and E does not.
    ASSERT_TRUE(ShowPlayerTo(d, "D_Attack"));
    MovePlayer(Centre(6, 1));
    ASSERT_TRUE(StepUntil([&] { return State(c) != "C_Patrol"; }, 60));
    EXPECT_EQ(State(c), "C_Attack");
    EXPECT_EQ(State(e), "E_Patrol") << "E cannot see the player: it stays";

    // Now the G: when it is ready, every patrol whose distance to it is under 6 cells (24 units)
    // answers, by attack when the player is in line, else by chase.
    GameEntry::Entity()->HideEntity(d);
    GameEntry::Entity()->HideEntity(c);
    guards = {e};
    Step();
    EnemyBase* g = ShowGuard(406, {8, 5}); // 3.6 cells from E
    StartGame();
    Hide();
    ASSERT_TRUE(ShowPlayerTo(g, "G_Attack"));
    MovePlayer(Centre(kPocket.x, kPocket.y));
    ASSERT_TRUE(StepUntil([&] { return State(e) != "E_Patrol"; }, 60));
    EXPECT_EQ(State(e), "E_FollowUp");
}

TEST_F(EnemyStates, HearingEndsExactlyWhereEachCallSaysItDoes) {
    EnemyBase* e = ShowGuard(404, {4, 2}); // E: hearing 24 units
    StartGame();
    // Frozen in place (game speed 0), so the distances stay exact while the events arrive.
    GameEntry::Base()->SetGameSpeed(0);
    const Vector3 at = e->transform()->position();
    const float hearing = e->Data()->HearingRange();
    MovePlayer(at + Vector3(0, 8, 0)); // in clear line
    // Assisted shooting exactly at the hearing range: not heard.
    Fire(AssistedShootingEventArgs::Create(at + Vector3(hearing, 0, 0)));
    Step(2);
    EXPECT_EQ(State(e), "E_Patrol");
    // Concentrated fire whose distance equals the guard's: not heard; a hair more: heard.
    auto* call = ConcentrateFireEventArgs::Create(at + Vector3(8, 0, 0), 2);
    Fire(call);
    Step(2);
    EXPECT_EQ(State(e), "E_Patrol");
    auto* louder = ConcentrateFireEventArgs::Create(at + Vector3(7.9f, 0, 0), 2);
    Fire(louder);
    Step(2);
    EXPECT_EQ(State(e), "E_Attack");
    EXPECT_TRUE(e->Fsm()->GetState<E_Attack>()->Ready()) << "called to fire, it is ready at once";

    // A kill exactly at the hearing range is heard: the guard puts up its attention mark.
    e->Fsm()->ChangeState<E_Patrol>();
    Step();
    ASSERT_NE(e->FindEffect(), nullptr);
    std::size_t marks = e->FindEffect()->ActiveCount();
    Fire(EnemyDeathEventArgs::Create(-999, e->transform()->position() + Vector3(0, hearing + 0.01f, 0)));
    Step(2);
    EXPECT_EQ(e->FindEffect()->ActiveCount(), marks) << "beyond the range";
    Fire(EnemyDeathEventArgs::Create(-999, e->transform()->position() + Vector3(0, hearing, 0)));
    Step(2);
    EXPECT_EQ(e->FindEffect()->ActiveCount(), marks + 1);
    GameEntry::Base()->SetGameSpeed(1);
}

TEST_F(EnemyStates, AnAttackAfterAChaseShowsNoFoundMarkAndTheOneAfterThatDoes) {
    EnemyBase* e = ShowGuard(402, {4, 2});
    StartGame();
    auto* marks = e->FindEffect();
    ASSERT_NE(marks, nullptr);
    auto attackFrom = [&](auto enter) {
        std::size_t before = marks->ActiveCount();
        enter();
        Step();
        return marks->ActiveCount() > before;
    };
    EXPECT_TRUE(attackFrom([&] { Enter<C_Attack>(e); })) << "the first attack of the level";
    Enter<C_FollowUp>(e);
    EXPECT_FALSE(attackFrom([&] { Enter<C_Attack>(e); })) << "straight from the chase";
    Enter<C_Patrol>(e);
    StepSeconds(1.1); // the earlier mark has gone
    EXPECT_TRUE(attackFrom([&] { Enter<C_Attack>(e); }));
}

TEST_F(EnemyStates, ASecondWaitForTheFieldOfViewReplacesTheFirst) {
    EnemyBase* e = ShowGuard(400, {4, 2});
    int first = 0, second = 0;
    e->Fov()->TargetDetected(0.3f, [&] { ++first; });
    StepSeconds(0.15);
    e->Fov()->TargetDetected(0.3f, [&] { ++second; });
    StepSeconds(0.2);
    EXPECT_EQ(first + second, 0) << "the wait starts again";
    StepSeconds(0.2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(EnemyStates, AnAlertEndsFiveSecondsAfterItsLastRefreshAndNeverAtGameSpeedZero) {
    EnemyBase* e = ShowGuard(400, {4, 2});
    e->EnterAlertState();
    StepSeconds(4.9);
    EXPECT_TRUE(e->alertState);
    StepSeconds(0.2);
    EXPECT_FALSE(e->alertState);
    e->EnterAlertState();
    GameEntry::Base()->SetGameSpeed(0);
    StepSeconds(6);
    EXPECT_TRUE(e->alertState);
    GameEntry::Base()->SetGameSpeed(1);
}

} // namespace
