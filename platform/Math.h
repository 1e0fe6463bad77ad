/*
 * Plain value types with inline arithmetic, on which layout and drawing are built. Vec2 serves as
 * point and offset, Rect spans an area from its lower-left corner, and Affine2 carries Vec2 values
 * from one space to another, with products read from right to left. The arithmetic of Vec2, Rect
 * and Color checks nothing: a zero divisor or a negative size goes through as it is.
 */
#pragma once
// Small value types of the engine: 2D vectors, rectangles, colours and 2D affine transforms.
// Layout works in reference-canvas pixels (1080 x 1920, origin at the centre, y up); world units are
// the camera's view, 192 reference pixels each (see Viewport).
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ww {

constexpr float PI = 3.14159265358979323846f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares exactly, so equal positions reached by different calculations may still differ in
    // the last bit.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t is not clamped: 1.5 lands beyond b by half the distance.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0; // x, y: the lower-left corner (y up)
    constexpr float XMax() const { return x + w; }
    constexpr float YMax() const { return y + h; }
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // All four edges count as inside, so a point on the border shared by two neighbours is in
    // both. A negative width or height contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr bool operator==(const Rect&) const = default;
};

// Colour with components in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Red is the highest byte and alpha the lowest: 0xFF800040 gives r 1, g 0.502, b 0, a 0.251.
    static constexpr Color FromRgba(std::uint32_t rgba) {
        return {((rgba >> 24) & 0xFF) / 255.f, ((rgba >> 16) & 0xFF) / 255.f, ((rgba >> 8) & 0xFF) / 255.f,
                (rgba & 0xFF) / 255.f};
    }
    // The shift makes room for an opaque alpha: 0x336699 becomes 0x336699FF.
    static constexpr Color FromRgb(std::uint32_t rgb) { return FromRgba((rgb << 8) | 0xFF); }
    // Alpha is blended like the other components, and t is not clamped. Halfway from White to
    // Clear is a half-transparent grey, since Clear is black; to fade without darkening, use
    // WithAlpha(0) of the same colour as the target.
    static constexpr Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// Column-vector affine transform: p' = M * p, with M = [a c tx; b d ty].
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 Rotation(float degrees) {
        // Positive angles turn counter-clockwise with y up: 90 degrees takes (1, 0) to (0, 1).
        float r = degrees * PI / 180.f, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // (*this) * o: apply o first, then this.
    Affine2 operator*(const Affine2& o) const {
        // Order matters: Translation({10, 0}) * Scale({2, 2}) takes x 3 to 16, the reverse product
        // takes it to 26.
        return {a * o.a + c * o.b,       b * o.a + d * o.b,       a * o.c + c * o.d,
                b * o.c + d * o.d,       a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, for directions and extents rather than points.
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    Affine2 Inverse() const {
        float det = Determinant();
        // A transform that flattens the plane, such as a zero scale on one axis, cannot be undone;
        // the all-zero result sends every point to the origin instead of producing infinities.
        if (std::fabs(det) < 1e-12f)
            return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The offset is undone in the inverted axes: for scale 2 and tx 10 the inverse has scale
        // 0.5 and tx -5, so 16 goes back to 3.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

} // namespace ww
