#include "platform/TriangleRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define WW_WIDE_TEXELS 1
#include <immintrin.h>
#endif

namespace ww::pixel {

namespace {

// A vertex farther out than this is left to SDL: within it every product of SDL's 32-bit set-up fits.
constexpr float COORDINATE_MAX = 4096.f;

struct Point {
    int x = 0, y = 0;
};

// SDL works in fixed point with one fractional bit: a vertex at (x, y) is truncated to whole pixels,
// then doubled; a pixel's centre is at 2 x + 1.
Point Fixed(const SDL_FPoint& p) {
    return {static_cast<int>(p.x) * 2, static_cast<int>(p.y) * 2};
}

std::int64_t Cross(Point a, Point b, std::int64_t cx, std::int64_t cy) {
    return std::int64_t(b.x - a.x) * (cy - a.y) - std::int64_t(b.y - a.y) * (cx - a.x);
}

// SDL's top-left rule: which edges keep the pixels exactly on them.
bool TopLeft(Point a, Point b, bool clockwise) {
    if (clockwise)
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { // b > 0
    const std::int64_t q = a / b;
    return q * b > a ? q - 1 : q;
}
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { // b > 0
    return -FloorDiv(-a, b);
}

// A value SDL works out per pixel as (sum of w_i * v_i) / area, truncating: stepped along a row as a
// quotient and remainder. It never falls below zero inside a triangle (the weights are not negative).
struct Stepper {
    std::int64_t q = 0, r = 0, dq = 0, dr = 0, area = 1;
    void Start(std::int64_t numerator, std::int64_t step, std::int64_t a) {
        area = a;
        q = FloorDiv(numerator, a);
        r = numerator - q * a;
        dq = FloorDiv(step, a);
        dr = step - dq * a;
    }
    void Next() {
        q += dq;
        r += dr;
        if (r >= area) {
            r -= area;
            ++q;
        }
    }
};

// One triangle's set-up, as SDL makes it: the bounding box of covered pixels cut to the clip, the
// three edge functions at the box's first pixel centre and their steps per pixel and per row.
struct Setup {
    SDL_Rect box{};
    std::int64_t area = 0;
    std::int64_t row[3]{}, stepX[3]{}, stepY[3]{}, bias[3]{};
};

bool Prepare(Point d0, Point d1, Point d2, const SDL_Rect& clip, Setup* s) {
    std::int64_t area = Cross(d0, d1, d2.x, d2.y);
    if (area == 0)
        return false;
    const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    SDL_Rect box{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
    if (!SDL_IntersectRect(&box, &clip, &box))
        return false;
    s->box = box;
    const bool clockwise = area > 0;
    s->area = clockwise ? area : -area;
    const std::int64_t sign = clockwise ? 1 : -1;
    s->stepX[0] = sign * 2 * (d1.y - d2.y);
    s->stepX[1] = sign * 2 * (d2.y - d0.y);
    s->stepX[2] = sign * 2 * (d0.y - d1.y);
    s->stepY[0] = sign * 2 * (d2.x - d1.x);
    s->stepY[1] = sign * 2 * (d0.x - d2.x);
    s->stepY[2] = sign * 2 * (d1.x - d0.x);
    const std::int64_t px = std::int64_t(box.x) * 2 + 1, py = std::int64_t(box.y) * 2 + 1;
    s->row[0] = sign * Cross(d1, d2, px, py);
    s->row[1] = sign * Cross(d2, d0, px, py);
    s->row[2] = sign * Cross(d0, d1, px, py);
    s->bias[0] = TopLeft(d1, d2, clockwise) ? 0 : -1;
    s->bias[1] = TopLeft(d2, d0, clockwise) ? 0 : -1;
    s->bias[2] = TopLeft(d0, d1, clockwise) ? 0 : -1;
    return true;
}

// The covered pixels of row y of the box, [*first, *end) counted from the box's left: every pixel
// whose three edge functions (plus their bias) are not negative. w[] gets the edge functions at
// the box's left.
bool Span(const Setup& s, int y, std::int64_t w[3], int* first, int* end) {
    std::int64_t lo = 0, hi = s.box.w; // [lo, hi)
    for (int i = 0; i < 3; ++i) {
        w[i] = s.row[i] + std::int64_t(y) * s.stepY[i];
        const std::int64_t base = w[i] + s.bias[i], step = s.stepX[i];
        if (step == 0) {
            if (base < 0)
                return false;
        } else if (step > 0) {
            lo = std::max(lo, CeilDiv(-base, step));
        } else {
            hi = std::min(hi, FloorDiv(base, -step) + 1);
        }
    }
    if (lo >= hi)
        return false;
    *first = static_cast<int>(lo);
    *end = static_cast<int>(hi);
    return true;
}

// Calls row(y, first, n, w) for each row of the box with covered pixels: n of them from first
// (counted from the box's left), w[] the edge functions at the first.
template <class Row>
void ForEachSpan(const Setup& s, Row row) {
    for (int y = 0; y < s.box.h; ++y) {
        std::int64_t w[3];
        int first = 0, end = 0;
        if (!Span(s, y, w, &first, &end))
            continue;
        for (int i = 0; i < 3; ++i)
            w[i] += first * s.stepX[i];
        row(y, first, end - first, w);
    }
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// What SDL makes of a triangle list on the software renderer: triangles one by one, except that two
// consecutive triangles sharing an edge that make an upright rectangle of one colour go as that
// rectangle (from the top-left vertex A to the bottom-right one B, in the colour of the second
// triangle's first vertex).
struct Piece {
    bool rect = false;
    int k[3]{};
};

void Plan(const SDL_Vertex* v, const int* idx, int indexCount, std::vector<Piece>* out) {
    out->clear();
    int prev[3] = {-1, -1, -1};
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int k0 = idx[i], k1 = idx[i + 1], k2 = idx[i + 2];
        if (prev[0] == -1) {
            prev[0] = k0, prev[1] = k1, prev[2] = k2;
            continue;
        }
        int shared = 0;
        for (int j = 0; j < 3; ++j)
            shared += (prev[j] == k0 || prev[j] == k1 || prev[j] == k2) ? 1 : 0;
        bool quad = shared == 2;
        int A = -1, B = -1, C = -1, C2 = -1;
        if (quad) {
            const float x0 = v[k0].position.x, y0 = v[k0].position.y, x1 = v[k1].position.x, y1 = v[k1].position.y,
                        x2 = v[k2].position.x, y2 = v[k2].position.y;
            if (x0 <= x1 && y0 <= y1)
                A = (x0 <= x2 && y0 <= y2) ? k0 : k2;
            else
                A = (x1 <= x2 && y1 <= y2) ? k1 : k2;
            if (x0 >= x1 && y0 >= y1)
                B = (x0 >= x2 && y0 >= y2) ? k0 : k2;
            else
                B = (x1 >= x2 && y1 >= y2) ? k1 : k2;
            C = (k0 != A && k0 != B) ? k0 : (k1 != A && k1 != B) ? k1 : k2;
            C2 = (prev[0] != A && prev[0] != B) ? prev[0] : (prev[1] != A && prev[1] != B) ? prev[1] : prev[2];
            const float ax = v[A].position.x, ay = v[A].position.y, bx = v[B].position.x, by = v[B].position.y;
            auto upright = [&](int c) {
                const float cx = v[c].position.x, cy = v[c].position.y;
                return (ax == cx && by == cy) || (ay == cy && bx == cx);
            };
            quad = upright(C) && upright(C2) && SameColor(v[A].color, v[B].color) &&
                   SameColor(v[A].color, v[C].color) && SameColor(v[A].color, v[C2].color);
        }
        if (quad) {
            Piece p;
            p.rect = true;
            p.k[0] = A, p.k[1] = B, p.k[2] = k0;
            out->push_back(p);
            prev[0] = -1;
        } else {
            out->push_back({false, {prev[0], prev[1], prev[2]}});
            prev[0] = k0, prev[1] = k1, prev[2] = k2;
        }
    }
    if (prev[0] != -1)
        out->push_back({false, {prev[0], prev[1], prev[2]}});
}

// SDL_RenderFillRectF with blending: the rectangle truncated to whole pixels (at least one each way).
void FillRectLikeSdl(const Target& target, const SDL_Rect& clip, const SDL_Vertex* v, const Piece& p) {
    const float x = v[p.k[0]].position.x, y = v[p.k[0]].position.y;
    const float w = v[p.k[1]].position.x - x, h = v[p.k[1]].position.y - y;
    if (w == 0.f || h == 0.f)
        return;
    SDL_Rect r{static_cast<int>(x), static_cast<int>(y), std::max(static_cast<int>(w), 1), std::max(static_cast<int>(h), 1)};
    if (SDL_IntersectRect(&r, &clip, &r))
        BlendFill(target, r, v[p.k[2]].color);
}

// The vertex colours interpolated over n pixels from the one whose edge functions are w (SDL's
// truncating division), as ARGB8888.
void InterpolatedColors(const Setup& s, const SDL_Color c[3], const std::int64_t* w, int n, Uint32* out) {
    Stepper ch[4];
    const Uint8 SDL_Color::*channel[4] = {&SDL_Color::a, &SDL_Color::r, &SDL_Color::g, &SDL_Color::b};
    for (int k = 0; k < 4; ++k) {
        const std::int64_t a = c[0].*channel[k], b = c[1].*channel[k], d = c[2].*channel[k];
        ch[k].Start(w[0] * a + w[1] * b + w[2] * d, s.stepX[0] * a + s.stepX[1] * b + s.stepX[2] * d, s.area);
    }
    for (int x = 0; x < n; ++x) {
        out[x] = (Uint32(ch[0].q) << 24) | (Uint32(ch[1].q) << 16) | (Uint32(ch[2].q) << 8) | Uint32(ch[3].q);
        for (Stepper& st : ch)
            st.Next();
    }
}

std::vector<Uint32>& RowBuffer(int n) {
    static thread_local std::vector<Uint32> row;
    if (row.size() < static_cast<std::size_t>(n))
        row.resize(static_cast<std::size_t>(n));
    return row;
}

// A plain triangle: SDL fills its covered pixels into a cleared surface of the box (the colour
// interpolated between the vertices, truncating) and blits that over the output.
void FillTriangleLikeSdl(const Target& target, const SDL_Rect& clip, const SDL_Vertex* v, const Piece& p) {
    const SDL_Vertex &v0 = v[p.k[0]], &v1 = v[p.k[1]], &v2 = v[p.k[2]];
    Setup s;
    if (!Prepare(Fixed(v0.position), Fixed(v1.position), Fixed(v2.position), clip, &s))
        return;
    const SDL_Color c[3] = {v0.color, v1.color, v2.color};
    const bool uniform = SameColor(c[0], c[1]) && SameColor(c[1], c[2]);
    const Uint32 flat = (Uint32(c[0].a) << 24) | (Uint32(c[0].r) << 16) | (Uint32(c[0].g) << 8) | c[0].b;
    std::vector<Uint32>& row = RowBuffer(s.box.w);
    ForEachSpan(s, [&](int y, int first, int n, const std::int64_t* w) {
        if (uniform) {
            if (c[0].a == 0)
                return;
            std::fill(row.begin(), row.begin() + n, flat);
        } else {
            InterpolatedColors(s, c, w, n, row.data());
        }
        BlendRowPlain(target, s.box.x + first, s.box.y + y, row.data(), n);
    });
}

#if defined(WW_WIDE_TEXELS)
// Eight pixels' texels at once (AVX2): each lane steps its own quotient and remainder eight pixels
// apart, so no carry waits for another's. u and v hold the lanes' starting quotients and remainders.
__attribute__((target("avx2"))) void SampleEight(const Uint32* texels, int pitchPixels, Uint32 area,
                                                 const int uq[8], const Uint32 ur[8], const int vq[8],
                                                 const Uint32 vr[8], int udq, Uint32 udr, int vdq, Uint32 vdr,
                                                 Uint32* out, int n) {
    __m256i qu = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(uq));
    __m256i ru = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ur));
    __m256i qv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(vq));
    __m256i rv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(vr));
    const __m256i sign = _mm256_set1_epi32(static_cast<int>(0x80000000u));
    const __m256i areaV = _mm256_set1_epi32(static_cast<int>(area));
    const __m256i lastR = _mm256_set1_epi32(static_cast<int>((area - 1u) ^ 0x80000000u));
    const __m256i dqu = _mm256_set1_epi32(udq), dru = _mm256_set1_epi32(static_cast<int>(udr));
    const __m256i dqv = _mm256_set1_epi32(vdq), drv = _mm256_set1_epi32(static_cast<int>(vdr));
    const __m256i pitch = _mm256_set1_epi32(pitchPixels);
    for (int x = 0; x + 8 <= n; x += 8) {
        const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(qv, pitch), qu);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            _mm256_i32gather_epi32(reinterpret_cast<const int*>(texels), at, 4));
        // r += dr; a carry where r reached the area (compared unsigned, as signed after flipping the
        // top bit): r -= area, q += 1.
        ru = _mm256_add_epi32(ru, dru);
        const __m256i cu = _mm256_cmpgt_epi32(_mm256_xor_si256(ru, sign), lastR);
        ru = _mm256_sub_epi32(ru, _mm256_and_si256(cu, areaV));
        qu = _mm256_sub_epi32(_mm256_add_epi32(qu, dqu), cu);
        rv = _mm256_add_epi32(rv, drv);
        const __m256i cv = _mm256_cmpgt_epi32(_mm256_xor_si256(rv, sign), lastR);
        rv = _mm256_sub_epi32(rv, _mm256_and_si256(cv, areaV));
        qv = _mm256_sub_epi32(_mm256_add_epi32(qv, dqv), cv);
    }
    // The last few: each lane's texel where it stands.
    alignas(32) int lu[8], lv[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lu), qu);
    _mm256_store_si256(reinterpret_cast<__m256i*>(lv), qv);
    const int done = n - n % 8;
    for (int j = 0; done + j < n; ++j)
        out[done + j] = texels[std::ptrdiff_t(lv[j]) * pitchPixels + lu[j]];
}
#endif

