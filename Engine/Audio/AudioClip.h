#pragma once
// A sound asset (WAV or OGG Vorbis), shared and cached by asset path. The clip keeps the file's
// bytes and its length; the audio backend decodes them for the device when it first needs them,
// so a clip loads the same way headless (silent backend) and with a device.
#include "Engine/Assets/Assets.h"
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class AudioClip {
public:
    // Cached by path; null (with error) when the file is missing, refused or not a WAV or OGG.
    static std::shared_ptr<AudioClip> Load(const std::string& assetPath, AssetError* error = nullptr);
    static void ClearCache();

    const std::string& path() const { return _path; }
    const std::string& bytes() const { return _bytes; }
    float length() const { return _length; } // seconds
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }
    // Unique for the life of the program, so a backend can key its decoded copy on it.
    std::uint64_t id() const { return _id; }

    AudioClip(std::string path, std::string bytes, float length, int frequency, int channels);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

private:
    std::string _path;
    std::string _bytes;
    float _length;
    int _frequency;
    int _channels;
    std::uint64_t _id;
};

} // namespace Engine
