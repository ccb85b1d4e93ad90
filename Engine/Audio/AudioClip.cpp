/*
 * Loads WAV and Ogg Vorbis files into shared clips. Load looks in a cache keyed by path, then
 * reads the bytes, tells the format from their first characters, takes length, rate and channel
 * count from the headers, and has the current backend prepare the clip. A clip is cached only
 * after all of these steps succeed, so a path that failed is tried again on the next call. When a
 * clip is destroyed, AudioSystem is told its id so the backend can release what it holds for it.
 */
#include "Engine/Audio/AudioClip.h"

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/Debug.h"
#include <SDL.h>
#include <atomic>
#include <cstring>
#include <unordered_map>

namespace Engine {

namespace {

// The cache owns a reference, so a loaded clip stays alive until ClearCache even when no source
// uses it.
std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> c;
    return c;
}

std::uint64_t NextClipId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Reads a little-endian number byte by byte, so p needs no alignment: 44 AC 00 00 (hex) gives
// 44100.
std::uint32_t Le32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
}

struct Info {
    float length = 0;
    int frequency = 0, channels = 0;
};

bool WavInfo(const std::string& bytes, Info& info, std::string& error) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
        error = std::string("cannot read the WAV data: ") + SDL_GetError();
        return false;
    }
    SDL_FreeWAV(buf);
    // One frame holds a sample for each channel: 16-bit stereo takes 4 bytes, so 176400 bytes at
    // 44100 Hz last 1 second.
    int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (spec.freq <= 0 || frameBytes <= 0) {
        error = "WAV data has no usable format";
        return false;
    }
    info.frequency = spec.freq;
    info.channels = spec.channels;
    info.length = static_cast<float>(static_cast<double>(len) / frameBytes / spec.freq);
    return true;
}

// An Ogg Vorbis stream: the rate from the identification header of the first page, the length
// from the granule position (samples) of the last page.
bool OggInfo(const std::string& bytes, Info& info, std::string& error) {
    auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    if (n < 27 || std::memcmp(d, "OggS", 4) != 0) {
        error = "not an Ogg stream";
        return false;
    }
    // A page header is 27 bytes plus a segment table whose size is in byte 26. With one segment
    // the first packet starts at byte 28.
    std::size_t body = 27 + d[26];
    if (body + 16 > n || d[body] != 1 || std::memcmp(d + body + 1, "vorbis", 6) != 0) {
        error = "unsupported Ogg stream (Vorbis expected)";
        return false;
    }
    info.channels = d[body + 11];
    info.frequency = static_cast<int>(Le32(d + body + 12));
    if (info.frequency <= 0 || info.channels <= 0) {
        error = "Vorbis header has no usable format";
        return false;
    }
    // Searches backwards from the last place where a 27-byte header still fits, which keeps the
    // reads below inside the buffer.
    for (std::size_t at = n - 27 + 1; at-- > 0;) {
        if (std::memcmp(d + at, "OggS", 4) != 0 || d[at + 4] != 0) continue;
        std::uint64_t granule = Le32(d + at + 6) | static_cast<std::uint64_t>(Le32(d + at + 10)) << 32;
        if (granule == ~std::uint64_t{0}) continue; // a page where no packet ends
        info.length = static_cast<float>(static_cast<double>(granule) / info.frequency);
        return true;
    }
    error = "Ogg stream has no end page";
    return false;
}

} // namespace

AudioClip::AudioClip(std::string path, std::string bytes, float length, int frequency, int channels)
    : _path(std::move(path)), _bytes(std::move(bytes)), _length(length), _frequency(frequency),
      _channels(channels), _id(NextClipId()) {}

AudioClip::~AudioClip() {
    AudioSystem::OnClipDestroyed(_id);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& assetPath, AssetError* error) {
    auto& cache = Cache();
    if (auto it = cache.find(assetPath); it != cache.end()) return it->second;
    AssetError e;
    // An empty text keeps the message that LoadText left in e.
    auto fail = [&](const std::string& what) -> std::shared_ptr<AudioClip> {
        if (!what.empty()) e = {assetPath, assetPath + ": " + what};
        if (error)
            *error = e;
        else
            Debug::LogError(e.message);
        return nullptr;
    };
    auto bytes = Assets::LoadText(assetPath, &e);
    if (!bytes) return fail("");
    Info info;
    std::string why;
    bool ok;
    // The size test comes first because compare throws when its start lies past the end.
    if (bytes->size() >= 12 && bytes->compare(0, 4, "RIFF") == 0 && bytes->compare(8, 4, "WAVE") == 0)
        ok = WavInfo(*bytes, info, why);
    else if (bytes->compare(0, 4, "OggS") == 0)
        ok = OggInfo(*bytes, info, why);
    else
        ok = false, why = "not a WAV or OGG file";
    if (!ok) return fail(why);
    auto clip =
        std::make_shared<AudioClip>(assetPath, std::move(*bytes), info.length, info.frequency, info.channels);
    if (!AudioSystem::backend().Prepare(*clip, &why)) return fail(why);
    cache[assetPath] = clip;
    return clip;
}

// Clips still held elsewhere live on, and loading their path again makes a second clip with a new
// id.
void AudioClip::ClearCache() {
    Cache().clear();
}

} // namespace Engine
