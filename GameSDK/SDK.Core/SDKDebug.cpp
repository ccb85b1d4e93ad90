/*
 * Passes messages to the engine's log at the matching level, with a prefix; LogException calls the
 * engine directly, because going through LogError would add the prefix.
 */
#include "GameSDK/SDK.Core/SDKDebug.h"

#include "Engine/Core/Debug.h"

namespace SDK::Core {

void SDKDebug::Log(const std::string& message) {
    Engine::Debug::Log("SDKDebug: " + message);
}
void SDKDebug::LogWarning(const std::string& message) {
    Engine::Debug::LogWarning("SDKDebug: " + message);
}
void SDKDebug::LogError(const std::string& message) {
    Engine::Debug::LogError("SDKDebug: " + message);
}
void SDKDebug::LogException(const std::exception& exception) {
    Engine::Debug::LogError(exception.what());
}

} // namespace SDK::Core
