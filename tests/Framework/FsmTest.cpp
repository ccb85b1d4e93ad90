/*
 * Runs small state machines whose states write each callback to a shared Owner, then compares that
 * log with the expected order. StateA, StateB and StateC ask for changes from an event handler and
 * from OnEnter, which shows that a change waits for the running callback to end. Further tests
 * cover machine data, names, destruction during an update, procedures built on the same machinery,
 * and the pause rules of BaseComponent.
 */
#include "Framework/Base/BaseComponent.h"
#include "Framework/FrameworkFixture.h"
#include "Framework/Fsm/FsmComponent.h"
#include "Framework/Procedure/ProcedureComponent.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Framework;

namespace {

struct Owner {
    std::vector<std::string> log;
    // When set, A, B and C each ask for the next state on entry, so the changes never settle by
    // themselves.
    bool bounce = false;
};

struct GoEventArgs : GameEvent<GoEventArgs> {};

// Logs each callback with the state's name. Overrides that still want the log line call Traced::
// themselves.
template <class Self> struct Traced : FsmState<Owner> {
    std::string name;
    explicit Traced(std::string n) : name(std::move(n)) {}
    void OnInit(Fsm<Owner>& fsm) override { fsm.Owner()->log.push_back("init " + name); }
    void OnEnter(Fsm<Owner>& fsm) override { fsm.Owner()->log.push_back("enter " + name); }
    void OnLeave(Fsm<Owner>& fsm, bool shutdown) override {
        // The flag tells an ordinary change from the end of the machine, and the two are logged
        // with different words.
        fsm.Owner()->log.push_back((shutdown ? "shutdown " : "leave ") + name);
    }
    void OnDestroy(Fsm<Owner>& fsm) override { fsm.Owner()->log.push_back("destroy " + name); }
};

struct StateC;
struct StateA;
// B changes to C from its enter; C goes back to A from its enter when bouncing.
struct StateB : Traced<StateB> {
    StateB() : Traced("B") {}
    // Defined further down, once StateC is complete.
    void OnEnter(Fsm<Owner>& fsm) override;
};
struct StateC : Traced<StateC> {
    StateC() : Traced("C") {}
    void OnEnter(Fsm<Owner>& fsm) override {
        Traced::OnEnter(fsm);
        if (fsm.Owner()->bounce) ChangeState<StateA>(fsm);
    }
};
// A waits for GoEventArgs, then changes to B from the handler; it reads machine data on update.
struct StateA : Traced<StateA> {
    EventComponent* events = nullptr;
    // 0 means no subscription is held.
    int handle = 0;
    StateA() : Traced("A") {}
    void OnEnter(Fsm<Owner>& fsm) override {
        Traced::OnEnter(fsm);
        if (fsm.Owner()->bounce) {
            ChangeState<StateB>(fsm);
            // Leaves before subscribing, so a bouncing A has no handler to remove.
            return;
        }
        // The handler captures this and the machine, so it must be removed before either goes
        // away; OnLeave does that.
        handle = events->Subscribe(GoEventArgs::EventId(),
                                   [this, &fsm](void*, GameEventArgs&) { ChangeState<StateB>(fsm); });
    }
    void OnUpdate(Fsm<Owner>& fsm, float, float) override {
        // GetData returns null when the entry is absent, so tests that set no "Counter" can use
        // this state too.
        if (int* n = fsm.GetData<int>("Counter")) ++*n;
    }
    void OnLeave(Fsm<Owner>& fsm, bool shutdown) override {
        // This can run while the event that caused the change is still being delivered, so the
        // handler removes itself from inside its own call.
        if (handle) events->Unsubscribe(GoEventArgs::EventId(), handle);
        handle = 0;
        Traced::OnLeave(fsm, shutdown);
    }
};
void StateB::OnEnter(Fsm<Owner>& fsm) {
    Traced::OnEnter(fsm);
    // Only a request: the change takes place after this function returns.
    ChangeState<StateC>(fsm);
}

class FsmTest : public TestSupport::FrameworkFixture {
protected:
    Fsm<Owner>* Make(const std::string& name) {
        Fsm<Owner>::StateList states;
        auto a = std::make_unique<StateA>();
        // Must be set before the machine starts, because A subscribes through it on entry.
        a->events = Get<EventComponent>();
        states.push_back(std::move(a));
        states.push_back(std::make_unique<StateB>());
        states.push_back(std::make_unique<StateC>());
        // Gives null when the name is taken.
        return Get<FsmComponent>()->CreateFsm<Owner>(name, &owner, std::move(states));
    }
    Owner owner;
};

TEST_F(FsmTest, ChangeFromAnEventHandlerAndFromEnterRunsInOrderWithoutNesting) {
    auto* fsm = Make("Level");
    ASSERT_NE(fsm, nullptr);
    fsm->Start<StateA>();
    EXPECT_TRUE(fsm->IsInState<StateA>());
    Get<EventComponent>()->Fire(nullptr, ReferencePool::Acquire<GoEventArgs>());
    Step();
    // B asked for C from its enter: B's enter finishes, then B is left and C entered.
    EXPECT_EQ(owner.log, (std::vector<std::string>{"init A", "init B", "init C", "enter A", "leave A",
                                                   "enter B", "leave B", "enter C"}));
    EXPECT_TRUE(fsm->IsInState<StateC>());
    // Leaving A removed its handler, so no subscription is left behind.
    EXPECT_EQ(Get<EventComponent>()->Count(GoEventArgs::EventId()), 0u);
}

TEST_F(FsmTest, EndlessChangesFromEnterStopWithAnError) {
    owner.bounce = true;
    auto* fsm = Make("Bouncy");
    fsm->Start<StateA>();
    EXPECT_TRUE(log.ContainsError("state changes asked for from OnEnter/OnLeave in a row"));
    EXPECT_TRUE(fsm->IsRunning());
    // A change writes two lines, one leave and one enter, on top of three init lines and the first
    // enter. Three lines per allowed change, with some room, is therefore a bound that only an
    // unstopped chain would pass.
    EXPECT_LT(owner.log.size(), 3u * (IFsm::kMaxChainedChanges + 4));
}

TEST_F(FsmTest, DataDestroyAndNames) {
    auto* fsm = Make("Level");
    EXPECT_EQ(Make("Level"), nullptr);
    EXPECT_TRUE(log.ContainsError("already exists"));
    fsm->SetData<int>("Counter", 0);
    fsm->SetData<bool>("FastShoot", true);
    EXPECT_EQ(fsm->GetData<float>("Counter"), nullptr); // another type reads as absent
    fsm->Start<StateA>();
    Step(3);
    // Start does not update, so the three steps alone raise the counter from 0 to 3.
    EXPECT_EQ(*fsm->GetData<int>("Counter"), 3);
    EXPECT_TRUE(fsm->RemoveData("FastShoot"));
    EXPECT_FALSE(fsm->HasData("FastShoot"));
    // Drops the earlier lines so that only the destruction is compared.
    owner.log.clear();
    EXPECT_TRUE(Get<FsmComponent>()->DestroyFsm<Owner>("Level"));
    // Only the current state is left, with the shutdown flag set; then all states are destroyed in
    // the order they were added.
    EXPECT_EQ(owner.log, (std::vector<std::string>{"shutdown A", "destroy A", "destroy B", "destroy C"}));
    EXPECT_TRUE(fsm->IsDestroyed());
    fsm->ChangeState<StateB>();        // ignored: the machine is gone
    EXPECT_NE(Make("Level"), nullptr); // the name is free again
    // One more update with the old machine destroyed and a new one under the same name.
    Step();
}

// A state that destroys its own machine from its update must not pull the floor from under it.
struct SelfDestroying : FsmState<Owner> {
    FsmComponent* fsms = nullptr;
    void OnUpdate(Fsm<Owner>& fsm, float, float) override {
        fsms->DestroyFsm(&fsm);
        // The machine must still be readable here, after its own destruction was asked for from
        // inside its update.
        fsm.Owner()->log.push_back("after destroy " + std::to_string(fsm.IsDestroyed()));
    }
};

TEST_F(FsmTest, AStateMayDestroyItsMachineWhileRunning) {
    Fsm<Owner>::StateList states;
    auto s = std::make_unique<SelfDestroying>();
    s->fsms = Get<FsmComponent>();
    states.push_back(std::move(s));
    auto* fsm = Get<FsmComponent>()->CreateFsm<Owner>("Self", &owner, std::move(states));
    fsm->Start<SelfDestroying>();
    Step(2);
    // Two steps but one line: a destroyed machine gets no further update.
    EXPECT_EQ(owner.log, std::vector<std::string>{"after destroy 1"});
    EXPECT_EQ(Get<FsmComponent>()->Count(), 0u);
}

struct Launch;
struct Loop : ProcedureBase {
    int updates = 0;
    void OnUpdate(ProcedureOwner&, float, float) override { ++updates; }
};
struct Launch : ProcedureBase {
    bool entered = false;
    void OnEnter(ProcedureOwner&) override { entered = true; }
    void OnUpdate(ProcedureOwner& owner, float, float) override { ChangeState<Loop>(owner); }
};

TEST_F(FsmTest, ProceduresChangeAtTheirUpdate) {
    std::vector<std::unique_ptr<ProcedureBase>> list;
    list.push_back(std::make_unique<Launch>());
    list.push_back(std::make_unique<Loop>());
    auto* procedures = Get<ProcedureComponent>();
    procedures->Initialize(std::move(list));
    procedures->StartProcedure<Launch>();
    EXPECT_TRUE(procedures->GetProcedure<Launch>()->entered);
    Step();
    EXPECT_EQ(procedures->CurrentProcedure(), procedures->GetProcedure<Loop>());
    Step(2);
    // Three steps ran in all. The first was Launch's update, which asked for the change, and Loop
    // counts only the two after it.
    EXPECT_EQ(procedures->GetProcedure<Loop>()->updates, 2);
}

TEST_F(FsmTest, PauseRemembersTheSpeedAndAnExplicitSpeedEndsThePause) {
    auto* base = Get<BaseComponent>();
    base->SetGameSpeed(0.4f);
    base->PauseGame();
    base->PauseGame(); // a second pause must not remember 0
    EXPECT_EQ(base->GameSpeed(), 0.0f);
    base->ResumeGame();
    EXPECT_FLOAT_EQ(base->GameSpeed(), 0.4f);
    base->PauseGame();
    // An explicit speed discards the remembered 0.4, so ResumeGame below has nothing to restore
    // and the speed stays 1.
    base->SetGameSpeed(1.0f);
    base->ResumeGame();
    EXPECT_FLOAT_EQ(base->GameSpeed(), 1.0f);
}

} // namespace
