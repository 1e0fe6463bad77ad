/*
 * Blends fills, copies and scaled copies of 32-bit pixels into a Target in software. The blend
 * calls check their rectangle with Inside and work row by row, largely through FillRow, PlainRow
 * and ModulatedRow; the scaled ones first gather a row of sampled texels in a per-thread buffer.
 * Those three row functions take eight pixels at a time while Wide allows it, then four, then one,
 * with the same arithmetic in each, so a changed formula must change in all three. TargetOf wraps
 * a surface as a Target, and CreateTexture prepares textures whose pixels TexturePixels can hand
 * out.
 */
#include "platform/PixelBlend.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Eight pixels at a time where the processor has AVX2 (checked once when running), with the very same
// arithmetic as the four-pixel steps.
#if defined(__SSE2__) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define WW_WIDE_BLENDS 1
#include <immintrin.h>
// Compiles one function for AVX2 while the rest keeps the build's own instruction set. Such a
// function may run only after Wide() has returned true, or the processor can stop on an unknown
// instruction.
#define WW_AVX2 __attribute__((target("avx2")))
#endif

namespace ww::pixel {

namespace {

constexpr Uint32 OPAQUE = 0xFF000000u;

// The arithmetic is SDL 2's own for these blends, so a frame looks the same to the last bit whichever
// of the two draws a piece: a fill or a modulated copy premultiplies and divides by 255, truncating; a
// plain copy of per-pixel alpha takes s * a / 256 + d * (255 - a) / 256 per channel, truncating (done
// here for red and blue side by side in one word: their lanes cannot spill into each other).

// floor(x / 255) for x up to 255 * 255 without a division; Div255Pair does it for the two 16-bit lanes
// of a word at once (red and blue).
inline Uint32 Div255(Uint32 x) {
    // For example 254 gives 255 >> 8 = 0, 255 gives 256 >> 8 = 1, and the largest input 65025
    // gives 65280 >> 8 = 255.
    return (x + 1u + (x >> 8)) >> 8;
}
inline Uint32 Div255Pair(Uint32 x) {
    // A lane holds at most 65025 and the added terms bring it to 65280, still under 65536, so red
    // never carries into blue's neighbour. The last mask drops the bits shifted down from the
    // upper lane.
    return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}
inline Uint32 Mul255(Uint32 a, Uint32 b) {
    return Div255(a * b);
}
// A pixel's red and blue, and its green, each times m / 255.
inline Uint32 ScaleRb(Uint32 p, Uint32 m) {
    // One multiplication scales both channels: each product is at most 255 * 255 and fits its own
    // 16 bits.
    return Div255Pair((p & 0xFF00FFu) * m);
}
inline Uint32 ScaleG(Uint32 p, Uint32 m) {
    return Div255(((p >> 8) & 0xFFu) * m);
}

// With s = 200, d = 100 and a = 128 a channel becomes 25600 / 256 + 12700 / 256 = 100 + 49 = 149.
// Dividing by 256 loses a little at the ends (255 * 255 >> 8 is 254), which is why PlainPixel
// handles alpha 0 and 255 before calling this.
inline Uint32 PlainOver(Uint32 s, Uint32 d, Uint32 a) {
    const Uint32 ia = 255 - a;
    const Uint32 rb = (((s & 0xFF00FFu) * a >> 8) & 0xFF00FFu) + (((d & 0xFF00FFu) * ia >> 8) & 0xFF00FFu);
    const Uint32 g = (((s & 0xFF00u) * a >> 8) & 0xFF00u) + (((d & 0xFF00u) * ia >> 8) & 0xFF00u);
    return OPAQUE | rb | g;
}

inline Uint32* Row(const Target& t, int y) {
    // The pitch counts bytes, not pixels, so the step is made on a byte pointer; widening y first
    // keeps the product from overflowing an int.
    return reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(t.pixels) + static_cast<std::ptrdiff_t>(y) * t.pitch);
}

// One pixel of each blend, as SDL computes it.
inline Uint32 FillPixel(Uint32 q, Uint32 rb, Uint32 g, Uint32 ia) {
    // rb and g arrive already multiplied by the fill's alpha. Since that alpha and ia add up to
    // 255, each sum stays within 255 and no channel carries into the next.
    return OPAQUE | (ScaleRb(q, ia) + rb) | ((ScaleG(q, ia) + g) << 8);
}
inline Uint32 PlainPixel(Uint32 p, Uint32 q) {
    const Uint32 a = p >> 24;
    return a == 255 ? p : a == 0 ? q : PlainOver(p, q, a);
}
inline Uint32 ModulatedPixel(Uint32 p, Uint32 q, SDL_Color mod) {
    Uint32 a = Mul255(p >> 24, mod.a), r = Mul255((p >> 16) & 0xFFu, mod.r), g = Mul255((p >> 8) & 0xFFu, mod.g),
           b = Mul255(p & 0xFFu, mod.b);
    // Premultiplied (a no-op at full alpha), then over: at 0 the output stays, at 255 the source shows.
    r = Mul255(r, a);
    g = Mul255(g, a);
    b = Mul255(b, a);
    const Uint32 ia = 255 - a;
    return OPAQUE | ((r + Mul255((q >> 16) & 0xFFu, ia)) << 16) | ((g + Mul255((q >> 8) & 0xFFu, ia)) << 8) |
           (b + Mul255(q & 0xFFu, ia));
}

#if defined(__SSE2__)
// Four pixels at a time, each channel in a 16-bit lane: the same arithmetic, exactly.
inline __m128i Div255x8(__m128i x) {
    // Unsigned 16-bit lanes are enough: the sum peaks at 65280 for an input of 65025. The shifts
    // must be the logical kind, since products above 32767 would count as negative in an
    // arithmetic one.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
// Each pixel's alpha lane copied over its four lanes (a pixel's channels in memory: b, g, r, a).
inline __m128i SpreadAlpha(__m128i x) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
#endif

#if defined(WW_WIDE_BLENDS)
// Switches the eight-pixel steps on and off at run time. Relaxed order is enough because the flag
// guards no other data, and a late reading only picks the other step width.
std::atomic<bool> wideAllowed{true};
bool Wide() {
    // The processor is asked once, on the first call; the switch above is read every time, and it
    // cannot turn on what the processor lacks.
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has && wideAllowed.load(std::memory_order_relaxed);
}

WW_AVX2 inline __m256i Div255x16(__m256i x) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}
WW_AVX2 inline __m256i SpreadAlpha16(__m256i x) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Four pixels' channels in 16-bit lanes, blended as the four-pixel steps blend them.
WW_AVX2 inline __m256i PlainHalf(__m256i p16, __m256i q16, __m256i full) {
    // Only the colour lanes of the result matter. The alpha lane is blended along with them, and
    // the caller overwrites it with 255 after packing.
    const __m256i a = SpreadAlpha16(p16);
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(p16, a), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(q16, _mm256_sub_epi16(full, a)), 8));
}
WW_AVX2 inline __m256i ModulatedHalf(__m256i p16, __m256i q16, __m256i tint, __m256i fade, __m256i full) {
    // Follows ModulatedPixel's order of truncating divisions: alpha times fade, then channel times
    // tint, then that times the faded alpha. Merging two of these steps would round differently
    // and part from the single-pixel result.
    const __m256i a = Div255x16(_mm256_mullo_epi16(SpreadAlpha16(p16), fade));
    const __m256i c = Div255x16(_mm256_mullo_epi16(Div255x16(_mm256_mullo_epi16(p16, tint)), a));
    return _mm256_add_epi16(c, Div255x16(_mm256_mullo_epi16(q16, _mm256_sub_epi16(full, a))));
}

