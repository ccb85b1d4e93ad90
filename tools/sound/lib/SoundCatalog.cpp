/*
 * Synthesizes the game's sound effects and music from tones, noise and filters, and lists them by
 * asset path. Effects are layered into a buffer of silence and pass through a shared finishing
 * step; songs are rendered bar by bar from a small description and levelled over their whole
 * length. Build pairs each path with a function that renders it, so listing the catalogue renders
 * nothing. SoundCatalog creates that list once, on first use, and FindSound searches it. Noise
 * seeds are written out as constants, so sounds do not depend on the order in which they are
 * rendered.
 */
#include "tools/sound/lib/SoundCatalog.h"
#include <cmath>

namespace Tools::Sound {

namespace {

// These prefixes become part of each item's path, and FindSound compares whole paths, so callers
// must use the same folders.
const std::string kSfx = "Assets/GameMain/Sounds/";
const std::string kMusic = "Assets/GameMain/Music/";

// Fades the ends so that a sound does not click as it starts or stops, then sets the loudness.
// Levelling goes last so it measures the buffer as it will be heard. Sounds built on a finished
// one come through here again, because the added layers change the level.
Buffer Finish(Buffer b) {
    FadeEdges(b, 0.001, 0.012);
    Level(b, kEffectRms, kPeakCap, kEffectWindow);
    return b;
}

Buffer Silence(double seconds) {
    return Buffer(static_cast<size_t>(Samples(seconds)), 0.f);
}

// ---- guns: a noise crack, a low thump and a tail; each weapon its own balance ----
Buffer Shot(double length, float crackHz, float thumpHz, double tail, uint32_t seed, float thumpGain) {
    // The layers below are mixed into this empty buffer, each with its own gain. Those gains set
    // only the balance, as Finish decides the final loudness.
    Buffer b = Silence(length);
    Buffer crack = NoiseBurst(length, seed);
    // The crack's band falls to three tenths of where it starts: 3800 Hz drops to 1140 for the
    // pistol.
    BandSweep(crack, crackHz, crackHz * 0.3f, 1.2f);
    ExpDecay(crack, tail);
    MixInto(b, crack, 0, 0.7f);
    // The body of the shot: a falling sine and low-passed noise, loud enough against the crack
    // that the shot is a bang and not a hiss.
    Buffer thump = Tone(std::min(length, 0.25), thumpHz, thumpHz * 0.4f, 0);
    ExpDecay(thump, 0.18);
    MixInto(b, thump, 0, thumpGain * 2.2f);
    // The three noise layers use seed, seed + 1 and seed + 2; with one seed for all, they would be
    // the same noise stacked on itself.
    Buffer boom = NoiseBurst(std::min(length, 0.2), seed + 2);
    LowPass(boom, 260);
    // A second pass makes the cut above 260 Hz steeper than one filter gives.
    LowPass(boom, 260);
    ExpDecay(boom, 0.15);
    MixInto(b, boom, 0, thumpGain * 3.0f);
    // Ten milliseconds of noise with the lows removed sharpens the very start of the shot.
    Buffer snap = NoiseBurst(0.01, seed + 1);
    HighPass(snap, 3000);
    MixInto(b, snap, 0, 0.8f);
    return Finish(b);
}

Buffer Shotgun() {
    // Shot returns a finished sound, so the pump's gain of 0.25 is relative to an already levelled
    // shot. The pump runs from 0.42 to 0.47 s, inside the 0.6 s buffer.
    Buffer b = Shot(0.6, 2600, 110, 0.5, 31, 1.3f);
    Buffer pump = NoiseBurst(0.05, 32);
    BandSweep(pump, 1500, 900, 3);
    MixInto(b, pump, Samples(0.42), 0.25f);
    return Finish(b);
}

Buffer Sniper() {
    Buffer b = Shot(0.6, 5200, 90, 0.25, 41, 1.0f);
    // A long echo off the walls.
    Buffer echo = b;
    LowPass(echo, 1800);
    // Both echoes come from a copy taken before either was mixed in, so the second does not repeat
    // the first. The later one is quieter.
    MixInto(b, echo, Samples(0.16), 0.35f);
    MixInto(b, echo, Samples(0.34), 0.15f);
    return Finish(b);
}

// ---- breaking ----
Buffer Crumble(uint32_t seed, float baseHz, int chunks, double length) {
    Buffer b = Silence(length);
    // One generator supplies time, pitch and gain for each chunk in that order; an extra draw
    // anywhere would change every chunk after it.
    Noise r(seed);
    Buffer thud = Tone(0.3, baseHz, baseHz * 0.5f, 0);
    ExpDecay(thud, 0.3);
    MixInto(b, thud, 0, 1.2f);
    for (int i = 0; i < chunks; ++i) {
        // Maps a draw between -1 and 1 onto the first 70 percent of the sound. At 0.6 s a chunk
        // starts by 0.42 and its 0.09 s still fit.
        double at = (0.5f + 0.5f * r.Next()) * (length * 0.7);
        Buffer c = NoiseBurst(0.09, seed * 7 + static_cast<uint32_t>(i));
        // From 2 to 10 times the base pitch, so a base of 70 Hz gives chunks between 140 and 700
        // Hz.
        float hz = baseHz * (6 + 4 * r.Next());
        BandSweep(c, hz, hz * 0.6f, 2.0f);
        ExpDecay(c, 0.08);
        MixInto(b, c, Samples(at), 0.5f + 0.3f * r.Next());
    }
    Buffer dust = NoiseBurst(length, seed + 5);
    LowPass(dust, 900);
    ExpDecay(dust, length);
    MixInto(b, dust, 0, 0.5f);
    return Finish(b);
}

Buffer WoodBreak(uint32_t seed) {
    Buffer b = Silence(0.4);
    Noise r(seed);
    for (int i = 0; i < 5; ++i) {
        // The first crack always falls at 0 and is twice as loud as the rest, so the break answers
        // the hit at once. The others scatter over the next 0.22 s.
        double at = i == 0 ? 0 : (0.5 + 0.5 * r.Next()) * 0.22;
        Buffer c = NoiseBurst(0.07, seed + static_cast<uint32_t>(i) * 13);
        float hz = 700 + 500 * r.Next();
        BandSweep(c, hz * 1.5f, hz, 4.0f);
        ExpDecay(c, 0.07);
        MixInto(b, c, Samples(at), i == 0 ? 1.2f : 0.6f);
    }
    Buffer knock = Tone(0.12, 190, 120, 3);
    ExpDecay(knock, 0.12);
    MixInto(b, knock, 0, 0.8f);
    return Finish(b);
}

// ---- character ----
Buffer Death() {
    Buffer b = Silence(1.0);
    Buffer fall = Tone(0.7, 440, 110, 3);
    AttackRelease(fall, 0.01, 0.3);
    MixInto(b, fall, 0, 0.6f);
    Buffer thud = Kick(0.7f);
    // The thud lands at 0.55 s, while the 0.7 s falling tone is dying away, so the two overlap
    // without a gap.
    MixInto(b, thud, Samples(0.55), 1.0f);
    return Finish(b);
}

Buffer Blips(const std::vector<int>& notes, double step, double each, int wave, float glide = 1) {
    // Notes start one step apart and may overlap. Two notes with a step of 0.05 and 0.1 s each
    // give 0.2 s, of which the last 0.05 stays silent.
    Buffer b = Silence(step * static_cast<double>(notes.size()) + each);
    for (size_t i = 0; i < notes.size(); ++i) {
        float hz = NoteHz(notes[i]);
        // A glide of 1 holds the pitch; any other value multiplies it over the length of the note.
        Buffer t = Tone(each, hz, hz * glide, wave);
        ExpDecay(t, each);
        FadeEdges(t, 0.002, 0.01);
        MixInto(b, t, Samples(step * static_cast<double>(i)), 0.8f);
    }
    return Finish(b);
}

Buffer ChestTick() {
    Buffer b = Silence(0.32);
    for (int i = 0; i < 3; ++i) {
        // Each tick starts 120 Hz below the one before: 1400, 1280, 1160.
        Buffer t = Tone(0.06, 1400 - 120 * i, 1200 - 120 * i, 3);
        ExpDecay(t, 0.06);
        MixInto(b, t, Samples(i * 0.07), 0.7f);
    }
    Buffer clunk = Tone(0.12, 300, 160, 3);
    ExpDecay(clunk, 0.12);
    // The last tick starts at 0.14 s and lasts 0.06, so the clunk follows it directly.
    MixInto(b, clunk, Samples(0.2), 1.0f);
    return Finish(b);
}

Buffer ChestOpen() {
    Buffer b = Silence(0.9);
    Buffer creak = Tone(0.25, 180, 260, 2);
    BandSweep(creak, 600, 1200, 6);
    AttackRelease(creak, 0.02, 0.08);
    MixInto(b, creak, 0, 0.5f);
    for (int i = 0; i < 4; ++i) {
        int notes[] = {72, 76, 79, 84};
        Buffer p = Pluck(NoteHz(notes[i]), 0.6, 0.7f);
        // Notes enter at 0.20, 0.26, 0.32 and 0.38 s and ring for 0.6 s each, so they pile up into
        // a chord.
        MixInto(b, p, Samples(0.2 + i * 0.06), 0.5f);
    }
    return Finish(b);
}

Buffer Gate(bool open) {
    Buffer b = Silence(0.5);
    // Opening rises in pitch and closing falls, which tells the two apart by ear.
    Buffer whirr = Tone(0.38, open ? 90 : 160, open ? 160 : 80, 2);
    LowPass(whirr, 900);
    AttackRelease(whirr, 0.03, 0.08);
    MixInto(b, whirr, 0, 0.7f);
    Buffer clunk = Metal(open ? 300 : 220, 0.15);
    // The clunk comes just before the 0.38 s whirr ends, as if the gate had reached its stop.
    MixInto(b, clunk, Samples(open ? 0.36 : 0.32), 0.5f);
    return Finish(b);
}

Buffer ShieldBlock() {
    Buffer b = Metal(520, 0.5);
    Buffer hit = NoiseBurst(0.02, 61);
    MixInto(b, hit, 0, 0.6f);
    return Finish(b);
}

Buffer Click(float hz, double len) {
    Buffer b = Tone(len, hz, hz * 0.7f, 3);
    ExpDecay(b, len);
    Buffer tick = NoiseBurst(0.004, 71);
    MixInto(b, tick, 0, 0.5f);
    return Finish(b);
}

Buffer Sting(const std::vector<int>& melody, const std::vector<int>& chord, double step) {
    // The extra second leaves room for the closing chord.
    double len = step * static_cast<double>(melody.size()) + 1.0;
    Buffer b = Silence(len);
    for (size_t i = 0; i < melody.size(); ++i) {
        Buffer p = Pluck(NoteHz(melody[i]), 0.5, 0.8f);
        MixInto(b, p, Samples(step * static_cast<double>(i)), 0.6f);
    }
    // The chord enters together with the last melody note: four notes 0.1 s apart put it at 0.3 s.
    // The melody must not be empty, as its size less one would wrap around.
    double at = step * static_cast<double>(melody.size() - 1);
    for (int n : chord) {
        Buffer p = Pad(NoteHz(n), 1.0);
        MixInto(b, p, Samples(at), 0.25f);
    }
    return Finish(b);
}

Buffer Alert() {
    // Two rising notes, each a triangle with a sine an octave up: sharp enough to cut through the
    // music, with no offset from an uneven wave.
    Buffer b = Silence(0.3);
    auto note = [&](double at, double len, int from, int to) {
        Buffer t = Tone(len, NoteHz(from), NoteHz(to), 3);
        // Adding 12 to a midi note doubles its frequency, which gives the octave above.
        MixInto(t, Tone(len, NoteHz(from + 12), NoteHz(to + 12), 0), 0, 0.5f);
        AttackRelease(t, 0.004, len * 0.5);
        MixInto(b, t, Samples(at), 0.6f);
    };
    note(0, 0.1, 79, 81);
    // The second note starts as the first ends and is over by 0.27 s, within the 0.3 s buffer.
    note(0.1, 0.17, 84, 86);
    HighPass(b, 40);
    return Finish(b);
}

// ---- music ----

struct Song {
    // Beats per minute; together with bars it fixes the length. 120 with 16 bars, 150 with 20 and
    // 180 with 24 all come to 32 seconds.
    double bpm;
    int bars;                             // of four beats; a whole number of passes of the chords
    // Must hold at least one chord, as the bar number is taken modulo the count. The bass and some
    // leads use the first note as the root.
    std::vector<std::vector<int>> chords; // one per bar, midi notes (root first)
    int drumStyle;                        // 0 soft, 1 pop, 2 driving, 3 urgent
    int leadStyle;                        // 0 arpeggio up, 1 broken, 2 staccato, 3 tick
    float padGain;
    uint32_t seed;
};

Buffer RenderSong(const Song& s) {
    const double beat = 60.0 / s.bpm;
    const int length = Samples(beat * 4 * s.bars);
    Buffer mix(static_cast<size_t>(length), 0.f);
    // Converts beats from the start of the song into a sample index. Each position is rounded from
    // the start, so errors do not add up from bar to bar.
    auto at = [&](double beats) { return static_cast<int>(std::lround(beats * beat * kRate)); };
    Noise r(s.seed);
    const int perPass = static_cast<int>(s.chords.size());
    for (int bar = 0; bar < s.bars; ++bar) {
        // Each pass of the chords plays differently, so the loop is not heard repeating: the
        // first plain, the second with the lead an octave up, the third a breakdown (no kick or
        // snare, the chords started further on, a fuller pad), the fourth plain with a snare fill
        // into the loop's start.
        const int pass = (bar / perPass) % 4;
        const bool lastBarOfPass = bar % perPass == perPass - 1;
        const bool breakdown = pass == 2;
        // The breakdown enters two chords on: with four chords, bar 8 takes chord (8 + 2) % 4 = 2
        // instead of 0.
        const size_t chordAt = static_cast<size_t>(bar + (breakdown ? 2 : 0)) % s.chords.size();
        const auto& ch = s.chords[chordAt];
        double b0 = bar * 4.0;
        // Pad: the chord held for the bar.
        if (s.padGain > 0)
            for (int n : ch)
                MixInto(mix, Pad(NoteHz(n), beat * 4.2), at(b0), s.padGain * (breakdown ? 1.8f : 1.f), true);
        // Bass.
        int root = ch[0] - 24;
        if (s.drumStyle >= 2) {
            // Eight half-beat notes, with the fourth and eighth an octave up. Each lasts 0.45 of a
            // beat, which leaves a small gap before the next.
            for (int e = 0; e < 8; ++e)
                MixInto(mix, Bass(NoteHz(root + (e % 4 == 3 ? 12 : 0)), beat * 0.45), at(b0 + e * 0.5), 0.45f,
                        true);
        } else {
            // The quieter styles play the root for two beats, then the fifth above it (7
            // semitones), then the root again.
            MixInto(mix, Bass(NoteHz(root), beat * 1.8), at(b0), 0.5f, true);
            MixInto(mix, Bass(NoteHz(root + 7), beat * 0.9), at(b0 + 2), 0.4f, true);
            MixInto(mix, Bass(NoteHz(root), beat * 0.9), at(b0 + 3), 0.4f, true);
        }
        // Drums.
        for (int st = 0; st < 16; ++st) {
            // Sixteen steps of a quarter beat make a bar, so steps 0, 4, 8 and 12 are the beats.
            double t = b0 + st * 0.25;
            bool kick = false, snare = false, hat = false;
            switch (s.drumStyle) {
            case 0:
                kick = st == 0 || st == 10;
                snare = st == 8;
                hat = st % 4 == 2;
                break;
            case 1:
                kick = st == 0 || st == 6 || st == 8;
                snare = st == 4 || st == 12;
                hat = st % 2 == 0;
                break;
            case 2:
                kick = st % 4 == 0 || st == 14;
                snare = st == 4 || st == 12;
                hat = true;
                break;
            default:
                kick = st % 4 == 0;
                snare = st == 4 || st == 12 || st == 15;
                hat = true;
                break;
            }
            // Hats are left running, so the breakdown keeps its pulse.
            if (breakdown) kick = snare = false;
            // The fill adds a snare on every step of the last beat, on top of the style's own
            // pattern.
            if (pass == 3 && lastBarOfPass && st >= 12) snare = true;
            if (kick) MixInto(mix, Kick(), at(t), 0.8f, true);
            // The seed depends on the step and not the bar, so hits within a bar differ while each
            // bar repeats the same set.
            if (snare) MixInto(mix, Snare(s.seed + static_cast<uint32_t>(st)), at(t), 0.45f, true);
            if (hat)
                MixInto(mix, Hat(s.seed + 100 + static_cast<uint32_t>(st), st % 4 == 2 ? 0.08 : 0.04), at(t),
                        0.18f, true);
        }
        // Lead.
        for (int st = 0; st < 16; ++st) {
            double t = b0 + st * 0.25;
            // Zero means no note on this step, which is why the octave shift below tests for it
            // first.
            int n = 0;
            float g = 0.22f;
            double len = beat * 0.9;
            switch (s.leadStyle) {
            case 0:
                // Walks up the chord on every second step and moves an octave up halfway through
                // the bar. With 57, 60, 64 it plays 57, 60, 64, 57, 72, 76, 69, 72.
                if (st % 2 == 0) n = ch[static_cast<size_t>(st / 2) % ch.size()] + 12 * (st >= 8);
                break;
            case 1:
                // Every third step gives notes at 0, 3, 6, 9, 12 and 15, which pull against the
                // beat and start over with each bar.
                if (st % 3 == 0) n = ch[static_cast<size_t>(st / 3) % ch.size()] + 12;
                break;
            case 2:
                // The first draw decides whether the note sounds and the second picks the chord
                // note. The second is made only when the first passes, so changing the threshold
                // alters the rest of the melody.
                if (st % 2 == 0 && r.Next() > -0.3f)
                    n = ch[static_cast<size_t>(r.Next() > 0 ? 0 : 2) % ch.size()] + 12;
                len = beat * 0.3;
                g = 0.2f;
                break;
            default:
                if (st % 4 == 0) n = ch[0] + 24;
                len = beat * 0.2;
                g = 0.16f;
                break;
            }
            if (n && pass == 1) n += 12;
            if (n) MixInto(mix, Pluck(NoteHz(n), len, 0.6f), at(t), g, true);
        }
    }
    // Centred by taking out the mean, which (unlike a filter) keeps the loop's join seamless.
    double mean = 0;
    for (float x : mix)
        mean += x;
    mean /= static_cast<double>(mix.size());
    for (float& x : mix)
        x -= static_cast<float>(mean);
    // Levelled over the song's full length, not the short window used for effects. Finish is not
    // used, because fading the edges would leave a dip at every turn of the loop.
    Level(mix, kMusicRms, kPeakCap, static_cast<double>(mix.size()) / kRate);
    return mix;
}

Buffer MenuMusic() {
    // Each song's bars are four times its chord count (16 over 4, 20 over 5, 24 over 6), so every
    // variation in RenderSong is heard exactly once per loop.
    return RenderSong({120, 16, {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}, 0, 0, 0.22f, 11});
}
Buffer MainUiMusic() {
    return RenderSong({120, 16, {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}}, 1, 1, 0.16f, 12});
}
Buffer BattleMusic() {
    return RenderSong(
        {150, 20, {{50, 53, 57}, {50, 53, 57}, {46, 50, 53}, {48, 52, 55}, {45, 49, 52}}, 2, 2, 0.12f, 13});
}
Buffer TimedMusic() {
    return RenderSong({180,
                       24,
                       {{52, 55, 59}, {48, 52, 55}, {50, 54, 57}, {47, 51, 54}, {52, 55, 59}, {47, 51, 54}},
                       3,
                       3,
                       0.1f,
                       14});
}

Buffer Whoosh(double len, float fromHz, float toHz, uint32_t seed, double attackShare) {
    Buffer b = NoiseBurst(len, seed);
    BandSweep(b, fromHz, toHz, 1.5f);
    // Rise and fall together fill the whole length: 0.3 s with a share of 0.4 swells for 0.12 s
    // and fades for 0.18.
    AttackRelease(b, len * attackShare, len * (1 - attackShare));
    return Finish(b);
}

// All kinds share one swish and a low hit. Kind 2 adds a metallic ring, 3 a second swish with the
// hit moved back to 0.3 s to follow it, and 4 a hum underneath.
Buffer Slash(int kind) {
    Buffer b = Silence(0.45);
    auto swish = [&](double at, float from, float to, uint32_t seed, float gain) {
        Buffer w = NoiseBurst(0.18, seed);
        BandSweep(w, from, to, 2.5f);
        AttackRelease(w, 0.05, 0.12);
        MixInto(b, w, Samples(at), gain);
    };
    swish(0, 6000, 1200, 51 + static_cast<uint32_t>(kind), 1.0f);
    if (kind == 3) swish(0.16, 6500, 1500, 57, 0.9f);
    Buffer hit = Tone(0.2, 160, 60, 0);
    ExpDecay(hit, 0.2);
    MixInto(b, hit, Samples(kind == 3 ? 0.3 : 0.13), 0.9f);
    if (kind == 2) MixInto(b, Metal(880, 0.3), Samples(0.1), 0.35f);
    if (kind == 4) {
        Buffer hum = Tone(0.4, 110, 90, 3);
        AttackRelease(hum, 0.05, 0.25);
        MixInto(b, hum, 0, 0.4f);
    }
    return Finish(b);
}

Buffer Grunt() {
    // A vowel-like buzz through two formants, falling in pitch.
    Buffer src = Tone(0.28, 180, 120, 2);
    // Each band needs its own copy, since BandSweep changes the buffer it is given.
    Buffer a = src, c = src;
    BandSweep(a, 700, 600, 5);
    BandSweep(c, 1200, 1000, 5);
    Buffer b = Silence(0.3);
    MixInto(b, a, 0, 1.0f);
    MixInto(b, c, 0, 0.6f);
    AttackRelease(b, 0.02, 0.15);
    return Finish(b);
}

Buffer Footsteps() {
    // Two light steps in half a second, rendered round so the loop joins.
    Buffer b = Silence(0.5);
    for (int i = 0; i < 2; ++i) {
        Buffer st = NoiseBurst(0.06, 111 + static_cast<uint32_t>(i));
        LowPass(st, 1800);
        ExpDecay(st, 0.06);
        Buffer th = Tone(0.05, 120, 80, 0);
        ExpDecay(th, 0.05);
        MixInto(st, th, 0, 0.8f);
        FadeEdges(st, 0.001, 0.01);
        // Steps at 0 and 0.25 s in a 0.5 s buffer keep the same spacing across the loop's join.
        MixInto(b, st, Samples(i * 0.25), 1.0f);
    }
    // Each step has already been faded on its own, so only the level is set here and the loop's
    // ends are left alone.
    Level(b, kEffectRms, kPeakCap, kEffectWindow);
    return b;
}

Buffer EmptyClick() {
    Buffer b = Silence(0.12);
    Buffer c1 = NoiseBurst(0.01, 121);
    HighPass(c1, 2000);
    MixInto(b, c1, 0, 1.0f);
    MixInto(b, Metal(1800, 0.05), Samples(0.03), 0.5f);
    return Finish(b);
}

Buffer Ratchet() {
    Buffer b = Silence(0.5);
    for (int i = 0; i < 10; ++i) {
        Buffer c = NoiseBurst(0.03, 131 + static_cast<uint32_t>(i));
        BandSweep(c, 2600, 2200, 3);
        ExpDecay(c, 0.03);
        Buffer knock = Tone(0.03, 900, 700, 3);
        ExpDecay(knock, 0.03);
        MixInto(c, knock, 0, 0.8f);
        // The gaps widen as the ratchet slows: the second click comes at about 0.041 s and the
        // tenth at 0.457, which still fits the 0.5 s buffer.
        MixInto(b, c, Samples(i * 0.04 * (1 + i * 0.03)), 1.0f);
    }
    return Finish(b);
}

Buffer Pop() {
    Buffer b = Tone(0.12, 300, 900, 0);
    ExpDecay(b, 0.12);
    return Finish(b);
}

Buffer Buzz() {
    // Two low, falling knocks: "no" without the harshness of a buzzer.
    Buffer b = Silence(0.24);
    // The second knock is lower and starts at 0.11 s, just after the first has ended.
    for (int i = 0; i < 2; ++i) {
        float hz = i == 0 ? 240.f : 190.f;
        Buffer t = Tone(0.1, hz, hz * 0.8f, 3);
        MixInto(t, Tone(0.1, hz * 2, hz * 1.6f, 0), 0, 0.3f);
        ExpDecay(t, 0.12);
        MixInto(b, t, Samples(i * 0.11), 1.0f);
    }
    return Finish(b);
}

Buffer KaChing() {
    Buffer b = Silence(0.5);
    Buffer k = NoiseBurst(0.03, 141);
    BandSweep(k, 2000, 1500, 2);
    MixInto(b, k, 0, 0.6f);
    MixInto(b, Metal(NoteHz(96) / 2.76f, 0.4), Samples(0.06), 0.7f);
    // The second, higher ring enters 0.04 s after the first, so they are heard as two strokes.
    MixInto(b, Metal(NoteHz(100) / 2.76f, 0.35), Samples(0.1), 0.5f);
    return Finish(b);
}

Buffer TreasureOpen() {
    Buffer b = ChestOpen();
    // Blips and ChestOpen both arrive finished, so 0.4 sets the sparkle against a chest of full
    // level.
    MixInto(b, Blips({84, 88, 91, 96}, 0.05, 0.25, 0), Samples(0.3), 0.4f);
    return Finish(b);
}

Buffer ClothClick() {
    Buffer b = Whoosh(0.22, 2500, 900, 151, 0.3);
    // The click falls in the last 0.02 s of the whoosh, where the noise has nearly faded.
    MixInto(b, Click(1200, 0.05), Samples(0.2), 0.5f);
    return Finish(b);
}

std::vector<SoundItem> Build() {
    std::vector<SoundItem> v;
    auto sfx = [&](const std::string& name, std::function<Buffer()> f) {
        // Stores the function itself; the sound is rendered only when someone calls it. The flag
        // is false for effects and true for music.
        v.push_back({kSfx + name + ".wav", false, f});
    };
    auto music = [&](const std::string& name, std::function<Buffer()> f) {
        v.push_back({kMusic + name + ".wav", true, f});
    };
    sfx("ShotPistol", [] { return Shot(0.3, 3800, 180, 0.18, 21, 0.8f); });
    sfx("ShotSMG", [] { return Shot(0.16, 4400, 200, 0.1, 22, 0.6f); });
    sfx("ShotRifle", [] { return Shot(0.36, 3200, 140, 0.24, 23, 1.0f); });
    sfx("ShotShotgun", Shotgun);
    sfx("ShotSniper", Sniper);
    sfx("ShotTraining", EmptyClick);
    sfx("WallBreak1", [] { return Crumble(81, 70, 9, 0.6); });
    sfx("WallBreak2", [] { return Crumble(82, 90, 12, 0.6); });
    sfx("BoxBreak1", [] { return WoodBreak(91); });
    sfx("BoxBreak2", [] { return WoodBreak(92); });
    sfx("BoxBreak3", [] { return WoodBreak(93); });
    sfx("Slash1", [] { return Slash(1); });
    sfx("Slash2", [] { return Slash(2); });
    sfx("Slash3", [] { return Slash(3); });
    sfx("Slash4", [] { return Slash(4); });
    sfx("PlayerDie", Death);
    sfx("PlayerHurt", Grunt);
    sfx("PlayerAppear", [] { return Whoosh(0.3, 800, 3000, 161, 0.4); });
    sfx("PlayerRun", Footsteps);
    sfx("GemPickup", [] { return Blips({91, 96}, 0.05, 0.1, 3); });
    sfx("KeyPickup", [] { return Blips({76, 80, 83, 88}, 0.07, 0.2, 0); });
    sfx("ChestUnlocking", ChestTick);
    sfx("ChestOpen", ChestOpen);
    sfx("GateOpen", [] { return Gate(true); });
    sfx("GateClose", [] { return Gate(false); });
    sfx("ShieldBlock", ShieldBlock);
    sfx("EnemyAlert", Alert);
    // Opening sweeps upward and closing runs the same band downward, with its peak later in the
    // sound.
    sfx("UIOpen", [] { return Whoosh(0.2, 700, 2600, 171, 0.5); });
    sfx("UIClose", [] { return Whoosh(0.2, 2600, 700, 172, 0.7); });
    sfx("UIPop", Pop);
    sfx("UIChangeSkin", ClothClick);
    sfx("UIInvalidClick", Buzz);
    sfx("UIFinishTask", [] { return Blips({84, 91}, 0.14, 0.35, 0); });
    sfx("UIGetGem", [] { return Blips({91, 95, 98}, 0.05, 0.16, 0); });
    sfx("UIExpenses", KaChing);
    sfx("UIGetSkin", [] { return Sting({67, 72, 76, 79}, {60, 64, 67, 72}, 0.1); });
    sfx("UILevelUp", [] { return Blips({72, 76, 79, 84, 88}, 0.09, 0.3, 3); });
    sfx("UISuccess", [] { return Sting({60, 64, 67, 72, 76, 79}, {60, 64, 67, 72}, 0.11); });
    sfx("UIFail", [] { return Sting({67, 63, 60, 55}, {48, 51, 55}, 0.2); });
    sfx("UIRotation", Ratchet);
    sfx("UIOpenTreasureBox", TreasureOpen);
    music("Menu", MenuMusic);
    music("MainUI", MainUiMusic);
    music("Battle", BattleMusic);
    music("LimitedTime", TimedMusic);
    return v;
}

} // namespace

const std::vector<SoundItem>& SoundCatalog() {
    // Built on the first call and not changed afterwards, so pointers into it stay valid while the
    // program runs.
    static const std::vector<SoundItem> v = Build();
    return v;
}

// Needs the full path with folder and extension, matched exactly; an unknown path gives null. The
// result points into the catalogue, so the caller must not free it.
const SoundItem* FindSound(const std::string& path) {
    for (const auto& s : SoundCatalog())
        if (s.path == path) return &s;
    return nullptr;
}

} // namespace Tools::Sound
