#pragma once
// Where sources send their sounds. The SDL2_mixer backend plays them on the audio device; the
// silent backend, used headless or when no device opens, plays nothing but keeps each voice
// "playing" for the clip's length (unscaled time), so game logic that waits for a sound behaves
// the same. Voice ids are unique across backends: a voice of a backend that was replaced reads
// as stopped.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Makes the clip ready to play (decodes it for the device); false with a message on failure.
    virtual bool Prepare(const AudioClip& clip, std::string* error) { return true; }
    // The clip is gone: stop its voices and drop its decoded copy.
    virtual void Release(std::uint64_t clipId) {}
    // Starts a voice at volume 0..1; returns its id, or 0 when nothing could be played.
    virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;

protected:
    static int NextVoiceId();
};

class SilentAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    void Release(std::uint64_t clipId) override;
    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override { _voices.erase(voice); }
    void SetVolume(int voice, float volume) override {}
    bool IsPlaying(int voice) const override;

private:
    struct Voice {
        std::uint64_t clip;
        double start, length;
        bool loop;
    };
    std::map<int, Voice> _voices;
};

class MixerAudioBackend : public AudioBackend {
public:
    // Opens the audio device; null with a message when there is none.
    static std::unique_ptr<MixerAudioBackend> Open(std::string* error);
    ~MixerAudioBackend() override;

    const char* name() const override { return "mixer"; }
    bool Prepare(const AudioClip& clip, std::string* error) override;
    void Release(std::uint64_t clipId) override;
    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;

    static constexpr int kChannels = 32;

    // Built through Open only.
    struct OpenKey {
    private:
        OpenKey() = default;
        friend class MixerAudioBackend;
    };
    explicit MixerAudioBackend(OpenKey);

private:
    int ChannelOf(int voice) const;

    struct Chunk;
    std::map<std::uint64_t, std::unique_ptr<Chunk>> _chunks;
    int _channelVoice[kChannels] = {};
    std::uint64_t _channelClip[kChannels] = {};
};

} // namespace Engine