// Each returns how many pixels it did (a multiple of eight); the four-pixel steps do the rest.
WW_AVX2 int FillRowWide(Uint32* d, int n, Uint32 ia, Uint32 rb, Uint32 g) {
    const __m256i zero = _mm256_setzero_si256(), inv = _mm256_set1_epi16(static_cast<short>(ia));
    // Arguments run from the highest lane down, so this puts blue, green, red and 0 in memory
    // order, twice per half. Adding 0 to the alpha lane is enough because alpha is set by the
    // final OR.
    const __m256i add = _mm256_broadcastsi128_si256(_mm_set_epi16(0, short(rb >> 16), short(g), short(rb & 0xFF), 0,
                                                                  short(rb >> 16), short(g), short(rb & 0xFF)));
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(OPAQUE));
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i q = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
        // Unpacking works inside each 128-bit half, so lo holds pixels 0, 1, 4, 5 and hi holds 2,
        // 3, 6, 7. packus works by halves too and puts them back in order, so no permute is
        // needed.
        const __m256i lo = _mm256_add_epi16(Div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(q, zero), inv)), add);
        const __m256i hi = _mm256_add_epi16(Div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(q, zero), inv)), add);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque));
    }
    return x;
}

WW_AVX2 int PlainRowWide(Uint32* d, const Uint32* s, int n) {
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(OPAQUE));
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
        const __m256i alpha = _mm256_and_si256(p, alphaMask);
        // One all-ones or all-zero mask per pixel, used first to test the whole group and then to
        // choose pixel by pixel.
        const __m256i isOpaque = _mm256_cmpeq_epi32(alpha, alphaMask), isClear = _mm256_cmpeq_epi32(alpha, zero);
        if (_mm256_movemask_epi8(isClear) == -1)
            continue;
        // Opaque groups are stored without reading the output at all, which also avoids the 254
        // that the division by 256 would make of 255.
        if (_mm256_movemask_epi8(isOpaque) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), p);
            continue;
        }
        const __m256i q = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
        __m256i out = _mm256_packus_epi16(PlainHalf(_mm256_unpacklo_epi8(p, zero), _mm256_unpacklo_epi8(q, zero), full),
                                          PlainHalf(_mm256_unpackhi_epi8(p, zero), _mm256_unpackhi_epi8(q, zero), full));
        out = _mm256_or_si256(out, alphaMask);
        // In a mixed group the blend is computed for all eight pixels, then replaced by the source
        // where it is opaque and by the old output where it is clear, as PlainPixel does.
        out = _mm256_or_si256(_mm256_and_si256(isOpaque, p), _mm256_andnot_si256(isOpaque, out));
        out = _mm256_or_si256(_mm256_and_si256(isClear, q), _mm256_andnot_si256(isClear, out));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), out);
    }
    return x;
}

