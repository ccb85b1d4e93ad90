/*
 * Plays clips through SDL_mixer, or only keeps time for them when silent. Both backends hand out
 * voice ids from one counter, and callers use these ids to ask about a sound later. The silent one
 * works out from the clock whether a voice would still be heard; the mixer one decodes each clip
 * once and notes which voice and clip each channel last started. The mixer backend comes from
 * Open, which starts the audio device its destructor closes.
 */
#include "Engine/Audio/AudioBackend.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Time.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>

namespace Engine {

// Starts at 1 because 0 means no voice. A new id for each sound keeps an old id from reaching a
// later sound on the same channel.
int AudioBackend::NextVoiceId() {
    static int next = 1;
    return next++;
}

// Silent -----------------------------------------------------------------------------------------

void SilentAudioBackend::Release(std::uint64_t clipId) {
    std::erase_if(_voices, [&](auto& v) { return v.second.clip == clipId; });
}

int SilentAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    // Drop voices that have ended, so the table does not grow with every one-shot.
    double now = Time::unscaledTime();
    // A 2 second clip started at 10 goes at the first Play from 12 on, the moment IsPlaying turns
    // false for it. Looping voices stay.
    std::erase_if(_voices,
                  [&](auto& v) { return !v.second.loop && now >= v.second.start + v.second.length; });
    int id = NextVoiceId();
    _voices[id] = {clip.id(), now, clip.length(), loop};
    return id;
}

bool SilentAudioBackend::IsPlaying(int voice) const {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return false;
    const Voice& v = it->second;
    // A looping clip of zero length counts as finished, not as playing forever.
    return (v.loop && v.length > 0) || Time::unscaledTime() < v.start + v.length;
}

// SDL2_mixer -------------------------------------------------------------------------------------

struct MixerAudioBackend::Chunk {
    Mix_Chunk* chunk = nullptr;
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("SDL audio init failed: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is copied before the shutdown calls, which could replace it.
        if (error) *error = std::string("cannot open the audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<MixerAudioBackend>(OpenKey{});
}

MixerAudioBackend::MixerAudioBackend(OpenKey) {}

MixerAudioBackend::~MixerAudioBackend() {
    // The order matters: playback stops before the chunks it reads are freed, and they are freed
    // while the mixer is still open.
    Mix_HaltChannel(-1);
    _chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::Prepare(const AudioClip& clip, std::string* error) {
    if (_chunks.count(clip.id())) return true;
    SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
    // The 1 makes the mixer close rw, also on failure. An empty clip gives a null rw and ends as a
    // decode error.
    Mix_Chunk* c = Mix_LoadWAV_RW(rw, 1);
    if (!c) {
        if (error) *error = std::string("cannot decode: ") + Mix_GetError();
        return false;
    }
    auto chunk = std::make_unique<Chunk>();
    chunk->chunk = c;
    _chunks[clip.id()] = std::move(chunk);
    return true;
}

void MixerAudioBackend::Release(std::uint64_t clipId) {
    auto it = _chunks.find(clipId);
    if (it == _chunks.end()) return;
    // The mixer reads the chunk while it plays.
    for (int ch = 0; ch < kChannels; ++ch)
        if (_channelClip[ch] == clipId) {
            Mix_HaltChannel(ch);
            _channelVoice[ch] = 0;
            _channelClip[ch] = 0;
        }
    // Frees the decoded sound, so it must come after the channels are halted.
    _chunks.erase(it);
}

int MixerAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    std::string why;
    if (!Prepare(clip, &why)) return 0;
    // -1 picks the first free channel; the last argument counts repeats, with -1 for endless.
    int ch = Mix_PlayChannel(-1, _chunks[clip.id()]->chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return 0; // every channel busy
    // Set on every play, as a channel keeps the volume of its previous sound. The 0.5 rounds: 0.7
    // * 128 = 89.6 becomes 90.
    Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
    int id = NextVoiceId();
    _channelVoice[ch] = id;
    _channelClip[ch] = clip.id();
    return id;
}

int MixerAudioBackend::ChannelOf(int voice) const {
    // 0 marks an unused channel, so looking it up would match one.
    if (voice <= 0) return -1;
    for (int ch = 0; ch < kChannels; ++ch)
        if (_channelVoice[ch] == voice) return ch;
    return -1;
}

void MixerAudioBackend::Stop(int voice) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    _channelVoice[ch] = 0;
    _channelClip[ch] = 0;
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
    int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

bool MixerAudioBackend::IsPlaying(int voice) const {
    int ch = ChannelOf(voice);
    // The entry remains after a sound ends by itself, so the mixer has to be asked as well.
    return ch >= 0 && Mix_Playing(ch);
}

} // namespace Engine
