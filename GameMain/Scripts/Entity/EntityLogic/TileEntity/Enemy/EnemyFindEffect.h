#pragma once
// The marks that pop up over a guard: "found" (it has seen the player) and "attention" (it heard
// a kill). A component on the body's pop-up point; each mark is an instance of a small template,
// made under the target and removed again after a short while or when the body goes away. A mark
// floats upright a little above the target however the target turns.
//
// Template fields: "find" and "attention" (template asset paths), "lifetime" (seconds, game
// time), "height" (world units above the target).
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace RunTime {

class EnemyFindEffect : public Engine::Behaviour {
public:
    // Shows "find" when isFind, else "attention", at the target and parented to it.
    void SetEffect(bool isFind, Engine::Transform* target);
    // Marks still shown.
    std::size_t ActiveCount() const;

    void Update() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& fields) override;

private:
    struct Shown {
        Engine::WeakRef<Engine::GameObject> object;
        Engine::WeakRef<Engine::Transform> target;
        float until = 0;
    };
    void Place(const Shown& s) const;
    std::string attention = "Assets/GameMain/Entities/Enemy/PopAttention.prefab";
    std::string find = "Assets/GameMain/Entities/Enemy/PopFind.prefab";
    float _lifetime = 1.0f;
    float _height = 2.5f;
    std::vector<Shown> _shown;
};

} // namespace RunTime