WW_AVX2 int ModulatedRowWide(Uint32* d, const Uint32* s, int n, SDL_Color mod) {
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
    // The alpha lane gets 255 so that the tint leaves it alone; the fade is applied to alpha
    // separately in ModulatedHalf.
    const __m256i tint = _mm256_broadcastsi128_si256(_mm_set_epi16(255, mod.r, mod.g, mod.b, 255, mod.r, mod.g, mod.b));
    const __m256i fade = _mm256_set1_epi16(mod.a);
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(OPAQUE));
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
        // Only clear groups have a shortcut here. Opaque ones still need the full arithmetic,
        // because the tint or the fade may change them.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(p, alphaMask), zero)) == -1)
            continue;
        const __m256i q = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
        const __m256i out = _mm256_packus_epi16(
            ModulatedHalf(_mm256_unpacklo_epi8(p, zero), _mm256_unpacklo_epi8(q, zero), tint, fade, full),
            ModulatedHalf(_mm256_unpackhi_epi8(p, zero), _mm256_unpackhi_epi8(q, zero), tint, fade, full));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_or_si256(out, alphaMask));
    }
    return x;
}
#endif

void FillRow(Uint32* d, int n, SDL_Color color) {
    const Uint32 a = color.a, ia = 255 - a;
    // The colour is premultiplied once for the row. A red of 200 at alpha 128 gives 25600 / 255 =
    // 100; over an output red of 50 it adds 50 * 127 / 255 = 24, making 124.
    const Uint32 rb = (Mul255(color.r, a) << 16) | Mul255(color.b, a), g = Mul255(color.g, a);
    int x = 0;
#if defined(WW_WIDE_BLENDS)
    if (Wide())
        x = FillRowWide(d, n, ia, rb, g);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), inv = _mm_set1_epi16(static_cast<short>(ia));
    const __m128i add = _mm_set_epi16(0, short(rb >> 16), short(g), short(rb & 0xFF), 0, short(rb >> 16), short(g),
                                      short(rb & 0xFF));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(OPAQUE));
    // Goes on from where the wide step stopped, or from 0. A row of 15 pixels is done as 8 + 4 + 3
    // with AVX2 and as 12 + 3 without it.
    for (; x + 4 <= n; x += 4) {
        const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        const __m128i lo = _mm_add_epi16(Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(q, zero), inv)), add);
        const __m128i hi = _mm_add_epi16(Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(q, zero), inv)), add);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
    }
#endif
    // Finishes the last pixels, up to three after the SSE2 steps, or does the whole row where SSE2
    // is not compiled in.
    for (; x < n; ++x)
        d[x] = FillPixel(d[x], rb, g, ia);
}

