#pragma once
// A component that plays clips: one main clip (Play, Stop, loop) and any number of one-shots
// over it (PlayOneShot, stopped by Stop too). Volume 0..1 and mute apply to everything it plays;
// pitch is kept but not applied. A source stops when its object is deactivated or destroyed,
// and refuses to play while inactive. Template fields: "clip" (asset path), "volume", "loop",
// "mute", "pitch".
#include "Engine/Scene/Component.h"
#include <memory>
#include <vector>

namespace Engine {

class AudioClip;

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    float volume() const { return _volume; }
    void SetVolume(float volume);
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool mute() const { return _mute; }
    void SetMute(bool mute);
    float pitch() const { return _pitch; }
    void SetPitch(float pitch) { _pitch = pitch; }

    // Starts the clip from the beginning (stopping the main clip if it plays).
    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    void Stop();
    // The main clip or a one-shot is playing.
    bool isPlaying() const;

    void Deserialize(const nlohmann::json& fields) override;

protected:
    void OnHierarchyActiveChanged(bool active) override;

private:
    float EffectiveVolume(float scale) const;
    bool CanPlay() const;

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    bool _loop = false;
    bool _mute = false;
    float _pitch = 1.0f;
    int _voice = 0;
    struct OneShot {
        int voice;
        float scale;
    };
    mutable std::vector<OneShot> _oneShots;
};

} // namespace Engine
