#pragma once
// Sound groups and the sounds playing in them. A group ("Music", "Sound", "UISound") has a fixed
// number of agents (voices), a mute flag and a volume that scale every sound in it.
// PlaySound(asset, group, priority, params, userData) returns a serial id at once; the sound
// starts on the next update on a free agent of the group, or on the agent of the lowest priority
// below it (equal priority too, unless the group avoids that), and StopSound stops it, with an
// optional fade-out. Fade-ins and fade-outs run on unscaled time. Failures (no group, no agent,
// an asset the backend cannot play) are logged with the asset and sent as
// PlaySoundFailureEventArgs.
//
// The backend does the playing: the engine's audio (EngineSoundBackend) unless another is set.
#include "Framework/Base/FrameworkComponent.h"
#include "Framework/Base/UserData.h"
#include "Framework/Event/GameEventArgs.h"
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Framework {

struct PlaySoundParams {
    float time = 0;
    bool muteInSoundGroup = false;
    bool loop = false;
    int priority = 0;
    float volumeInSoundGroup = 1;
    float fadeInSeconds = 0;
    float pitch = 1;
    float panStereo = 0;
    float spatialBlend = 0;
    float maxDistance = 100;
};

// Plays clips for the sound component. Handles are > 0.
class ISoundBackend {
public:
    virtual ~ISoundBackend() = default;
    // 0 with the reason in error when the asset cannot be played.
    virtual int Play(const std::string& assetPath, bool loop, float volume, std::string* error) = 0;
    virtual void Stop(int handle) = 0;
    virtual void SetVolume(int handle, float volume) = 0;
    virtual bool IsPlaying(int handle) const = 0;
};

// Plays nothing: a looping sound lasts until stopped, any other ends at once.
class NullSoundBackend : public ISoundBackend {
public:
    int Play(const std::string& assetPath, bool loop, float volume, std::string* error) override;
    void Stop(int handle) override { _playing.erase(handle); }
    void SetVolume(int handle, float volume) override;
    bool IsPlaying(int handle) const override { return _playing.count(handle) != 0; }
    float Volume(int handle) const;

private:
    std::map<int, float> _playing;
    int _next = 1;
};

// Plays through the engine's audio backend (silent headless), clips loaded by asset path.
class EngineSoundBackend : public ISoundBackend {
public:
    int Play(const std::string& assetPath, bool loop, float volume, std::string* error) override;
    void Stop(int handle) override;
    void SetVolume(int handle, float volume) override;
    bool IsPlaying(int handle) const override;

private:
    std::map<int, std::shared_ptr<const void>> _clips; // keeps each playing clip alive
};

class PlaySoundSuccessEventArgs : public GameEvent<PlaySoundSuccessEventArgs> {
public:
    int SerialId = 0;
    std::string SoundAssetName;
    UserData userData;
    void Clear() override {
        SerialId = 0;
        SoundAssetName.clear();
        userData = {};
    }
};

class PlaySoundFailureEventArgs : public GameEvent<PlaySoundFailureEventArgs> {
public:
    int SerialId = 0;
    std::string SoundAssetName;
    std::string SoundGroupName;
    std::string ErrorMessage;
    UserData userData;
    void Clear() override {
        SerialId = 0;
        SoundAssetName.clear();
        SoundGroupName.clear();
        ErrorMessage.clear();
        userData = {};
    }
};

class SoundComponent;

class SoundGroup {
public:
    const std::string& Name() const { return _name; }
    std::size_t SoundAgentCount() const { return _agents.size(); }
    bool AvoidBeingReplacedBySamePriority() const { return _avoidSamePriority; }
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    // Serial ids of the sounds playing in the group.
    std::vector<int> PlayingSerialIds() const;

private:
    friend class SoundComponent;
    struct Agent {
        int serialId = 0; // 0: free
        int handle = 0;
        std::string asset;
        int priority = 0;
        bool muteInGroup = false;
        float volumeInGroup = 1;
        float fade = 1;      // current fade factor
        float fadeSpeed = 0; // per second; > 0 fading in, < 0 fading out
        bool stopAtSilence = false;
    };
    void Apply(Agent& a) const;
    std::string _name;
    bool _avoidSamePriority = false;
    bool _mute = false;
    float _volume = 1;
    std::vector<Agent> _agents;
    SoundComponent* _owner = nullptr;
};

class SoundComponent : public FrameworkComponent {
public:
    SoundComponent();
    ~SoundComponent() override;

    bool AddSoundGroup(const std::string& name, int agentCount, bool avoidBeingReplacedBySamePriority = false,
                       bool mute = false, float volume = 1);
    bool HasSoundGroup(const std::string& name) const { return GetSoundGroup(name) != nullptr; }
    SoundGroup* GetSoundGroup(const std::string& name) const;

    int PlaySound(const std::string& assetPath, const std::string& groupName, int priority = 0,
                  const PlaySoundParams& params = {}, UserData userData = {});
    // False when the id is neither playing nor about to. A pending play is cancelled.
    bool StopSound(int serialId, float fadeOutSeconds = 0);
    void StopAllLoadedSounds(float fadeOutSeconds = 0);
    void StopAllLoadingSounds();
    bool IsLoadingSound(int serialId) const;
    bool IsPlaying(int serialId) const;

    void SetBackend(std::unique_ptr<ISoundBackend> backend);
    ISoundBackend& Backend() const { return *_backend; }

    void FrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

private:
    struct PlayRequest {
        int serialId;
        std::string asset;
        std::string group;
        int priority;
        PlaySoundParams params;
        UserData userData;
        bool cancelled = false;
    };
    void Start(PlayRequest& r);
    void Fail(const PlayRequest& r, const std::string& error);
    std::vector<std::unique_ptr<SoundGroup>> _groups;
    std::vector<PlayRequest> _pending;
    std::unique_ptr<ISoundBackend> _backend;
    int _nextSerialId = 1;
};

} // namespace Framework