// Blends by the source's own alpha with no tint or fade. Its rounding differs from ModulatedRow's
// (division by 256 against 255), so the two are not interchangeable even when mod is all 255.
void PlainRow(Uint32* d, const Uint32* s, int n) {
    int x = 0;
#if defined(WW_WIDE_BLENDS)
    if (Wide())
        x = PlainRowWide(d, s, n);
#endif
#if defined(__SSE2__)
    // Loads and stores are the unaligned kind throughout, since a row may begin at any pixel of
    // the target.
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(OPAQUE)), opaque = alphaMask;
    for (; x + 4 <= n; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        // Four clear source pixels leave the output as it is, four opaque ones replace it (a sprite's
        // clear margins and solid middle: most of its pixels).
        const __m128i alpha = _mm_and_si128(p, alphaMask);
        const __m128i isOpaque = _mm_cmpeq_epi32(alpha, alphaMask), isClear = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
        if (_mm_movemask_epi8(isClear) == 0xFFFF)
            continue;
        if (_mm_movemask_epi8(isOpaque) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), p);
            continue;
        }
        const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        auto half = [&](__m128i p16, __m128i q16) {
            const __m128i a = SpreadAlpha(p16);
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(p16, a), 8),
                                 _mm_srli_epi16(_mm_mullo_epi16(q16, _mm_sub_epi16(full, a)), 8));
        };
        __m128i out = _mm_packus_epi16(half(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero)),
                                       half(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero)));
        out = _mm_or_si128(out, opaque);
        // A fully opaque source pixel is copied, a fully clear one leaves the output (SDL's special cases).
        out = _mm_or_si128(_mm_and_si128(isOpaque, p), _mm_andnot_si128(isOpaque, out));
        out = _mm_or_si128(_mm_and_si128(isClear, q), _mm_andnot_si128(isClear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), out);
    }
#endif
    for (; x < n; ++x)
        d[x] = PlainPixel(s[x], d[x]);
}

// Blends with a tint and a fade. The scaled copies also come here with an untinted mod, to keep
// the rounding of this path.
void ModulatedRow(Uint32* d, const Uint32* s, int n, SDL_Color mod) {
    int x = 0;
#if defined(WW_WIDE_BLENDS)
    if (Wide())
        x = ModulatedRowWide(d, s, n, mod);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    const __m128i tint = _mm_set_epi16(255, mod.r, mod.g, mod.b, 255, mod.r, mod.g, mod.b);
    const __m128i fade = _mm_set1_epi16(mod.a);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(OPAQUE));
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(OPAQUE));
    for (; x + 4 <= n; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        // Four clear source pixels leave the output as it is (each channel times 255 / 255).
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(p, alphaMask), _mm_setzero_si128())) == 0xFFFF)
            continue;
        const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        auto half = [&](__m128i p16, __m128i q16) {
            // Needs the same sequence of divisions as ModulatedHalf and ModulatedPixel; the width
            // of the step must not show in the output.
            const __m128i a = Div255x8(_mm_mullo_epi16(SpreadAlpha(p16), fade));
            const __m128i c = Div255x8(_mm_mullo_epi16(Div255x8(_mm_mullo_epi16(p16, tint)), a));
            return _mm_add_epi16(c, Div255x8(_mm_mullo_epi16(q16, _mm_sub_epi16(full, a))));
        };
        const __m128i out = _mm_packus_epi16(half(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero)),
                                             half(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_or_si128(out, opaque));
    }
#endif
    for (; x < n; ++x)
        d[x] = ModulatedPixel(s[x], d[x], mod);
}

// A rectangle the blends may write: inside the target (anything else is refused, never written).
bool Inside(const Target& t, const SDL_Rect& r) {
    // The far edges are compared by subtraction, so a huge x or y cannot overflow a sum. In a
    // target 100 wide, a rectangle 30 wide may start at 0 to 70. An empty rectangle passes, and
    // the row loops then do nothing.
    return t.pixels && r.x >= 0 && r.y >= 0 && r.w >= 0 && r.h >= 0 && r.x <= t.w - r.w && r.y <= t.h - r.h;
}

} // namespace

// Tells whether the next row would use the eight-pixel steps: they must be compiled in, supported
// by the processor and allowed.
bool WideSteps() {
#if defined(WW_WIDE_BLENDS)
    return Wide();
#else
    return false;
#endif
}

void AllowWideBlends(bool allowed) {
#if defined(WW_WIDE_BLENDS)
    wideAllowed = allowed;
#else
    (void)allowed;
#endif
}

// Takes only surfaces whose pixels can be reached without locking and whose red, green and blue
// sit at bits 16, 8 and 0, as the blends assume. The Target borrows the surface's pixels, so the
// surface must outlive it.
Target TargetOf(SDL_Surface* surface) {
    if (!surface || !surface->pixels || SDL_MUSTLOCK(surface) ||
        (surface->format->format != SDL_PIXELFORMAT_RGB888 && surface->format->format != SDL_PIXELFORMAT_ARGB8888))
        return {};
    return {static_cast<Uint32*>(surface->pixels), surface->pitch, surface->w, surface->h};
}

