#include "Engine/Audio/AudioSystem.h"

#include "Engine/App/Application.h"
#include "Engine/Assets/Template.h"
#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Debug.h"

namespace Engine {

namespace {

// Set once the holder below is gone (program exit), so late clip destructors leave it alone.
bool g_gone = false;

struct Holder {
    std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    Application* installedOn = nullptr;
    ~Holder() { g_gone = true; }
};

Holder& H() {
    static Holder h;
    return h;
}

} // namespace

AudioBackend& AudioSystem::backend() {
    return *H().backend;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend goes first: the mixer's device must close before another opens.
    H().backend.reset();
    H().backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

void AudioSystem::Shutdown() {
    SetBackend(nullptr);
    H().installedOn = nullptr;
}

void AudioSystem::RegisterComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
}

void AudioSystem::OnClipDestroyed(std::uint64_t clipId) {
    if (!g_gone) H().backend->Release(clipId);
}

void AudioSystem::Install(Application& app) {
    RegisterComponents();
    if (H().installedOn == &app) return;
    std::unique_ptr<AudioBackend> chosen;
    if (!app.headless()) {
        std::string why;
        H().backend.reset(); // a device already open is closed before trying again
        chosen = MixerAudioBackend::Open(&why);
        if (!chosen) Debug::LogWarning("No audio device (" + why + "); sound stays silent");
    }
    SetBackend(std::move(chosen));
    H().installedOn = &app;
    app.AddQuitListener([&app] {
        if (H().installedOn == &app) Shutdown();
    });
}

} // namespace Engine
