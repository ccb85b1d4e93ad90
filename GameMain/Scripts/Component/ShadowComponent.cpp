/*
 * Reads the component's one template field, the name of a shader variant asset, from JSON.
 */
#include "GameMain/Scripts/Component/ShadowComponent.h"

#include "Engine/Render/RenderJson.h"
#include <nlohmann/json.hpp>

namespace RunTime {

void ShadowComponent::Deserialize(const nlohmann::json& f) {
    Engine::RenderJson::Read(f, "shaderVariantCollection", shaderVariantCollection);
}

} // namespace RunTime
