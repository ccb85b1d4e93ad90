#pragma once
// A small synthesiser for the game's sound effects and music loops: oscillators, noise, envelopes,
// one-pole and state-variable filters, drum voices and plucked or padded notes, written into float
// buffers at 44.1 kHz. Everything is deterministic: noise comes from a seeded generator, so the same
// sound is the same bytes on every run.
#include <cstdint>
#include <string>
#include <vector>

namespace Tools::Sound {

constexpr int kRate = 44100;
using Buffer = std::vector<float>;

class Noise {
public:
    explicit Noise(uint32_t seed) : _s(seed ? seed : 1) {}
    float Next(); // uniform in [-1, 1]

private:
    uint32_t _s;
};

float NoteHz(int midi);
int Samples(double seconds);

// Adds `src` into `dst` from sample `at`; with `wrap`, what runs past the end continues at the
// start (a loop rendered this way joins without a seam).
void MixInto(Buffer& dst, const Buffer& src, int at, float gain = 1, bool wrap = false);

// Simple filters over a whole buffer (state starts at zero).
void LowPass(Buffer& b, float cutoffHz);
void HighPass(Buffer& b, float cutoffHz);
// Resonant band-pass whose centre moves linearly from `fromHz` to `toHz` over the buffer.
void BandSweep(Buffer& b, float fromHz, float toHz, float q);

// Envelopes multiply in place.
void ExpDecay(Buffer& b, double seconds60dB); // falls by 60 dB over the given time
void AttackRelease(Buffer& b, double attack, double release);
void FadeEdges(Buffer& b, double in, double out);

// Voices.
Buffer Tone(double seconds, float fromHz, float toHz, int wave,
            float duty = 0.5f); // 0 sine 1 square 2 saw 3 triangle
Buffer NoiseBurst(double seconds, uint32_t seed);
Buffer Kick(float punch = 1);
Buffer Snare(uint32_t seed);
Buffer Hat(uint32_t seed, double seconds = 0.05);
Buffer Pluck(float hz, double seconds, float brightness);
Buffer Pad(float hz, double seconds);
Buffer Bass(float hz, double seconds);
Buffer Metal(float hz, double seconds); // inharmonic clang

// Loudness: scales so that the loudest window (`windowSeconds`) reaches `targetRms`; a soft knee
// keeps the peak below `peakCap`.
void Level(Buffer& b, float targetRms, float peakCap, double windowSeconds);
float Peak(const Buffer& b);
float WindowRms(const Buffer& b, double windowSeconds);

// 16-bit PCM mono WAV file bytes at kRate.
std::string WavBytes(const Buffer& b);

} // namespace Tools::Sound