// A textured triangle: each covered pixel takes the texel its weights point at (SDL's integer texture
// coordinates, the largest one pulled in by one), modulated by the vertices' one colour and blended.
void BlitTriangleLikeSdl(const Target& target, const SDL_Rect& clip, const SDL_Vertex* v, const Piece& p,
                         const Texels& tex) {
    const SDL_Vertex &v0 = v[p.k[0]], &v1 = v[p.k[1]], &v2 = v[p.k[2]];
    Setup s;
    if (!Prepare(Fixed(v0.position), Fixed(v1.position), Fixed(v2.position), clip, &s))
        return;
    Point t[3];
    const SDL_Vertex* vs[3] = {&v0, &v1, &v2};
    for (int i = 0; i < 3; ++i)
        t[i] = {static_cast<int>(vs[i]->tex_coord.x * static_cast<float>(tex.w)),
                static_cast<int>(vs[i]->tex_coord.y * static_cast<float>(tex.h))};
    const int minX = std::min({t[0].x, t[1].x, t[2].x}), maxX = std::max({t[0].x, t[1].x, t[2].x});
    const int minY = std::min({t[0].y, t[1].y, t[2].y}), maxY = std::max({t[0].y, t[1].y, t[2].y});
    for (Point& q : t) {
        if (maxX > minX && q.x == maxX)
            --q.x;
        if (maxY > minY && q.y == maxY)
            --q.y;
    }
    const std::int64_t s20x = t[0].x - t[2].x, s21x = t[1].x - t[2].x, s20y = t[0].y - t[2].y, s21y = t[1].y - t[2].y;
    const std::int64_t stepU = s.stepX[0] * s20x + s.stepX[1] * s21x, stepV = s.stepX[0] * s20y + s.stepX[1] * s21y;
    const SDL_Color mod = v0.color;
    const SDL_Color c[3] = {v0.color, v1.color, v2.color};
    const bool uniform = SameColor(c[0], c[1]) && SameColor(c[1], c[2]);
    std::vector<Uint32>& row = RowBuffer(s.box.w);
    static thread_local std::vector<Uint32> mods;
    if (!uniform && mods.size() < static_cast<std::size_t>(s.box.w))
        mods.resize(static_cast<std::size_t>(s.box.w));
    const Uint8* texels = reinterpret_cast<const Uint8*>(tex.pixels);
    ForEachSpan(s, [&](int y, int first, int n, const std::int64_t* w) {
        const std::int64_t w0 = w[0], w1 = w[1];
        Stepper u, vv;
        const std::int64_t u0 = w0 * s20x + w1 * s21x + t[2].x * s.area, v0 = w0 * s20y + w1 * s21y + t[2].y * s.area;
        u.Start(u0, stepU, s.area);
        vv.Start(v0, stepV, s.area);
        // The coordinates move linearly along the row: when both ends of the span lie inside the
        // texture every texel between does, and the steps fit 32 bits.
        const std::int64_t uEnd = FloorDiv(u0 + (n - 1) * stepU, s.area), vEnd = FloorDiv(v0 + (n - 1) * stepV, s.area);
        const bool inside = u.q >= 0 && u.q < tex.w && uEnd >= 0 && uEnd < tex.w && vv.q >= 0 && vv.q < tex.h &&
                            vEnd >= 0 && vEnd < tex.h && s.area <= (std::int64_t(1) << 31);
#if defined(WW_WIDE_TEXELS)
        // Spans long enough for it, on a texture whose texel offsets fit 32 bits: eight at a time.
        if (inside && n >= 32 && WideSteps() && tex.pitch % 4 == 0 &&
            std::int64_t(tex.h) * (tex.pitch / 4) < (std::int64_t(1) << 31)) {
            int uq[8], vq[8];
            Uint32 ur[8], vr[8];
            for (int j = 0; j < 8; ++j) {
                Stepper a, b;
                a.Start(u0 + j * stepU, 0, s.area);
                b.Start(v0 + j * stepV, 0, s.area);
                uq[j] = static_cast<int>(a.q);
                ur[j] = static_cast<Uint32>(a.r);
                vq[j] = static_cast<int>(b.q);
                vr[j] = static_cast<Uint32>(b.r);
            }
            Stepper eu, ev;
            eu.Start(0, 8 * stepU, s.area);
            ev.Start(0, 8 * stepV, s.area);
            SampleEight(tex.pixels, tex.pitch / 4, static_cast<Uint32>(s.area), uq, ur, vq, vr,
                        static_cast<int>(eu.dq), static_cast<Uint32>(eu.dr), static_cast<int>(ev.dq),
                        static_cast<Uint32>(ev.dr), row.data(), n);
        } else
#endif
        if (inside) {
            const Uint32 area = static_cast<Uint32>(s.area);
            Uint32 ur = static_cast<Uint32>(u.r), vr = static_cast<Uint32>(vv.r);
            const Uint32 udr = static_cast<Uint32>(u.dr), vdr = static_cast<Uint32>(vv.dr);
            int uq = static_cast<int>(u.q), vq = static_cast<int>(vv.q);
            const int udq = static_cast<int>(u.dq), vdq = static_cast<int>(vv.dq);
            for (int x = 0; x < n; ++x) {
                row[static_cast<std::size_t>(x)] = reinterpret_cast<const Uint32*>(texels + std::ptrdiff_t(vq) * tex.pitch)[uq];
                ur += udr;
                const Uint32 uc = ur >= area ? 1u : 0u;
                ur -= uc * area;
                uq += udq + static_cast<int>(uc);
                vr += vdr;
                const Uint32 vc = vr >= area ? 1u : 0u;
                vr -= vc * area;
                vq += vdq + static_cast<int>(vc);
            }
        } else {
            for (int x = 0; x < n; ++x) {
                // Inside the texture whatever the coordinates (SDL's own read could leave it).
                const int tx = static_cast<int>(std::clamp<std::int64_t>(u.q, 0, tex.w - 1));
                const int ty = static_cast<int>(std::clamp<std::int64_t>(vv.q, 0, tex.h - 1));
                row[static_cast<std::size_t>(x)] =
                    reinterpret_cast<const Uint32*>(texels + std::ptrdiff_t(ty) * tex.pitch)[tx];
                u.Next();
                vv.Next();
            }
        }
        if (uniform) {
            BlendRowModulated(target, s.box.x + first, s.box.y + y, row.data(), n, mod);
        } else {
            InterpolatedColors(s, c, w, n, mods.data());
            BlendRowModulatedEach(target, s.box.x + first, s.box.y + y, row.data(), mods.data(), n);
        }
    });
}

} // namespace