// At alpha 255 the colour is simply written and at 0 nothing is touched. A rectangle that reaches
// outside the target is dropped whole, not clipped, so callers clip first.
void BlendFill(const Target& target, const SDL_Rect& rect, SDL_Color color) {
    if (color.a == 0 || !Inside(target, rect))
        return;
    const Uint32 c = OPAQUE | (Uint32(color.r) << 16) | (Uint32(color.g) << 8) | color.b;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        Uint32* d = Row(target, y) + rect.x;
        if (color.a == 255)
            std::fill(d, d + rect.w, c);
        else
            FillRow(d, rect.w, color);
    }
}

// src points at the pixel for the rectangle's top left corner, and srcPitch is in bytes. The
// source must hold rect.w by rect.h pixels and must not overlap the written rows, since one branch
// uses memcpy.
void BlendCopy(const Target& target, const SDL_Rect& rect, const Uint32* src, int srcPitch, SDL_Color mod,
               bool blend) {
    const bool tinted = mod.r != 255 || mod.g != 255 || mod.b != 255;
    // A zero mod.a ends the call only when blending. Without blending mod.a is not used, and the
    // pixels are still copied.
    if ((blend && mod.a == 0) || !Inside(target, rect))
        return;
    for (int y = 0; y < rect.h; ++y) {
        const Uint32* s =
            reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(src) + static_cast<std::ptrdiff_t>(y) * srcPitch);
        Uint32* d = Row(target, rect.y + y) + rect.x;
        if (!blend && !tinted) {
            std::memcpy(d, s, static_cast<std::size_t>(rect.w) * 4u);
        } else if (!blend) {
            // Without blending only the colours are tinted; the source's alpha byte goes to the
            // output as it is.
            for (int x = 0; x < rect.w; ++x) {
                const Uint32 p = s[x];
                d[x] = (p & OPAQUE) | (Mul255((p >> 16) & 0xFFu, mod.r) << 16) |
                       (Mul255((p >> 8) & 0xFFu, mod.g) << 8) | Mul255(p & 0xFFu, mod.b);
            }
        } else if (!tinted && mod.a == 255) {
            PlainRow(d, s, rect.w);
        } else {
            ModulatedRow(d, s, rect.w, mod);
        }
    }
}

// Nearest-texel scaling: each output pixel takes one source texel. With srcW 4 and rect.w 8, stepX
// is 0x8000 and posX starts at 0x4000, so the columns read texels 0, 0, 1, 1, 2, 2, 3, 3. The last
// position stays below srcW << 16, so no texel past the edge is read; the sizes must be under
// 65536 for that shift to fit.
void BlendScaled(const Target& target, const SDL_Rect& rect, const Uint32* src, int srcW, int srcH, int srcPitch,
                 SDL_Color mod) {
    if (mod.a == 0 || rect.w <= 0 || rect.h <= 0 || srcW <= 0 || srcH <= 0 || !Inside(target, rect))
        return;
    // SDL's stepping: 16.16 fixed point from the middle of the first step.
    const Uint32 stepX = (Uint32(srcW) << 16) / Uint32(rect.w), stepY = (Uint32(srcH) << 16) / Uint32(rect.h);
    // Kept between calls so that its memory is reused, one per thread so that threads do not share
    // a row. Its contents matter only until the row is blended.
    static thread_local std::vector<Uint32> sampled;
    sampled.resize(static_cast<std::size_t>(rect.w));
    Uint32 posY = stepY / 2;
    for (int y = 0; y < rect.h; ++y, posY += stepY) {
        const Uint32* s = reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(src) +
                                                          static_cast<std::ptrdiff_t>(posY >> 16) * srcPitch);
        Uint32 posX = stepX / 2;
        for (int x = 0; x < rect.w; ++x, posX += stepX)
            sampled[static_cast<std::size_t>(x)] = s[posX >> 16];
        // A scaled copy goes through SDL's general blend whatever its modulation.
        ModulatedRow(Row(target, rect.y + y) + rect.x, sampled.data(), rect.w, mod);
    }
}

