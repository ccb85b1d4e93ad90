/*
 * Queues play requests and, once per update, turns them into sounds on the fixed agents of each
 * group. PlaySound only records a request; FrameworkUpdate hands those not cancelled to Start,
 * which picks an agent, gets a handle from the backend and reports the outcome as an event. The
 * same update then moves the fades on and frees agents whose sound has ended. An agent with serial
 * id 0 is free, so assigning a default Agent is how one is released.
 */
#include "Framework/Sound/SoundComponent.h"

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/Debug.h"
#include "Engine/Scene/GameObject.h"
#include "Framework/Event/EventComponent.h"
#include <algorithm>

namespace Framework {

int NullSoundBackend::Play(const std::string&, bool loop, float volume, std::string*) {
    int h = _next++;
    // Only loops are recorded. A one-shot still gets a valid handle, but IsPlaying is false for it
    // at once, so the component frees its agent in the same update that started it.
    if (loop) _playing[h] = volume;
    return h;
}

void NullSoundBackend::SetVolume(int handle, float volume) {
    if (auto it = _playing.find(handle); it != _playing.end()) it->second = volume;
}

float NullSoundBackend::Volume(int handle) const {
    auto it = _playing.find(handle);
    return it == _playing.end() ? 0.0f : it->second;
}

int EngineSoundBackend::Play(const std::string& assetPath, bool loop, float volume, std::string* error) {
    Engine::AssetError e;
    auto clip = Engine::AudioClip::Load(assetPath, &e);
    if (!clip) {
        if (error) *error = e.message.empty() ? assetPath + ": could not be loaded" : e.message;
        return 0;
    }
    auto& backend = Engine::AudioSystem::backend();
    std::string why;
    if (!backend.Prepare(*clip, &why)) {
        if (error) *error = assetPath + ": " + why;
        return 0;
    }
    int voice = backend.Play(*clip, volume, loop);
    if (!voice) {
        if (error) *error = assetPath + ": no voice to play it";
        return 0;
    }
    // A sound that ends by itself gets no Stop call from the component, so its clip would stay in
    // the map. Each successful play drops such clips.
    std::erase_if(_clips, [&](const auto& kv) { return !backend.IsPlaying(kv.first); });
    _clips[voice] = clip;
    return voice;
}

void EngineSoundBackend::Stop(int handle) {
    Engine::AudioSystem::backend().Stop(handle);
    _clips.erase(handle);
}

void EngineSoundBackend::SetVolume(int handle, float volume) {
    Engine::AudioSystem::backend().SetVolume(handle, volume);
}

bool EngineSoundBackend::IsPlaying(int handle) const {
    return Engine::AudioSystem::backend().IsPlaying(handle);
}

void SoundGroup::Apply(Agent& a) const {
    if (!a.serialId) return;
    // The factors multiply: group volume 0.5, sound volume 0.8 and a fade halfway at 0.5 give 0.2.
    // Muting sends 0 but leaves the factors untouched, so unmuting brings back the right level,
    // and the sound keeps running meanwhile.
    float v = (_mute || a.muteInGroup) ? 0.0f : _volume * a.volumeInGroup * a.fade;
    _owner->Backend().SetVolume(a.handle, v);
}

void SoundGroup::SetMute(bool mute) {
    _mute = mute;
    for (auto& a : _agents)
        Apply(a);
}

void SoundGroup::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    for (auto& a : _agents)
        Apply(a);
}

std::vector<int> SoundGroup::PlayingSerialIds() const {
    std::vector<int> out;
    for (auto& a : _agents)
        if (a.serialId) out.push_back(a.serialId);
    return out;
}

SoundComponent::SoundComponent() : _backend(std::make_unique<EngineSoundBackend>()) {}
SoundComponent::~SoundComponent() = default;

void SoundComponent::SetBackend(std::unique_ptr<ISoundBackend> backend) {
    // Handles belong to the backend that issued them, so the old sounds must be stopped before the
    // swap. Requests still pending are kept and start on the new backend.
    StopAllLoadedSounds();
    _backend = backend ? std::move(backend) : std::make_unique<EngineSoundBackend>();
}

