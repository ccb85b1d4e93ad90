/*
 * Reports load failures by log and message; a start-up failure also asks the application to quit,
 * while a level failure does not.
 */
#include "GameMain/Scripts/Procedure/LoadFailure.h"

#include "Engine/App/Application.h"
#include "Engine/Core/Debug.h"
#include "GameMain/Scripts/GameMode/FlowForms.h"

namespace RunTime {

void LoadFailure::StartupFailed(const std::string& message) {
    Engine::Debug::LogError("Start-up failed: " + message);
    if (!s_StartupError.empty()) return; // the first failure is the one reported
    // The stored text doubles as the mark that start-up has failed, so message must not be empty.
    s_StartupError = message;
    if (s_Presenter) s_Presenter(message);
    if (auto* app = Engine::Application::Current()) app->Quit();
}

void LoadFailure::LevelLoadFailed(const std::string& message) {
    Engine::Debug::LogError("Level load failed: " + message);
    FlowForms::LiftCover();
    FlowForms::ShowMessage("The level could not be loaded", message);
}

void LoadFailure::Reset() {
    // Clears only the error; the presenter stays set.
    s_StartupError.clear();
}

} // namespace RunTime
