#pragma once
// The catalogue of every sound and music file the synthesiser writes, with its asset path and the
// recipe that renders it. Effects are levelled on their loudest 100 ms, music on the whole loop;
// music loops are rendered circularly so their end runs straight into their start.
#include "tools/sound/lib/Synth.h"
#include <functional>
#include <string>
#include <vector>

namespace Tools::Sound {

struct SoundItem {
    std::string path; // "Assets/GameMain/Sounds/....wav" or "Assets/GameMain/Music/....wav"
    bool music;
    std::function<Buffer()> render; // levelled, ready to write
};

const std::vector<SoundItem>& SoundCatalog();
const SoundItem* FindSound(const std::string& path);

// Loudness targets shared by the recipes and the tests.
constexpr float kEffectRms = 0.25f; // loudest 100 ms window
constexpr float kMusicRms = 0.1f;   // whole loop: its loudest 100 ms a few dB under the effects
constexpr float kPeakCap = 0.89f;   // -1 dBFS
constexpr double kEffectWindow = 0.1;

} // namespace Tools::Sound
