#pragma once
// The one audio backend of the program. Install picks it for the application: silent when the
// application is headless or no audio device opens, SDL2_mixer otherwise; until then (tests,
// tools) the silent backend serves. Install also registers the audio components for templates.
#include <cstdint>
#include <memory>

namespace Engine {

class Application;
class AudioBackend;

class AudioSystem {
public:
    static void Install(Application& app);
    static AudioBackend& backend();
    // Replaces the backend (tests); null goes back to the silent one.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Closes the device; called when the application quits.
    static void Shutdown();
    static void RegisterComponents();
    // For AudioClip: a clip is going away.
    static void OnClipDestroyed(std::uint64_t clipId);
};

} // namespace Engine