bool DrawTriangles(const Target& target, const SDL_Rect& clip, const SDL_Vertex* vertices, int vertexCount,
                   const int* indices, int indexCount, const Texels* texels) {
    if (!target || !vertices || !indices || vertexCount < 3 || indexCount % 3 != 0 ||
        (texels && (!texels->pixels || texels->w <= 0 || texels->h <= 0)))
        return false;
    SDL_Rect bounds{0, 0, target.w, target.h};
    SDL_Rect inside{};
    if (!SDL_IntersectRect(&clip, &bounds, &inside))
        return true; // nothing of it can show
    for (int i = 0; i < vertexCount; ++i) {
        const SDL_Vertex& v = vertices[i];
        if (!(std::fabs(v.position.x) <= COORDINATE_MAX && std::fabs(v.position.y) <= COORDINATE_MAX))
            return false;
        if (texels && !(v.tex_coord.x >= 0.f && v.tex_coord.x <= 1.f && v.tex_coord.y >= 0.f && v.tex_coord.y <= 1.f))
            return false;
    }
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] < 0 || indices[i] >= vertexCount)
            return false;
    static thread_local std::vector<Piece> pieces;
    Plan(vertices, indices, indexCount, &pieces);
    if (texels)
        for (const Piece& p : pieces)
            if (p.rect)
                return false;
    for (const Piece& p : pieces) {
        if (texels)
            BlitTriangleLikeSdl(target, inside, vertices, p, *texels);
        else if (p.rect)
            FillRectLikeSdl(target, inside, vertices, p);
        else
            FillTriangleLikeSdl(target, inside, vertices, p);
    }
    return true;
}

} // namespace ww::pixel
