/*
 * Builds mono float buffers, reshapes them in place and packs the result as WAV bytes. A voice
 * starts from Tone or NoiseBurst, runs filters and envelopes over each layer, and sums the layers
 * with MixInto. Those sums may pass 1.0; Level brings a buffer to its loudness and under its peak
 * cap, so anything mixed in afterwards can break both, and WavBytes clips whatever is still out of
 * range. Only a Noise object carries state from one call to the next.
 */
#include "tools/sound/lib/Synth.h"
#include <algorithm>
#include <cmath>

namespace Tools::Sound {

namespace {
const double kTau = 6.283185307179586;
}

// Xorshift generator: a non-zero state never becomes zero, while a zero state would stay zero,
// which is why the constructor swaps seed 0 for 1. The low 24 bits, 0 to 16777215, divide to 0 to
// 2 before the shift down to -1 to 1.
float Noise::Next() {
    _s ^= _s << 13;
    _s ^= _s >> 17;
    _s ^= _s << 5;
    return static_cast<float>(_s & 0xffffff) / 8388607.5f - 1.0f;
}

float NoteHz(int midi) {
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}
int Samples(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

// The destination never grows: without wrap, samples outside it are dropped, so size it first.
void MixInto(Buffer& dst, const Buffer& src, int at, float gain, bool wrap) {
    const int n = static_cast<int>(dst.size());
    if (n == 0) return;
    for (size_t i = 0; i < src.size(); ++i) {
        long j = at + static_cast<long>(i);
        if (wrap) {
            j %= n;
            // The remainder of a negative index is negative in C++; with n = 10, index -3 becomes
            // 7.
            if (j < 0) j += n;
        } else if (j < 0 || j >= n) {
            continue;
        }
        dst[static_cast<size_t>(j)] += src[i] * gain;
    }
}

void LowPass(Buffer& b, float cutoffHz) {
    float a = static_cast<float>(1.0 - std::exp(-kTau * cutoffHz / kRate));
    float y = 0;
    for (auto& x : b)
        x = y += a * (x - y);
}

void HighPass(Buffer& b, float cutoffHz) {
    float a = static_cast<float>(1.0 - std::exp(-kTau * cutoffHz / kRate));
    float low = 0;
    for (auto& x : b) {
        // Tracks the low-pass output and subtracts it, leaving what lies above the cutoff.
        low += a * (x - low);
        x -= low;
    }
}

void BandSweep(Buffer& b, float fromHz, float toHz, float q) {
    float low = 0, band = 0;
    const size_t n = b.size();
    for (size_t i = 0; i < n; ++i) {
        float hz = fromHz + (toHz - fromHz) * (n > 1 ? static_cast<float>(i) / (n - 1) : 0.f);
        // The 16000 Hz cap holds f near 1.82, short of the 2 it would reach at half the sample
        // rate.
        float f = static_cast<float>(2.0 * std::sin(kTau * std::min(hz, 16000.f) / (2.0 * kRate)));
        float high = b[i] - low - band / q;
        // Order matters: high uses the previous sample's low and band, while low takes the band
        // just updated.
        band += f * high;
        low += f * band;
        b[i] = band;
    }
}

void ExpDecay(Buffer& b, double seconds60dB) {
    // 60 dB is a factor of 1000 in amplitude, hence the logarithm; the time must be above zero.
    double k = std::log(1000.0) / (seconds60dB * kRate);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] *= static_cast<float>(std::exp(-k * static_cast<double>(i)));
}

void AttackRelease(Buffer& b, double attack, double release) {
    const int n = static_cast<int>(b.size());
    // At least one sample each, so the ramps never divide by zero.
    int a = std::max(1, Samples(attack)), r = std::max(1, Samples(release));
    for (int i = 0; i < n; ++i) {
        float g = 1;
        if (i < a) g = static_cast<float>(i) / a;
        // Where the ramps overlap in a short buffer, the lower gain wins. The last sample keeps
        // 1/r of its level, unlike FadeEdges, which ends on exact zero.
        if (i > n - r) g = std::min(g, static_cast<float>(n - i) / r);
        b[static_cast<size_t>(i)] *= g;
    }
}

void FadeEdges(Buffer& b, double in, double out) {
    const int n = static_cast<int>(b.size());
    // Clamping to the length keeps both loops inside a short buffer; a zero-length fade skips its
    // loop.
    int a = std::min(n, Samples(in)), r = std::min(n, Samples(out));
    for (int i = 0; i < a; ++i)
        b[static_cast<size_t>(i)] *= static_cast<float>(i) / a;
    for (int i = 0; i < r; ++i)
        b[static_cast<size_t>(n - 1 - i)] *= static_cast<float>(i) / r;
}

Buffer Tone(double seconds, float fromHz, float toHz, int wave, float duty) {
    Buffer b(static_cast<size_t>(Samples(seconds)));
    double phase = 0;
    const size_t n = b.size();
    for (size_t i = 0; i < n; ++i) {
        // Exponential glide sounds even across octaves.
        double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0;
        // Both frequencies must be positive, as their ratio is raised to a power. A glide from 100
        // to 400 Hz passes 200 Hz halfway.
        double hz = fromHz * std::pow(toHz / fromHz, t);
        // Accumulating phase in cycles keeps the waveform continuous while the frequency moves;
        // dropping whole cycles holds it in 0 to 1 for the shapes below.
        phase += hz / kRate;
        phase -= std::floor(phase);
        float v = 0;
        switch (wave) {
        case 0:
            v = static_cast<float>(std::sin(kTau * phase));
            break;
        case 1:
            v = phase < duty ? 1.f : -1.f;
            break;
        case 2:
            v = static_cast<float>(2 * phase - 1);
            break;
        default:
            v = static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
            break;
        }
        b[i] = v;
    }
    return b;
}

Buffer NoiseBurst(double seconds, uint32_t seed) {
    Buffer b(static_cast<size_t>(Samples(seconds)));
    Noise nz(seed);
    for (auto& x : b)
        x = nz.Next();
    return b;
}

Buffer Kick(float punch) {
    Buffer b = Tone(0.32, 150 * punch, 42, 0);
    ExpDecay(b, 0.45);
    Buffer click = NoiseBurst(0.012, 99);
    LowPass(click, 3000);
    // Mixed in after the decay, so the click keeps its full level.
    MixInto(b, click, 0, 0.4f);
    FadeEdges(b, 0.001, 0.02);
    return b;
}

Buffer Snare(uint32_t seed) {
    Buffer b = NoiseBurst(0.22, seed);
    HighPass(b, 900);
    ExpDecay(b, 0.22);
    Buffer body = Tone(0.12, 230, 170, 3);
    ExpDecay(body, 0.12);
    MixInto(b, body, 0, 0.6f);
    FadeEdges(b, 0.001, 0.02);
    return b;
}

Buffer Hat(uint32_t seed, double seconds) {
    Buffer b = NoiseBurst(seconds, seed);
    HighPass(b, 6500);
    ExpDecay(b, seconds);
    FadeEdges(b, 0.0005, 0.005);
    return b;
}

Buffer Pluck(float hz, double seconds, float brightness) {
    Buffer b(static_cast<size_t>(Samples(seconds)), 0.f);
    for (int h = 1; h <= 6; ++h) {
        Buffer p = Tone(seconds, hz * h, hz * h, 0);
        // Higher harmonics die sooner and start quieter. At brightness 0.5 the third fades in a
        // third of the time, with gain 0.3 * 0.3 / 3 = 0.03; at 0 only the fundamental sounds.
        ExpDecay(p, seconds / (1 + (h - 1) * (1.5 - brightness)));
        MixInto(b, p, 0, static_cast<float>(std::pow(brightness * 0.6, h - 1)) / h);
    }
    FadeEdges(b, 0.002, 0.03);
    return b;
}

Buffer Pad(float hz, double seconds) {
    Buffer b(static_cast<size_t>(Samples(seconds)), 0.f);
    // Slight detuning makes the saws beat: around 250 Hz they sit 1 Hz apart.
    for (float detune : {0.996f, 1.0f, 1.004f}) {
        Buffer s = Tone(seconds, hz * detune, hz * detune, 2);
        MixInto(b, s, 0, 0.33f);
    }
    LowPass(b, hz * 3);
    // The caps total at most 5/6 of the length, so attack and release don't collide on short
    // notes.
    AttackRelease(b, std::min(0.4, seconds / 3), std::min(0.6, seconds / 2));
    return b;
}

Buffer Bass(float hz, double seconds) {
    Buffer b = Tone(seconds, hz, hz, 1, 0.4f);
    Buffer sub = Tone(seconds, hz, hz, 0);
    LowPass(b, hz * 4);
    // The sine joins after the low-pass, so the filter doesn't weaken the fundamental it adds.
    MixInto(b, sub, 0, 0.8f);
    AttackRelease(b, 0.004, std::min(0.05, seconds / 3));
    // Three times the length means a fall of only 20 dB, to a tenth, by the end of the note.
    ExpDecay(b, seconds * 3);
    return b;
}

Buffer Metal(float hz, double seconds) {
    Buffer b(static_cast<size_t>(Samples(seconds)), 0.f);
    const float ratios[] = {1.0f, 2.76f, 5.40f, 8.93f, 13.3f};
    for (int i = 0; i < 5; ++i) {
        Buffer p = Tone(seconds, hz * ratios[i], hz * ratios[i], 0);
        ExpDecay(p, seconds / (1 + i * 0.6));
        MixInto(b, p, 0, 1.0f / (1 + i));
    }
    FadeEdges(b, 0.0005, 0.03);
    return b;
}

float Peak(const Buffer& b) {
    float p = 0;
    for (float x : b)
        p = std::max(p, std::fabs(x));
    return p;
}

// Slides a sum of squares along the buffer, adding the newest sample and removing the one that
// left. For 0, 1, 1, 0 and a two-sample window the sums are 1, 2, 1, giving an RMS of 1. A window
// longer than the buffer shrinks to the whole of it.
float WindowRms(const Buffer& b, double windowSeconds) {
    const size_t n = b.size();
    if (n == 0) return 0;
    size_t w = std::min(n, static_cast<size_t>(std::max(1, Samples(windowSeconds))));
    double sum = 0, best = 0;
    for (size_t i = 0; i < n; ++i) {
        sum += static_cast<double>(b[i]) * b[i];
        if (i >= w) sum -= static_cast<double>(b[i - w]) * b[i - w];
        // Partly filled windows at the start don't count.
        if (i + 1 >= w) best = std::max(best, sum);
    }
    return static_cast<float>(std::sqrt(std::max(0.0, best) / static_cast<double>(w)));
}

void Level(Buffer& b, float targetRms, float peakCap, double windowSeconds) {
    // Gain to the target, then a soft knee above half the cap so transients cannot pass it;
    // the knee takes a little loudness, so a few passes settle the level.
    const float knee = peakCap * 0.5f, room = peakCap - knee;
    for (int pass = 0; pass < 4; ++pass) {
        float rms = WindowRms(b, windowSeconds);
        // Silent or empty buffers stay as they are; the gain would otherwise divide by zero.
        if (rms <= 0) return;
        float g = targetRms / rms;
        for (auto& x : b) {
            float a = std::fabs(x * g);
            // The curve leaves the knee at slope 1, so there is no corner. With a cap of 0.89, a
            // scaled sample of 0.89 comes out near 0.78.
            if (a > knee) a = knee + room * std::tanh((a - knee) / room);
            x = std::copysign(a, x);
        }
    }
}

std::string WavBytes(const Buffer& b) {
    std::string s;
    // Shifting out the low byte first gives the little-endian order WAV needs on any host.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&](uint16_t v) {
        s += static_cast<char>(v & 0xff);
        s += static_cast<char>(v >> 8);
    };
    const uint32_t data = static_cast<uint32_t>(b.size() * 2);
    s += "RIFF";
    // The RIFF size excludes its own first 8 bytes: 44100 samples make 88200 data bytes, a size of
    // 88236 and a file of 88244.
    u32(36 + data);
    s += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    s += "data";
    u32(data);
    for (float x : b) {
        // Clamping before scaling stops 16-bit wraparound, which would turn an overshoot into a
        // loud click.
        long v = std::lround(std::clamp(x, -1.f, 1.f) * 32767.0f);
        u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return s;
}

} // namespace Tools::Sound
