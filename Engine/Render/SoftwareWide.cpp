// The eight-pixel paths. This file alone is compiled for AVX2, and nothing here runs unless the
// processor has it (Wide()). It uses no library templates: an instantiation compiled here could be
// linked in place of the one the rest of the program shares.
#include "Engine/Render/SoftwareWide.h"

#if defined(__AVX2__)
#include "Engine/Render/SoftwareLanes.h"

namespace Engine::SoftwareGeometry::Wide8 {

namespace {

template <class Eight> int Each8(int n, Eight eight) {
    int x = 0;
    for (; x + 8 <= n; x += 8)
        eight(x);
    return x;
}

} // namespace

int Row(Mode mode, Uint32* dst, const Uint32* src, int n, const Uint32 tint[4]) {
    const __m256i mod = TintLanes<L8>(tint);
    switch (mode) {
    case Mode::Over:
        return Each8(n, [&](int x) { Over<L8, false>(dst + x, L8::Load(src + x)); });
    case Mode::OverFrameLayout:
        return Each8(n, [&](int x) { Over<L8, true>(dst + x, L8::Load(src + x)); });
    case Mode::Tinted:
        return Each8(n, [&](int x) { TintOver<L8, false>(dst + x, L8::Load(src + x), mod); });
    case Mode::TintedOver:
        return Each8(n, [&](int x) { TintOver<L8, true>(dst + x, L8::Load(src + x), mod); });
    }
    return 0;
}

int Turned(Mode mode, Uint32* row, int n, const Samples& s, const Uint32 tint[4]) {
    const __m256i mod = TintLanes<L8>(tint);
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // Positions wrap as the four-pixel path's do: only those of samples on the texture are used.
    const auto times = [](__m256i k, int step) { return _mm256_mullo_epi32(k, _mm256_set1_epi32(step)); };
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(s.u), times(lane, s.su));
    __m256i v = _mm256_add_epi32(_mm256_set1_epi32(s.v), times(lane, s.sv));
    const __m256i u8 = _mm256_set1_epi32(static_cast<int>(8u * static_cast<Uint32>(s.su)));
    const __m256i v8 = _mm256_set1_epi32(static_cast<int>(8u * static_cast<Uint32>(s.sv)));
    const __m256i du = _mm256_set1_epi32(s.du), dv = _mm256_set1_epi32(s.dv);
    const __m256i beforeSplit = _mm256_set1_epi32(s.split - 1);
    // A texel's place: column · 1 + row · stride, from the 16-bit halves of (row, column).
    const __m256i rowStep = _mm256_set1_epi32(static_cast<int>((static_cast<Uint32>(s.stride) << 16) | 1u));
    const __m256i high = _mm256_set1_epi32(static_cast<int>(0xffff0000u));
    auto sample = [&](int x) {
        const __m256i past = _mm256_cmpgt_epi32(_mm256_add_epi32(_mm256_set1_epi32(x), lane), beforeSplit);
        const __m256i fu = _mm256_add_epi32(u, _mm256_and_si256(past, du));
        const __m256i fv = _mm256_add_epi32(v, _mm256_and_si256(past, dv));
        const __m256i at = _mm256_madd_epi16(
            _mm256_or_si256(_mm256_and_si256(fv, high), _mm256_srli_epi32(fu, 16)), rowStep);
        u = _mm256_add_epi32(u, u8);
        v = _mm256_add_epi32(v, v8);
        // Loaded one by one: a gather instruction is slower here than eight loads.
        alignas(32) int i[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(i), at);
        const Uint32* t = s.texels;
        return _mm256_setr_epi32(static_cast<int>(t[i[0]]), static_cast<int>(t[i[1]]),
                                 static_cast<int>(t[i[2]]), static_cast<int>(t[i[3]]),
                                 static_cast<int>(t[i[4]]), static_cast<int>(t[i[5]]),
                                 static_cast<int>(t[i[6]]), static_cast<int>(t[i[7]]));
    };
    switch (mode) {
    case Mode::Over:
        return Each8(n, [&](int x) { Over<L8, false>(row + x, sample(x)); });
    case Mode::Tinted:
        return Each8(n, [&](int x) { TintOver<L8, false>(row + x, sample(x), mod); });
    case Mode::TintedOver:
        return Each8(n, [&](int x) { TintOver<L8, true>(row + x, sample(x), mod); });
    case Mode::OverFrameLayout: // textures drawn turned are never in the frame's layout
        break;
    }
    return 0;
}

int Fill(Uint32* row, int n, Uint32 inva, Uint32 add) {
    const __m256i inv16 = L8::Set16(static_cast<short>(inva));
    const __m256i add16 = L8::Lo8(L8::Set32(static_cast<int>(add)), L8::Zero());
    return Each8(n, [&](int x) { L8::Store(row + x, Filled<L8>(L8::Load(row + x), inv16, add16)); });
}

int Faded(Uint32* row, Uint8* alphas, int from, int to, int width, Uint32 colour) {
    const __m256i rgb = _mm256_set1_epi32(static_cast<int>(colour & 0xffffff));
    int x = from;
    // Past the run's end only alphas of zero wait, which leave the frame as it is.
    for (; x + 7 <= to || (x <= to && x + 7 < width); x += 8) {
        long long eight;
        __builtin_memcpy(&eight, alphas + x, 8);
        if (eight == 0) continue;
        __builtin_memset(alphas + x, 0, 8);
        const __m256i a = _mm256_slli_epi32(_mm256_cvtepu8_epi32(_mm_cvtsi64_si128(eight)), 24);
        L8::Store(row + x, Blend<L8, false>(L8::Or(rgb, a), L8::Load(row + x)));
    }
    return x;
}

} // namespace Engine::SoftwareGeometry::Wide8

#else
// Built for a processor without AVX2: Wide() is never true, and these draw nothing.
namespace Engine::SoftwareGeometry::Wide8 {
int Row(Mode, Uint32*, const Uint32*, int, const Uint32[4]) {
    return 0;
}
int Turned(Mode, Uint32*, int, const Samples&, const Uint32[4]) {
    return 0;
}
int Fill(Uint32*, int, Uint32, Uint32) {
    return 0;
}
int Faded(Uint32*, Uint8*, int from, int, int, Uint32) {
    return from;
}
} // namespace Engine::SoftwareGeometry::Wide8
#endif
