#pragma once
// A text label drawn with SDL_ttf's blended (anti-aliased) glyphs: UTF-8, size, bold, colour, nine
// alignments, word wrap inside the rectangle's width, line spacing, best-fit sizing between minSize
// and maxSize, and nestable <color=#RRGGBBAA>…</color> tags (#RRGGBB too; any other tag shows as
// text). Glyphs are rasterised at the output pixel size of the node, so scaled and rotated text stays
// sharp (while that size changes from frame to frame, at a few sizes drawn scaled); the laid-out lines are cached and redone only when the text, size or width changes, and the
// glyph textures live in the renderer's text cache. Without a font it draws nothing.
#include <string>
#include <vector>

#include "platform/Alignment.h"
#include "platform/Graphic.h"

typedef struct _TTF_Font TTF_Font;

namespace ww {

class FontLibrary;

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 48; // canvas pixels
    bool bold = false;
    Alignment alignment = Alignment::MiddleCenter;
    bool autoSize = false; // best fit: the largest size in [minSize, maxSize] that fits the rectangle
    int minSize = 12, maxSize = 48;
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
        bool bold = false, rich = false;
        Layout layout;
    };
    const Layout& Cached(Cache& cache, FontLibrary& fonts, int px, float maxWidth) const;
    int FitSize(FontLibrary& fonts) const;
    FontLibrary* ServiceFonts() const;

    mutable Cache drawCache_, measureCache_, unwrappedCache_;
    mutable std::string fitText_;
    mutable Vec2 fitRect_{-1, -1};
    mutable int fitMin_ = 0, fitMax_ = 0, fitSize_ = 0;
    mutable float fitSpacing_ = 0;
    mutable bool fitBold_ = false, fitRich_ = false, fitWrap_ = false;
    mutable int drawnPx_ = -1; // output font size last drawn, to tell a scale tween
};

} // namespace ww
