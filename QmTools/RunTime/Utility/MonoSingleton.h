#pragma once
// A behaviour that exists once: i() creates it on first use on a persistent object named after
// the type (T::kTypeName), and the first T to wake up is the instance; a second one does not
// replace it. T declares `static constexpr const char* kTypeName`.
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/WeakRef.h"
#include <mutex>

namespace QmTools {

template <class T> class MonoSingleton : public Engine::Behaviour {
public:
    static T* i() {
        if (!instance) {
            std::lock_guard lock(lockObj);
            if (!instance) {
                Engine::Scene* scene = Engine::Scene::Active();
                auto* go = scene->CreateGameObject(T::kTypeName);
                scene->DontDestroyOnLoad(go);
                T* t = go->template AddComponent<T>();
                if (!instance) instance = t;
            }
        }
        return instance.Get();
    }
    static bool HasInstance() { return static_cast<bool>(instance); }

protected:
    void Awake() override {
        if (!instance) instance = static_cast<T*>(this);
    }

private:
    static inline Engine::WeakRef<T> instance;
    static inline std::mutex lockObj;
};

} // namespace QmTools