bool SoundComponent::AddSoundGroup(const std::string& name, int agentCount, bool avoidSamePriority, bool mute,
                                   float volume) {
    if (HasSoundGroup(name) || agentCount < 1) return false;
    auto g = std::make_unique<SoundGroup>();
    g->_name = name;
    g->_avoidSamePriority = avoidSamePriority;
    g->_mute = mute;
    g->_volume = std::clamp(volume, 0.0f, 1.0f);
    g->_agents.resize(static_cast<std::size_t>(agentCount));
    // Apply asks the owner for its backend on each call, so groups need no update when SetBackend
    // swaps it.
    g->_owner = this;
    _groups.push_back(std::move(g));
    return true;
}

SoundGroup* SoundComponent::GetSoundGroup(const std::string& name) const {
    for (auto& g : _groups)
        if (g->_name == name) return g.get();
    return nullptr;
}

int SoundComponent::PlaySound(const std::string& asset, const std::string& group, int priority,
                              const PlaySoundParams& params, UserData userData) {
    // The id is handed out before anything is checked. An unknown group or a bad asset shows up
    // only in the next update, through Fail.
    int id = _nextSerialId++;
    PlaySoundParams p = params;
    p.priority = priority;
    _pending.push_back({id, asset, group, priority, p, std::move(userData)});
    return id;
}

void SoundComponent::Fail(const PlayRequest& r, const std::string& error) {
    // Backend messages often begin with the asset path already; it is added only when absent, so
    // it does not appear twice.
    std::string message = error.find(r.asset) != std::string::npos ? error : r.asset + ": " + error;
    Engine::Debug::LogError("Play sound " + std::to_string(r.serialId) + " failed: " + message);
    if (auto* events = gameObject() ? gameObject()->GetComponent<EventComponent>() : nullptr) {
        auto* e = ReferencePool::Acquire<PlaySoundFailureEventArgs>();
        e->SerialId = r.serialId;
        e->SoundAssetName = r.asset;
        e->SoundGroupName = r.group;
        e->ErrorMessage = message;
        e->userData = r.userData;
        events->Fire(this, e);
    }
}

void SoundComponent::Start(PlayRequest& r) {
    SoundGroup* g = GetSoundGroup(r.group);
    if (!g) return Fail(r, "sound group '" + r.group + "' does not exist");
    SoundGroup::Agent* agent = nullptr;
    for (auto& a : g->_agents)
        if (!a.serialId) {
            agent = &a;
            break;
        }
    // With no free agent, the lowest priority that may be replaced gives way, the first one on a
    // tie. For agents at 5, 2 and 3, a request at 3 takes the one at 2. If all are at 3, it takes
    // the first, or fails when the group avoids equal priority.
    if (!agent) {
        for (auto& a : g->_agents) {
            bool replaceable =
                a.priority < r.priority || (a.priority == r.priority && !g->_avoidSamePriority);
            if (replaceable && (!agent || a.priority < agent->priority)) agent = &a;
        }
        if (!agent) return Fail(r, "no free agent in sound group '" + r.group + "'");
        // The old sound stops before the new one is tried, which gives its voice back first. If
        // the new sound then fails, the agent is simply free.
        _backend->Stop(agent->handle);
        *agent = {};
    }
    std::string error;
    // Starts silent, because the group's mute, volume and fade are applied only once the agent is
    // filled in; a fade-in or a muted group would otherwise be heard at full level first.
    int handle = _backend->Play(r.asset, r.params.loop, 0.0f, &error);
    if (!handle) return Fail(r, error.empty() ? "the sound could not be played" : error);
    agent->serialId = r.serialId;
    agent->handle = handle;
    agent->asset = r.asset;
    agent->priority = r.priority;
    agent->muteInGroup = r.params.muteInSoundGroup;
    agent->volumeInGroup = std::clamp(r.params.volumeInSoundGroup, 0.0f, 1.0f);
    agent->fade = r.params.fadeInSeconds > 0 ? 0.0f : 1.0f;
    // A fade-in of 2 seconds gives a speed of 0.5 per second from 0. Without one the fade starts
    // at 1 with speed 0, and the update skips its fade step.
    agent->fadeSpeed = r.params.fadeInSeconds > 0 ? 1.0f / r.params.fadeInSeconds : 0.0f;
    g->Apply(*agent);
    if (auto* events = gameObject() ? gameObject()->GetComponent<EventComponent>() : nullptr) {
        auto* e = ReferencePool::Acquire<PlaySoundSuccessEventArgs>();
        e->SerialId = r.serialId;
        e->SoundAssetName = r.asset;
        e->userData = r.userData;
        events->Fire(this, e);
    }
}

