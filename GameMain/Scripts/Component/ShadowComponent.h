#pragma once
// A framework component that warms up shader variants before they are first drawn, so the first
// frame that needs one does not stall. The engine's renderer has no shaders to compile, so there
// is nothing to warm: PrewarmsAllShader does nothing. Nothing calls it.
#include "Framework/Base/FrameworkComponent.h"
#include <string>

namespace RunTime {

class ShadowComponent : public Framework::FrameworkComponent {
public:
    // The asset that would list the variants to warm.
    std::string shaderVariantCollection;

    void PrewarmsAllShader() {}
    // Template field: shaderVariantCollection.
    void Deserialize(const nlohmann::json& fields) override;
};

} // namespace RunTime
