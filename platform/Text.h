#pragma once
// A text label drawn with SDL_ttf's blended (anti-aliased) glyphs: UTF-8, size, a plain (regular or
// bold) or the display face, colour, nine alignments, word wrap inside the rectangle's width, line
// spacing, best-fit sizing between minSize and maxSize, and nestable <color=#RRGGBBAA>…</color> tags
// (#RRGGBB too; any other tag shows as text). Glyphs are rasterised at the output pixel size of the
// node, so scaled and rotated text stays sharp; a best fit is checked again at that size, so it never
// leaves its rectangle in a small window. The laid-out lines are cached and redone only when the text,
// size or width changes, and the glyph textures live in the renderer's text cache. While the drawn
// size changes from frame to frame (a scale tween), it is rendered at a few sizes drawn scaled. Without
// a font it draws nothing.
#include <string>
#include <vector>

#include "platform/Alignment.h"
#include "platform/FontFace.h"
#include "platform/Graphic.h"

typedef struct _TTF_Font TTF_Font;

namespace ww {

class FontLibrary;

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 48; // canvas pixels
    bool bold = false;
    bool display = false; // the game's display face (bold by design; `bold` then does not matter)
    Alignment alignment = Alignment::MiddleCenter;
    bool autoSize = false; // best fit: the largest size in [minSize, maxSize] that fits the rectangle
    int minSize = 12, maxSize = 48;
    // A wrapping best fit keeps a text on one line when that size is at least this share of the
    // wrapped fit's size.
    static constexpr int ONE_LINE_PERCENT = 80;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1.f;

    Text() { raycastTarget = false; }

    void Draw(RenderContext& ctx) const override;

    // Laid-out size in canvas pixels at the size in use: the width of the unwrapped text and the height
    // of the text as it wraps in the rectangle. {0, 0} without a font.
    Vec2 PreferredSize() const;
    // The size the text is drawn at (fontSize, or the best fit when autoSize).
    int ResolvedFontSize() const;
    // The pixel size it is drawn at when the canvas is scaled by `scale` on the output. A best fit is
    // checked again at that size and taken down until it fits: hinting makes small sizes relatively
    // wider, so a fit on the canvas could wrap or overflow in a small window.
    int OutputPixelSize(FontLibrary& fonts, float scale) const;
    FontFace Face() const { return display ? FontFace::Display : bold ? FontFace::Bold : FontFace::Regular; }

    struct Run {
        std::string text;
        bool tagged = false; // false: drawn in `color`
        Color color;
    };
    static std::vector<Run> ParseRichText(const std::string& text);

    struct Piece {
        std::string text;
        bool tagged = false;
        Color color;
        float x = 0, width = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
    };
    struct Layout {
        std::vector<Line> lines;
        float width = 0, height = 0, lineHeight = 0, ascentBox = 0;
    };
    // Lays the text out at a pixel size; maxWidth <= 0 means no wrapping.
    Layout LayOut(FontLibrary& fonts, int pixelSize, float maxWidth) const;

    // Smaller sizes are rendered exactly even while they change (cheap, and blurry when scaled).
    static constexpr int ANIMATED_MIN_PX = 16;

private:
    struct Cache {
        std::string text;
        int px = -1;
        float maxWidth = -1, lineSpacing = 0;
        FontFace face = FontFace::Regular;
        bool rich = false;
        Layout layout;
    };
    const Layout& Cached(Cache& cache, FontLibrary& fonts, int px, float maxWidth) const;
    Layout LayOutWith(TTF_Font* font, float maxWidth) const;
    int FitSize(FontLibrary& fonts) const;
    FontLibrary* ServiceFonts() const;

    mutable Cache drawCache_, measureCache_, unwrappedCache_;
    struct OutputFit {
        std::string text;
        Vec2 rect{-1, -1};
        float scale = -1;
        int size = 0, px = 0;
        FontFace face = FontFace::Regular;
        bool wrap = false, rich = false;
        float lineSpacing = 0;
    };
    mutable OutputFit outputFit_;
    mutable std::string fitText_;
    mutable Vec2 fitRect_{-1, -1};
    mutable int fitMin_ = 0, fitMax_ = 0, fitSize_ = 0;
    mutable float fitSpacing_ = 0;
    mutable FontFace fitFace_ = FontFace::Regular;
    mutable bool fitRich_ = false, fitWrap_ = false;
    mutable int drawnPx_ = -1; // output font size last drawn, to tell a scale tween
};

} // namespace ww
