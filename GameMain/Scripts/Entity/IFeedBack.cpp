/*
 * Finds an object's feedback receiver by trying a dynamic_cast on its components in order; the
 * first match wins.
 */
#include "GameMain/Scripts/Entity/IFeedBack.h"

#include "Engine/Scene/GameObject.h"

namespace RunTime {

IFeedBack* IFeedBack::Of(Engine::GameObject* go) {
    if (!go) return nullptr;
    for (const auto& c : go->components())
        if (auto* f = dynamic_cast<IFeedBack*>(c.get())) return f;
    return nullptr;
}

} // namespace RunTime