bool SoundComponent::StopSound(int serialId, float fadeOutSeconds) {
    for (auto& r : _pending)
        if (r.serialId == serialId && !r.cancelled) {
            // Only marked, so the queue keeps its shape; the next update drops the entry and no
            // event is sent for it.
            r.cancelled = true;
            return true;
        }
    for (auto& g : _groups)
        for (auto& a : g->_agents) {
            if (a.serialId != serialId) continue;
            if (fadeOutSeconds > 0) {
                // The speed is set for a full fade from 1 to 0. A sound still at 0.5 from its
                // fade-in, stopped over 2 seconds, falls by 0.5 per second and is silent after 1.
                // Until then it keeps its agent and counts as playing.
                a.fadeSpeed = -1.0f / fadeOutSeconds;
                a.stopAtSilence = true;
            } else {
                _backend->Stop(a.handle);
                a = {};
            }
            return true;
        }
    return false;
}

void SoundComponent::StopAllLoadedSounds(float fadeOutSeconds) {
    for (auto& g : _groups)
        for (int id : g->PlayingSerialIds())
            StopSound(id, fadeOutSeconds);
}

void SoundComponent::StopAllLoadingSounds() {
    for (auto& r : _pending)
        r.cancelled = true;
}

bool SoundComponent::IsLoadingSound(int serialId) const {
    return std::any_of(_pending.begin(), _pending.end(),
                       [&](const PlayRequest& r) { return r.serialId == serialId && !r.cancelled; });
}

bool SoundComponent::IsPlaying(int serialId) const {
    for (auto& g : _groups)
        for (auto& a : g->_agents)
            if (a.serialId == serialId) return true;
    return false;
}

void SoundComponent::FrameworkUpdate(float, float realElapseSeconds) {
    // The queue is moved out first, so a PlaySound made while the batch starts goes to the next
    // update instead of growing the vector being walked.
    auto batch = std::move(_pending);
    _pending.clear();
    for (auto& r : batch)
        if (!r.cancelled) Start(r);
    for (auto& g : _groups)
        for (auto& a : g->_agents) {
            if (!a.serialId) continue;
            if (a.fadeSpeed != 0) {
                // Clamping makes both ends exact, so the tests for 1 and 0 below are sure to be
                // met. At speed 0.5 and a step of 0.1 seconds, the fade moves by 0.05.
                a.fade = std::clamp(a.fade + a.fadeSpeed * realElapseSeconds, 0.0f, 1.0f);
                if (a.fade >= 1.0f && a.fadeSpeed > 0) a.fadeSpeed = 0;
                g->Apply(a);
                if (a.stopAtSilence && a.fade <= 0.0f) {
                    _backend->Stop(a.handle);
                    a = {};
                    continue;
                }
            }
            // A sound that ran out gives its agent back here, without an event.
            if (!_backend->IsPlaying(a.handle)) a = {};
        }
}

void SoundComponent::Shutdown() {
    StopAllLoadingSounds();
    _pending.clear();
    // Stops at once, without a fade, since a fade would need further updates to finish.
    StopAllLoadedSounds();
}

} // namespace Framework