// Draws only the part of a scaled copy, with the texels BlendScaled would choose there. rect sets
// the scale and may reach outside the target; part must lie inside both rect and the target, in
// target coordinates.
void BlendScaledPart(const Target& target, const SDL_Rect& rect, const SDL_Rect& part, const Uint32* src, int srcW,
                     int srcH, int srcPitch, SDL_Color mod) {
    if (mod.a == 0 || rect.w <= 0 || rect.h <= 0 || srcW <= 0 || srcH <= 0 || part.w <= 0 || part.h <= 0 ||
        !Inside(target, part) || part.x < rect.x || part.y < rect.y || part.x + part.w > rect.x + rect.w ||
        part.y + part.h > rect.y + rect.h)
        return;
    const Uint32 stepX = (Uint32(srcW) << 16) / Uint32(rect.w), stepY = (Uint32(srcH) << 16) / Uint32(rect.h);
    static thread_local std::vector<Uint32> sampled;
    sampled.resize(static_cast<std::size_t>(part.w));
    // Starts as if the columns left of the part had been stepped through. With srcW 4, rect.w 8
    // and a part 3 columns in, it is 0x4000 + 3 * 0x8000 = 0x1C000, texel 1, just as in the full
    // copy.
    const Uint32 firstX = stepX / 2 + stepX * Uint32(part.x - rect.x);
    Uint32 posY = stepY / 2 + stepY * Uint32(part.y - rect.y);
    for (int y = 0; y < part.h; ++y, posY += stepY) {
        const Uint32* s = reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(src) +
                                                          static_cast<std::ptrdiff_t>(posY >> 16) * srcPitch);
        Uint32 posX = firstX;
        for (int x = 0; x < part.w; ++x, posX += stepX)
            sampled[static_cast<std::size_t>(x)] = s[posX >> 16];
        ModulatedRow(Row(target, part.y + y) + part.x, sampled.data(), part.w, mod);
    }
}

// Lets a caller that made its own row of pixels blend it; a row not wholly inside the target is
// skipped.
void BlendRowModulated(const Target& target, int x, int y, const Uint32* src, int n, SDL_Color mod) {
    if (n > 0 && Inside(target, {x, y, n, 1}))
        ModulatedRow(Row(target, y) + x, src, n, mod);
}

void BlendRowPlain(const Target& target, int x, int y, const Uint32* src, int n) {
    if (n > 0 && Inside(target, {x, y, n, 1}))
        PlainRow(Row(target, y) + x, src, n);
}

// As BlendRowModulated, but each pixel has its own tint and fade, packed like a pixel with alpha
// on top. That is why it goes one pixel at a time.
void BlendRowModulatedEach(const Target& target, int x, int y, const Uint32* src, const Uint32* mods, int n) {
    if (n <= 0 || !Inside(target, {x, y, n, 1}))
        return;
    Uint32* d = Row(target, y) + x;
    for (int i = 0; i < n; ++i) {
        const Uint32 m = mods[i];
        d[i] = ModulatedPixel(src[i], d[i], {Uint8(m >> 16), Uint8(m >> 8), Uint8(m), Uint8(m >> 24)});
    }
}

