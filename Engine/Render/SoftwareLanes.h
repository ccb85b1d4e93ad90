#pragma once
// The software frame's per-pixel arithmetic in 16-bit lanes, written once for a register of four
// pixels (SSE2, every x86-64) and for one of eight (AVX2, where the processor has it). The eight
// lanes unpack, shuffle and pack within each half of the register, so pixels keep their places as
// they do in four. Included by SoftwareGeometry.cpp and by SoftwareWide.cpp, which alone is
// compiled for AVX2.
//
// Everything here has internal linkage: the AVX2 file's copies of these functions, even of the
// four-pixel ones, use AVX2 encodings, and must never be linked in place of the others.
#include <SDL.h>
#include <immintrin.h>

namespace Engine::SoftwareGeometry {
namespace {

// Four pixels: the operations the arithmetic below is written in.
struct L4 {
    using V = __m128i;
    static constexpr int kPixels = 4;
    static V Zero() { return _mm_setzero_si128(); }
    static V Set16(short v) { return _mm_set1_epi16(v); }
    static V Set32(int v) { return _mm_set1_epi32(v); }
    static V Set64(long long v) { return _mm_set1_epi64x(v); }
    static V Lo8(V a, V b) { return _mm_unpacklo_epi8(a, b); }
    static V Hi8(V a, V b) { return _mm_unpackhi_epi8(a, b); }
    static V Pack(V a, V b) { return _mm_packus_epi16(a, b); }
    static V AlphaEach(V a) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(a, 0xff), 0xff); }
    static V And(V a, V b) { return _mm_and_si128(a, b); }
    static V AndNot(V a, V b) { return _mm_andnot_si128(a, b); }
    static V Or(V a, V b) { return _mm_or_si128(a, b); }
    static V Xor(V a, V b) { return _mm_xor_si128(a, b); }
    static V Add16(V a, V b) { return _mm_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }
    static V Mul16(V a, V b) { return _mm_mullo_epi16(a, b); }
    static V MulHi16(V a, V b) { return _mm_mulhi_epu16(a, b); }
    static V Shr16(V a, int n) { return _mm_srli_epi16(a, n); }
    static V Shr32(V a, int n) { return _mm_srli_epi32(a, n); }
    static V Eq32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
    static bool All(V mask) { return _mm_movemask_epi8(mask) == 0xffff; }
    static V Load(const Uint32* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void Store(Uint32* p, V v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static V Tint(short r, short g, short b, short a) { return _mm_set_epi16(a, r, g, b, a, r, g, b); }
};

#ifdef __AVX2__
// Eight pixels.
struct L8 {
    using V = __m256i;
    static constexpr int kPixels = 8;
    static V Zero() { return _mm256_setzero_si256(); }
    static V Set16(short v) { return _mm256_set1_epi16(v); }
    static V Set32(int v) { return _mm256_set1_epi32(v); }
    static V Set64(long long v) { return _mm256_set1_epi64x(v); }
    static V Lo8(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
    static V Hi8(V a, V b) { return _mm256_unpackhi_epi8(a, b); }
    static V Pack(V a, V b) { return _mm256_packus_epi16(a, b); }
    static V AlphaEach(V a) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(a, 0xff), 0xff); }
    static V And(V a, V b) { return _mm256_and_si256(a, b); }
    static V AndNot(V a, V b) { return _mm256_andnot_si256(a, b); }
    static V Or(V a, V b) { return _mm256_or_si256(a, b); }
    static V Xor(V a, V b) { return _mm256_xor_si256(a, b); }
    static V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
    static V Mul16(V a, V b) { return _mm256_mullo_epi16(a, b); }
    static V MulHi16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
    static V Shr16(V a, int n) { return _mm256_srli_epi16(a, n); }
    static V Shr32(V a, int n) { return _mm256_srli_epi32(a, n); }
    static V Eq32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
    static bool All(V mask) { return _mm256_movemask_epi8(mask) == -1; }
    static V Load(const Uint32* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void Store(Uint32* p, V v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static V Tint(short r, short g, short b, short a) {
        return _mm256_set_epi16(a, r, g, b, a, r, g, b, a, r, g, b, a, r, g, b);
    }
};
#endif

// n / 255, exact for every 16-bit n: (n · 0x8081) >> 23.
template <class L> inline typename L::V Div255(typename L::V n) {
    return L::Shr16(L::MulHi16(n, L::Set16(static_cast<short>(0x8081))), 7);
}

// The tint's channels in 16-bit lanes, in a pixel's order.
template <class L> inline typename L::V TintLanes(const Uint32 mod[4]) {
    return L::Tint(static_cast<short>(mod[0]), static_cast<short>(mod[1]), static_cast<short>(mod[2]),
                   static_cast<short>(mod[3]));
}

// SDL's blended fill over frame pixels d: each channel becomes Div255(d · (255 - a)) plus the
// colour's own weighted by a (inv16: 255 - a in every 16-bit lane; add16: the weighted colour's
// channels in a pixel's order).
template <class L> inline typename L::V Filled(typename L::V d, typename L::V inv16, typename L::V add16) {
    using V = typename L::V;
    const V zero = L::Zero();
    auto half = [&](V d16) { return L::Add16(Div255<L>(L::Mul16(d16, inv16)), add16); };
    return L::Pack(half(L::Lo8(d, zero)), half(L::Hi8(d, zero)));
}

// Pixels of a straight-alpha image over the frame's, as SDL's blended blit does them; a clear
// pixel leaves the frame as it is, an opaque one replaces it. Lanes hold 16-bit channels.
//   Frame layout (SDL's x86 blitter): each colour channel becomes (s · a >> 8) + (d · (255 - a) >> 8),
//   alpha (a · 255 >> 8) + (da · (255 - a) >> 8).
//   Reordered (SDL's generic blitter, as BlendPixel): each colour channel becomes
//   d + ((s - d) · a >> 8) (the shift rounding down), alpha a + (da · (255 - a) >> 8). Only bits 8 to
//   15 of (s - d) · a count, and a 16-bit product keeps them.
template <class L, bool FrameLayout> inline typename L::V Blend(typename L::V s, typename L::V d) {
    using V = typename L::V;
    const V zero = L::Zero();
    const V alphaLane = L::Set64(static_cast<long long>(0x00ff000000000000ULL));
    const V all255 = L::Set16(0xff);
    auto half = [&](V s16, V d16) {
        V a = L::AlphaEach(s16);
        V inv = L::Xor(a, all255);
        V alpha = L::Add16(a, L::Shr16(L::Mul16(d16, inv), 8));
        if constexpr (FrameLayout) {
            (void)alpha;
            return L::Add16(L::Shr16(L::Mul16(s16, L::Or(a, alphaLane)), 8), L::Shr16(L::Mul16(d16, inv), 8));
        } else {
            V c = L::Shr16(L::Mul16(L::Sub16(s16, d16), a), 8);
            c = L::And(L::Add16(d16, c), all255);
            return L::Or(L::And(alphaLane, alpha), L::AndNot(alphaLane, c));
        }
    };
    V mixed = L::Pack(half(L::Lo8(s, zero), L::Lo8(d, zero)), half(L::Hi8(s, zero), L::Hi8(d, zero)));
    V a32 = L::Shr32(s, 24);
    V clear = L::Eq32(a32, zero), solid = L::Eq32(a32, L::Set32(255));
    mixed = L::Or(L::And(solid, s), L::AndNot(solid, mixed));
    return L::Or(L::And(clear, d), L::AndNot(clear, mixed));
}

// Straight-alpha pixels over the frame's; all clear or all opaque (most of a sprite) skip the
// arithmetic.
template <class L, bool FrameLayout> inline void Over(Uint32* dst, typename L::V s) {
    using V = typename L::V;
    const V alphas = L::Set32(static_cast<int>(0xff000000u));
    V a = L::And(s, alphas);
    if (L::All(L::Eq32(a, L::Zero()))) return;
    if (L::All(L::Eq32(a, alphas)))
        L::Store(dst, s);
    else
        L::Store(dst, Blend<L, FrameLayout>(s, L::Load(dst)));
}

// Tinted source pixels over the frame's, with BlendTinted's arithmetic in 16-bit lanes. A texel
// the tint leaves clear needs no test: s · 0 / 255 adds nothing, and d · 255 / 255 is d.
template <class L, bool Blend>
inline typename L::V Tinted(typename L::V s, typename L::V d, typename L::V mod) {
    using V = typename L::V;
    const V zero = L::Zero();
    const V alphaLane = L::Set64(static_cast<long long>(0x00ff000000000000ULL));
    auto half = [&](V s16, V d16) {
        V m = Div255<L>(L::Mul16(s16, mod));
        if constexpr (!Blend) {
            (void)d16;
            return m;
        } else {
            V a = L::AlphaEach(m);
            // Colours are weighted by the alpha; the alpha lane by 255, which keeps it.
            V c = Div255<L>(L::Mul16(m, L::Or(a, alphaLane)));
            V inv = L::Xor(a, L::Set16(0xff));
            return L::Add16(c, Div255<L>(L::Mul16(d16, inv)));
        }
    };
    return L::Pack(half(L::Lo8(s, zero), L::Lo8(d, zero)), half(L::Hi8(s, zero), L::Hi8(d, zero)));
}

// Tinted pixels over the frame's; blended, all-clear texels leave them as they are.
template <class L, bool Blend> inline void TintOver(Uint32* dst, typename L::V s, typename L::V mod) {
    if constexpr (Blend) {
        const typename L::V a = L::And(s, L::Set32(static_cast<int>(0xff000000u)));
        if (L::All(L::Eq32(a, L::Zero()))) return;
        L::Store(dst, Tinted<L, true>(s, L::Load(dst), mod));
    } else {
        L::Store(dst, Tinted<L, false>(s, s, mod));
    }
}

// The four-pixel forms under the names the rasteriser uses.
template <bool FrameLayout> inline __m128i Blend4(__m128i s, __m128i d) {
    return Blend<L4, FrameLayout>(s, d);
}
template <bool FrameLayout> inline void Over4(Uint32* dst, __m128i s) {
    Over<L4, FrameLayout>(dst, s);
}
template <bool B> inline __m128i Tinted4(__m128i s, __m128i d, __m128i mod) {
    return Tinted<L4, B>(s, d, mod);
}
template <bool B> inline void TintOver4(Uint32* dst, __m128i s, __m128i mod) {
    TintOver<L4, B>(dst, s, mod);
}

} // namespace
} // namespace Engine::SoftwareGeometry
