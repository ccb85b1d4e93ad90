#pragma once
// Keeps the game's state machines (enemies, game modes) and updates each once a frame. A machine
// is named per owner type; creating a second machine of the same owner type and name while the
// first lives is an error. DestroyFsm shuts a machine down at once (leave with isShutdown, then
// destroy); its memory is kept until the next update so that a state may destroy its own machine
// from inside a callback.
#include "Framework/Base/FrameworkComponent.h"
#include "Framework/Fsm/Fsm.h"
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Framework {

class FsmComponent : public FrameworkComponent {
public:
    // Null (and an error logged) when a machine of that owner type and name exists, or when no
    // state was given.
    template <class T>
    Fsm<T>* CreateFsm(const std::string& name, T* owner, typename Fsm<T>::StateList states) {
        Key key{std::type_index(typeid(T)), name};
        if (Find(key)) {
            ReportDuplicate(name);
            return nullptr;
        }
        if (states.empty()) {
            ReportNoStates(name);
            return nullptr;
        }
        auto fsm = std::make_unique<Fsm<T>>(name, owner, std::move(states));
        Fsm<T>* raw = fsm.get();
        _fsms.push_back({key, std::move(fsm)});
        raw->Init();
        return raw;
    }
    template <class T> Fsm<T>* GetFsm(const std::string& name) const {
        return static_cast<Fsm<T>*>(Find({std::type_index(typeid(T)), name}));
    }
    template <class T> bool HasFsm(const std::string& name) const { return GetFsm<T>(name) != nullptr; }
    template <class T> bool DestroyFsm(const std::string& name) { return DestroyFsm(GetFsm<T>(name)); }
    bool DestroyFsm(IFsm* fsm);
    std::size_t Count() const { return _fsms.size(); }

    void FrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

private:
    struct Key {
        std::type_index type;
        std::string name;
    };
    struct Entry {
        Key key;
        std::unique_ptr<IFsm> fsm;
    };
    IFsm* Find(const Key& key) const;
    void ReportDuplicate(const std::string& name) const;
    void ReportNoStates(const std::string& name) const;
    std::vector<Entry> _fsms;
    std::vector<std::unique_ptr<IFsm>> _destroyed;
};

} // namespace Framework