namespace {

// SDL_SoftStretchLinear's sampling along one axis: source positions in 16.16 fixed point from the
// middle of the first step, less half a texel; the outputs before the first texel's middle and after
// the last but one's take the edge texel whole.
struct SmoothAxis {
    // The pads count the outputs at either end that read a single edge texel; At relies on them to
    // keep its second texel in range.
    int start = 0, step = 1, leftPad = 0, rightPad = 0, src = 1, dst = 1;
    SmoothAxis(int srcN, int dstN) : src(srcN), dst(dstN) {
        step = static_cast<int>((Uint32(srcN) << 16) / Uint32(dstN));
        // Half a step, rounded, less half a texel. From 4 texels to 8 outputs, step is 0x8000 and
        // start is 0x4000 - 0x8000 = -0x4000. The product needs 64 bits: at equal sizes it is
        // already 0x80000000.
        start = static_cast<int>((std::int64_t(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
        int sum = start;
        // In the 4 to 8 case the positions run from -0x4000 to 0x34000: the first is negative and
        // the last falls on texel 3, above 4 - 2, so each pad is 1. With a single texel every
        // output lands in a pad.
        for (int i = 0; i < dstN; ++i, sum += step) {
            if (sum < 0)
                ++leftPad;
            else if (static_cast<int>(Uint32(sum) >> 16) > srcN - 2)
                ++rightPad;
        }
    }
    // Output i's two texels (first, second) and the second's weight out of 128.
    void At(int i, int* first, int* second, int* weight) const {
        if (i < leftPad) {
            *first = 0;
            *second = 0;
            *weight = 0;
        } else if (i > dst - 1 - rightPad) {
            *first = src - 1;
            *second = src - 1;
            *weight = 0;
        } else {
            // The whole part picks the texel and the top seven bits of the fraction are the
            // weight. Output 1 of the 4 to 8 case is at 0x4000: texels 0 and 1, weight 32 of 128,
            // a quarter of the second.
            const int fp = start + i * step;
            *first = static_cast<int>(Uint32(fp) >> 16);
            *second = std::min(*first + 1, src - 1);
            *weight = static_cast<int>(Uint32(fp >> 9) & 127u);
        }
    }
};

} // namespace

// Scales with bilinear filtering, down the columns first and then across, and writes only the
// part. rect fixes the sampling positions, so neighbouring parts of one rect join without a seam.
// Alpha is interpolated like the colours, and the blend uses the result.
void BlendSmoothScaledPart(const Target& target, const SDL_Rect& rect, const SDL_Rect& part, const Uint32* src,
                           int srcW, int srcH, int srcPitch, SDL_Color mod, bool blend) {
    if (rect.w <= 0 || rect.h <= 0 || srcW <= 0 || srcH <= 0 || part.w <= 0 || part.h <= 0 ||
        !Inside(target, part) || part.x < rect.x || part.y < rect.y || part.x + part.w > rect.x + rect.w ||
        part.y + part.h > rect.y + rect.h || (blend && mod.a == 0))
        return;
    const SmoothAxis across(srcW, rect.w), down(srcH, rect.h);
    // Each column's two texels and the second's weight, for the part's columns, and the texels they span.
    struct Column {
        int left, right, weight;
        Uint32 weights; // the two weights side by side, for the multiply-add: second's high
    };
    static thread_local std::vector<Column> columns;
    columns.resize(static_cast<std::size_t>(part.w));
    // Starts as an empty span and grows to the texels the part's columns use, so a narrow part of
    // a wide image does not interpolate whole source rows.
    int first = srcW, last = 0;
    for (int x = 0; x < part.w; ++x) {
        Column& c = columns[std::size_t(x)];
        across.At(part.x - rect.x + x, &c.left, &c.right, &c.weight);
        c.weights = (Uint32(c.weight) << 16) | Uint32(128 - c.weight);
        first = std::min(first, c.left);
        last = std::max(last, c.right);
    }
    // A row of texels interpolated down (four 16-bit channels each, as SDL holds them between its two
    // steps), then each output pixel across from two of them.
    static thread_local std::vector<std::uint16_t> down16;
    // Texels are stored at their own source index, four channels each, so a column's left and
    // right can index it directly even when first is above 0.
    down16.resize(static_cast<std::size_t>(srcW) * 4 + 8);
    static thread_local std::vector<Uint32> row;
    row.resize(static_cast<std::size_t>(part.w));
    const bool tinted = mod.r != 255 || mod.g != 255 || mod.b != 255;
    for (int y = 0; y < part.h; ++y) {
        int top = 0, bottom = 0, w1 = 0;
        down.At(part.y - rect.y + y, &top, &bottom, &w1);
        // The two weights add up to 128, so a channel here is at most 255 * 128 = 32640. That
        // still fits a signed 16-bit lane, which the multiply-add below requires.
        const int w0 = 128 - w1;
        const Uint32* t = reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(src) + std::ptrdiff_t(top) * srcPitch);
        const Uint32* b = reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(src) + std::ptrdiff_t(bottom) * srcPitch);
        int c = first;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i wTop = _mm_set1_epi16(static_cast<short>(w0)), wBottom = _mm_set1_epi16(static_cast<short>(w1));
        for (; c + 4 <= last + 1; c += 4) {
            const __m128i tt = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + c));
            const __m128i bb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + c));
            const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(tt, zero), wTop),
                                             _mm_mullo_epi16(_mm_unpacklo_epi8(bb, zero), wBottom));
            const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(tt, zero), wTop),
                                             _mm_mullo_epi16(_mm_unpackhi_epi8(bb, zero), wBottom));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(down16.data() + std::size_t(c) * 4), lo);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(down16.data() + std::size_t(c) * 4 + 8), hi);
        }
#endif
        // Does the texels the four-wide loop left over. With a top of 100, a bottom of 200 and w1
        // = 32, a channel is 100 * 96 + 200 * 32 = 16000, which is 125 * 128.
        for (; c <= last; ++c)
            for (int k = 0; k < 4; ++k)
                down16[std::size_t(c) * 4 + std::size_t(k)] = static_cast<std::uint16_t>(
                    int((t[c] >> (8 * k)) & 0xFFu) * w0 + int((b[c] >> (8 * k)) & 0xFFu) * w1);
        int x = 0;
