/*
 * Pops marks up over a target and takes them down again on game time. SetEffect instantiates one
 * of two templates under the target and adds it to _shown with its end time. Update destroys the
 * marks whose time is up, places the rest afresh and drops the entries left without an object,
 * while OnDisable destroys whatever is still shown. Several marks can be up at once, since a new
 * one does not replace an older one.
 */
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyFindEffect.h"

#include "Engine/Assets/Template.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/RenderJson.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Transform.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace RunTime {

void EnemyFindEffect::SetEffect(bool isFind, Engine::Transform* target) {
    if (!target) return;
    Engine::GameObject* go = Engine::Template::Instantiate(isFind ? find : attention, target);
    if (!go) return;
    go->SetActive(true);
    _shown.push_back({go, target, Engine::Time::time() + _lifetime});
    Place(_shown.back());
}

void EnemyFindEffect::Place(const Shown& s) const {
    auto* go = s.object.Get();
    auto* target = s.target.Get();
    if (!go || !target) return;
    // The mark is a child of the target, so its world position and upright rotation are written
    // again on each Update; otherwise it would swing round with a turning guard.
    go->transform()->SetPosition(target->position() + Engine::Vector3(0, _height, 0));
    go->transform()->SetRotation(Engine::Quaternion::identity());
}

std::size_t EnemyFindEffect::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        _shown.begin(), _shown.end(), [](const Shown& s) { return static_cast<bool>(s.object); }));
}

void EnemyFindEffect::Update() {
    float now = Engine::Time::time();
    for (auto& s : _shown) {
        if (s.object && now >= s.until) {
            Engine::Object::Destroy(s.object.Get());
            s.object.Reset();
        }
        Place(s);
    }
    // Entries are erased only after the loop, because erasing inside it would invalidate the
    // iteration.
    std::erase_if(_shown, [](const Shown& s) { return !s.object; });
}

void EnemyFindEffect::OnDisable() {
    // A body going back to its pool takes no marks with it.
    for (auto& s : _shown)
        if (s.object) Engine::Object::Destroy(s.object.Get());
    _shown.clear();
}

void EnemyFindEffect::Deserialize(const nlohmann::json& fields) {
    Engine::RenderJson::Read(fields, "find", find);
    Engine::RenderJson::Read(fields, "attention", attention);
    Engine::RenderJson::Read(fields, "lifetime", _lifetime);
    Engine::RenderJson::Read(fields, "height", _height);
}

} // namespace RunTime
