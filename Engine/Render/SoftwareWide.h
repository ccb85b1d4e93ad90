#pragma once
// Eight pixels at a time, where the processor has AVX2 (SoftwareWide.cpp, the one file compiled
// for it). Each function draws the leading multiples of eight of its pixels with the same
// arithmetic as the four-pixel paths, so the pixels are the same, and returns how many it drew;
// the caller draws the rest four at a time. Call them only while Wide() is true.
#include <SDL.h>

namespace Engine::SoftwareGeometry {

// Whether the eight-pixel paths are used: the processor has AVX2 and they are not switched off
// (UseWideLanes).
bool Wide();

namespace Wide8 {

// How source pixels go over the frame's.
enum class Mode : Uint8 {
    Over,            // straight alpha, texels reordered from the frame's layout
    OverFrameLayout, // straight alpha, texels laid out as the frame is
    Tinted,          // modulated by a tint and stored
    TintedOver,      // modulated by a tint and blended
};

// n source pixels over dst.
int Row(Mode mode, Uint32* dst, const Uint32* src, int n, const Uint32 tint[4]);

// A turned sprite's samples along a row of the frame, nearest, in 16.16 texel positions: pixel k of
// the run samples (u + k · su, v + k · sv), and from pixel split on (du, dv) more. Every sample lies
// on the texture, whose texel columns, rows and row stride (in pixels) fit 15 bits.
struct Samples {
    const Uint32* texels;
    int stride; // in pixels
    int u, v, su, sv;
    int split, du, dv;
};

// The pixels from row[0] on, n of them (Mode Over, Tinted or TintedOver).
int Turned(Mode mode, Uint32* row, int n, const Samples& s, const Uint32 tint[4]);

// SDL's blended fill of n pixels of row: each channel d becomes Div255(d · inva) plus add's (the
// colour's channels already weighted by its alpha).
int Fill(Uint32* row, int n, Uint32 inva, Uint32 add);

// A run of waiting alphas (alphas[x] for pixels from .. to of a row width wide) of one colour
// (0xRRGGBB) blended over row; each alpha read is cleared. Returns the pixel it stopped at.
int Faded(Uint32* row, Uint8* alphas, int from, int to, int width, Uint32 colour);

} // namespace Wide8
} // namespace Engine::SoftwareGeometry