#if defined(__SSE2__)
        // Across with one multiply-add per channel pair, as SDL's stretch does it; four pixels packed
        // and stored at once.
        auto across4 = [&](int i) {
            const Column& col = columns[std::size_t(i)];
            const __m128i pair = _mm_unpacklo_epi16(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(down16.data() + std::size_t(col.left) * 4)),
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(down16.data() + std::size_t(col.right) * 4)));
            // Interleaving puts the left texel in the low half of each pair and the right in the
            // high half, matching the order in weights. Both steps scale by 128, so shifting by 14
            // removes 128 * 128: 16000 on both sides gives 16000 * 128 >> 14 = 125.
            return _mm_srli_epi32(_mm_madd_epi16(pair, _mm_set1_epi32(static_cast<int>(col.weights))), 14);
        };
        for (; x + 4 <= part.w; x += 4) {
            const __m128i lo = _mm_packs_epi32(across4(x), across4(x + 1)), hi = _mm_packs_epi32(across4(x + 2), across4(x + 3));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row.data() + x), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; x < part.w; ++x) {
#if defined(__SSE2__)
            // Uses the same multiply-add for the last pixels, packing one pixel with itself and
            // keeping the low 32 bits.
            const __m128i px = across4(x);
            row[std::size_t(x)] = static_cast<Uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(px, px), zero)));
#else
            const Column& col = columns[std::size_t(x)];
            const std::uint16_t* l = down16.data() + std::size_t(col.left) * 4;
            const std::uint16_t* r = down16.data() + std::size_t(col.right) * 4;
            Uint32 out = 0;
            for (int k = 0; k < 4; ++k)
                out |= Uint32((int(l[k]) * (128 - col.weight) + int(r[k]) * col.weight) >> 14) << (8 * k);
            row[std::size_t(x)] = out;
#endif
        }
        Uint32* d = Row(target, part.y + y) + part.x;
        // The finished row is written as BlendCopy would write an unscaled one. The tinted copy
        // without blending goes through BlendCopy as a one-row rectangle, so its pitch is never
        // stepped over.
        if (!blend && !tinted)
            std::memcpy(d, row.data(), static_cast<std::size_t>(part.w) * 4u);
        else if (!blend)
            BlendCopy(target, {part.x, part.y + y, part.w, 1}, row.data(), part.w * 4, mod, false);
        else if (!tinted && mod.a == 255)
            PlainRow(d, row.data(), part.w);
        else
            ModulatedRow(d, row.data(), part.w, mod);
    }
}

// Makes a blending texture from a surface, or returns null on failure. The caller owns the
// texture; the surface is only read and remains the caller's.
SDL_Texture* CreateTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface)
        return nullptr;
    SDL_RendererInfo info{};
    SDL_Texture* tex = nullptr;
    // On the software renderer an ARGB8888 surface becomes a streaming texture of the same format,
    // the only kind TexturePixels accepts. In other cases SDL chooses the format and the texture
    // is static, so TexturePixels will refuse it.
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
        surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(surface)) {
        tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface->w,
                                surface->h);
        // A texture whose upload failed is destroyed instead of being returned with undefined
        // contents.
        if (tex && SDL_UpdateTexture(tex, nullptr, surface->pixels, surface->pitch) != 0) {
            SDL_DestroyTexture(tex);
            tex = nullptr;
        }
    } else {
        tex = SDL_CreateTextureFromSurface(renderer, surface);
    }
    if (tex)
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

// Gives read access to a texture's pixels without a copy. The pointer belongs to the texture and
// must not be used after it is destroyed; the pitch is in bytes. On false the outputs may be
// partly filled, so they should be ignored.
bool TexturePixels(SDL_Texture* texture, const Uint32** pixels, int* pitch, int* width, int* height) {
    Uint32 format = 0;
    int access = 0;
    // The renderer itself is not asked about here. The streaming access stands for it, because
    // CreateTexture makes such textures on the software renderer alone.
    if (!texture || SDL_QueryTexture(texture, &format, &access, width, height) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    void* p = nullptr;
    // On the software renderer locking hands out the texture's own pixels; unlocking copies nothing.
    if (SDL_LockTexture(texture, nullptr, &p, pitch) != 0)
        return false;
    SDL_UnlockTexture(texture);
    *pixels = static_cast<const Uint32*>(p);
    return true;
}

} // namespace ww::pixel
