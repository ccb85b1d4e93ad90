#pragma once
// Finite state machines. A machine has a name, an owner of type T and a fixed set of states, one
// instance per state class (FsmState<T>), which it owns. Start<S> enters the first state;
// ChangeState<S> leaves the current state and enters S; Update runs the current state's OnUpdate.
// Named data (SetData/GetData/HasData/RemoveData) lets states share values through the machine.
//
// Changes may be asked for from OnEnter, OnUpdate, event handlers, routines and timer callbacks.
// A change asked for while a change is under way (from OnLeave or OnEnter) is not nested: it is
// carried out right after the running change has entered its state, the last such request
// winning. A chain of more than kMaxChainedChanges such changes in one go is logged as an error
// and stops in the state reached. Destroying a machine (FsmComponent::DestroyFsm) runs the current
// state's OnLeave with isShutdown set, then every state's OnDestroy; changes asked for after that
// are ignored.
#include "Framework/Base/TypeName.h"
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Framework {

template <class T> class Fsm;

// What every machine has, whatever its owner type.
class IFsm {
public:
    IFsm(std::string name, std::type_index ownerType) : _name(std::move(name)), _ownerType(ownerType) {}
    virtual ~IFsm() = default;
    IFsm(const IFsm&) = delete;
    IFsm& operator=(const IFsm&) = delete;

    const std::string& Name() const { return _name; }
    std::type_index OwnerType() const { return _ownerType; }
    bool IsRunning() const { return _running && !_destroyed; }
    bool IsDestroyed() const { return _destroyed; }
    // Scaled seconds spent in the current state.
    float CurrentStateTime() const { return _currentStateTime; }
    virtual std::string CurrentStateName() const = 0;
    virtual std::size_t StateCount() const = 0;

    bool HasData(const std::string& name) const { return _data.count(name) != 0; }
    // The value stored under name, or null when there is none or it is of another type.
    template <class V> V* GetData(const std::string& name) {
        auto it = _data.find(name);
        return it == _data.end() ? nullptr : std::any_cast<V>(&it->second);
    }
    template <class V> void SetData(const std::string& name, V value) { _data[name] = std::move(value); }
    bool RemoveData(const std::string& name) { return _data.erase(name) != 0; }

    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    // Leaves the current state (isShutdown) and destroys every state. Called by FsmComponent.
    virtual void Shutdown() = 0;

    static constexpr int kMaxChainedChanges = 64;

protected:
    void ReportError(const std::string& message) const;
    // Calls fn, logging (not passing on) what it throws; for callbacks run during shutdown.
    static void Guarded(const std::string& where, const std::function<void()>& fn);

    std::string _name;
    std::type_index _ownerType;
    bool _running = false;
    bool _destroyed = false;
    float _currentStateTime = 0;
    std::map<std::string, std::any> _data;
};

template <class T> class FsmState {
public:
    virtual ~FsmState() = default;

protected:
    virtual void OnInit(Fsm<T>& fsm) {}
    virtual void OnEnter(Fsm<T>& fsm) {}
    virtual void OnUpdate(Fsm<T>& fsm, float elapseSeconds, float realElapseSeconds) {}
    virtual void OnLeave(Fsm<T>& fsm, bool isShutdown) {}
    virtual void OnDestroy(Fsm<T>& fsm) {}

    template <class S> void ChangeState(Fsm<T>& fsm) { fsm.template ChangeState<S>(); }
    void ChangeState(Fsm<T>& fsm, std::type_index state) { fsm.ChangeState(state); }

    friend class Fsm<T>;
};

template <class T> class Fsm final : public IFsm {
public:
    using StateList = std::vector<std::unique_ptr<FsmState<T>>>;

    // Made by FsmComponent::CreateFsm, which also runs every state's OnInit.
    Fsm(std::string name, T* owner, StateList states) : IFsm(std::move(name), typeid(T)), _owner(owner) {
        for (auto& s : states) {
            if (!s) continue;
            std::type_index type(typeid(*s));
            if (_index.count(type)) {
                ReportError("duplicate state " + TypeName(typeid(*s)) + " dropped");
                continue;
            }
            _index.emplace(type, s.get());
            _states.push_back(std::move(s));
        }
    }

    T* Owner() const { return _owner; }
    std::size_t StateCount() const override { return _states.size(); }
    FsmState<T>* CurrentState() const { return _current; }
    std::string CurrentStateName() const override {
        return _current ? TypeName(typeid(*_current)) : std::string();
    }
    template <class S> bool IsInState() const {
        return _current && std::type_index(typeid(*_current)) == std::type_index(typeid(S));
    }
    template <class S> bool HasState() const { return _index.count(typeid(S)) != 0; }
    bool HasState(std::type_index type) const { return _index.count(type) != 0; }
    template <class S> S* GetState() const {
        auto it = _index.find(typeid(S));
        return it == _index.end() ? nullptr : static_cast<S*>(it->second);
    }

    template <class S> void Start() { Start(typeid(S)); }
    void Start(std::type_index type) {
        if (_destroyed) return ReportError("Start after the machine was destroyed");
        if (_running) return ReportError("Start on a machine that is already running");
        FsmState<T>* s = Find(type);
        if (!s) return ReportError("has no state " + TypeName(type.name()));
        _running = true;
        Enter(s);
    }

    template <class S> void ChangeState() { ChangeState(typeid(S)); }
    void ChangeState(std::type_index type) {
        if (_destroyed) return;
        if (!_running) return ReportError("ChangeState before Start");
        FsmState<T>* s = Find(type);
        if (!s) return ReportError("has no state " + TypeName(type.name()));
        if (_changing) {
            _pending = s;
            return;
        }
        Transition(s);
    }

    void Init() {
        for (auto& s : _states)
            s->OnInit(*this);
    }

    void Update(float elapseSeconds, float realElapseSeconds) override {
        if (!IsRunning() || !_current || _changing) return;
        _currentStateTime += elapseSeconds;
        _current->OnUpdate(*this, elapseSeconds, realElapseSeconds);
    }

    void Shutdown() override {
        if (_destroyed) return;
        _destroyed = true;
        _pending = nullptr;
        if (_current && _running) Guarded("FSM " + _name + " leave", [&] { _current->OnLeave(*this, true); });
        for (auto& s : _states)
            Guarded("FSM " + _name + " destroy", [&] { s->OnDestroy(*this); });
        _current = nullptr;
        _running = false;
        _currentStateTime = 0;
        _data.clear();
    }

private:
    FsmState<T>* Find(std::type_index type) const {
        auto it = _index.find(type);
        return it == _index.end() ? nullptr : it->second;
    }
    struct ChangingScope {
        bool& flag;
        explicit ChangingScope(bool& f) : flag(f) { flag = true; }
        ~ChangingScope() { flag = false; }
    };
    void Enter(FsmState<T>* s) {
        {
            ChangingScope scope(_changing);
            _current = s;
            _currentStateTime = 0;
            s->OnEnter(*this);
        }
        RunPending();
    }
    void Transition(FsmState<T>* s) {
        {
            ChangingScope scope(_changing);
            _current->OnLeave(*this, false);
            if (_destroyed) return;
            _current = s;
            _currentStateTime = 0;
            s->OnEnter(*this);
        }
        RunPending();
    }
    void RunPending() {
        int chained = 0;
        while (_pending && !_destroyed) {
            if (++chained > kMaxChainedChanges) {
                _pending = nullptr;
                ReportError("more than " + std::to_string(kMaxChainedChanges) +
                            " state changes asked for from OnEnter/OnLeave in a row; stopped in " +
                            CurrentStateName());
                return;
            }
            FsmState<T>* next = _pending;
            _pending = nullptr;
            ChangingScope scope(_changing);
            _current->OnLeave(*this, false);
            if (_destroyed) return;
            _current = next;
            _currentStateTime = 0;
            next->OnEnter(*this);
        }
    }

    T* _owner;
    StateList _states;
    std::map<std::type_index, FsmState<T>*> _index;
    FsmState<T>* _current = nullptr;
    FsmState<T>* _pending = nullptr;
    bool _changing = false;
};

} // namespace Framework
