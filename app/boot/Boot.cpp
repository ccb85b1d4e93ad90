#include "app/boot/Boot.h"

#include "Engine/App/Application.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace Boot {

void Start(Engine::Application& app, const BootOptions& options) {
    // Engine modules: input first (Poll phase), assets before the managers that load through
    // them, physics on the fixed steps, then the world render pass and audio.
    Engine::Input::Install();
    Engine::Assets::Install(app);
    Engine::Physics2D::Install(app);
    Engine::RenderPass::Install(app);
    Engine::AudioSystem::Install(app);
    // The SDK's preferences live beside the player settings, in a file of their own.
    if (!options.dataDir.empty()) Engine::PlayerPrefs::Open(options.dataDir + "/prefs.json");
}

} // namespace Boot
