/*
 * Plays a main clip and overlapping one-shots through the backend that AudioSystem currently
 * holds, remembering them only by voice id, with 0 for no main voice. Volume and mute meet in
 * EffectiveVolume, which is applied when a voice starts and sent again to known voices by
 * SetVolume. Deactivation and destruction both end in Stop.
 */
#include "Engine/Audio/AudioSource.h"

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/Debug.h"
#include "Engine/Scene/GameObject.h"
#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Engine {

AudioSource::~AudioSource() {
    Stop();
}

// Mute wins over everything. Otherwise volume 0.5 with scale 1.5 gives 0.75, and scale 3 is cut to
// 1.
float AudioSource::EffectiveVolume(float scale) const {
    return _mute ? 0.0f : std::clamp(_volume * scale, 0.0f, 1.0f);
}

bool AudioSource::CanPlay() const {
    if (gameObject() && gameObject()->activeInHierarchy()) return true;
    Debug::LogWarning("AudioSource on " + (gameObject() ? gameObject()->name() : std::string("(none)")) +
                      " cannot play while inactive");
    return false;
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    auto& b = AudioSystem::backend();
    b.SetVolume(_voice, EffectiveVolume(1.0f));
    for (auto& o : _oneShots)
        b.SetVolume(o.voice, EffectiveVolume(o.scale));
}

// _volume is left as it was, so unmuting brings the old level back; the SetVolume call only sends
// the new effective level to the voices.
void AudioSource::SetMute(bool mute) {
    _mute = mute;
    SetVolume(_volume);
}

void AudioSource::Play() {
    if (!_clip || !CanPlay()) return;
    auto& b = AudioSystem::backend();
    // The old voice must stop before its id is overwritten, or nothing here could stop it later.
    b.Stop(_voice);
    _voice = b.Play(*_clip, EffectiveVolume(1.0f), _loop);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || !CanPlay()) return;
    auto& b = AudioSystem::backend();
    std::erase_if(_oneShots, [&](const OneShot& o) { return !b.IsPlaying(o.voice); });
    // Id 0 means nothing was played, so there is no voice to track.
    if (int v = b.Play(*clip, EffectiveVolume(volumeScale), false)) _oneShots.push_back({v, volumeScale});
}

void AudioSource::Stop() {
    if (_voice == 0 && _oneShots.empty()) return;
    auto& b = AudioSystem::backend();
    b.Stop(_voice);
    _voice = 0;
    for (auto& o : _oneShots)
        b.Stop(o.voice);
    _oneShots.clear();
}

bool AudioSource::isPlaying() const {
    auto& b = AudioSystem::backend();
    // Finished one-shots are dropped even in this const query, which is why _oneShots is mutable.
    std::erase_if(_oneShots, [&](const OneShot& o) { return !b.IsPlaying(o.voice); });
    return b.IsPlaying(_voice) || !_oneShots.empty();
}

void AudioSource::OnHierarchyActiveChanged(bool active) {
    if (!active) Stop();
}

namespace {
float Number(const nlohmann::json& v, const char* field) {
    if (!v.is_number()) throw std::runtime_error(std::string("'") + field + "' must be a number");
    return v.get<float>();
}
bool Flag(const nlohmann::json& v, const char* field) {
    if (!v.is_boolean()) throw std::runtime_error(std::string("'") + field + "' must be true or false");
    return v.get<bool>();
}
} // namespace

// Fields that are absent keep their current values. A field of the wrong type throws, and those
// handled before it stay applied.
void AudioSource::Deserialize(const nlohmann::json& f) {
    if (auto it = f.find("clip"); it != f.end()) {
        if (!it->is_string()) throw std::runtime_error("'clip' must be an asset path");
        AssetError e;
        auto c = AudioClip::Load(it->get<std::string>(), &e);
        if (!c) throw std::runtime_error(e.message);
        _clip = std::move(c);
    }
    if (auto it = f.find("volume"); it != f.end()) SetVolume(Number(*it, "volume"));
    if (auto it = f.find("loop"); it != f.end()) _loop = Flag(*it, "loop");
    if (auto it = f.find("mute"); it != f.end()) SetMute(Flag(*it, "mute"));
    if (auto it = f.find("pitch"); it != f.end()) _pitch = Number(*it, "pitch");
}

} // namespace Engine
