/*
 * Combines the groups above an object into one alpha and two switches, computed afresh on each
 * call, so nothing cached can go stale.
 */
#include "Engine/UI/CanvasGroup.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/UI/UIFields.h"

namespace Engine {

CanvasGroup::Effect CanvasGroup::EffectAt(const GameObject* go) {
    Effect e;
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            // A disabled group has no effect on its subtree.
            if (!g->enabled()) continue;
            // Two nested groups at 0.5 give 0.25.
            e.alpha *= g->_alpha;
            e.interactable = e.interactable && g->_interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->_blocksRaycasts;
        }
    }
    return e;
}

void CanvasGroup::Deserialize(const nlohmann::json& f) {
    const char* c = "CanvasGroup";
    // Goes through SetAlpha so that template values are clamped too.
    float a = _alpha;
    if (UIFields::Read(f, c, "alpha", a)) SetAlpha(a);
    UIFields::Read(f, c, "interactable", _interactable);
    UIFields::Read(f, c, "blocksRaycasts", _blocksRaycasts);
}

} // namespace Engine
