#pragma once
// The boot sequence: every service of the game is built here, in one visible place, in the order
// they depend on each other. The executable and the game harness of the tests both boot through
// it, so a test runs the same game the player does.
#include <string>

namespace Engine {
class Application;
}

namespace Boot {

struct BootOptions {
    std::string dataDir; // player data: settings, SDK preferences, analytics records
    // The procedure chain from the launch; tests of single parts boot a quiet game without it.
    bool startGameFlow = true;
};

// Installs the engine modules on the application, then the layers above them. Call after
// Application::Init.
void Start(Engine::Application& app, const BootOptions& options);
// The game's own flow: the start-up failure handling and the procedure chain from the launch.
// Part of Start unless the options leave it out.
void StartGameFlow(Engine::Application& app);

} // namespace Boot
