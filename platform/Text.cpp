#include "platform/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/FontLibrary.h"
#include "platform/Node.h"
#include "platform/RenderContext.h"
#include "platform/Scene.h"

namespace ww {
namespace {

// Takes six or eight digits, four bits each, so eight fill the 32 bits exactly; FF8000 becomes
// 0xFF8000. On a bad length or digit out is left untouched.
bool ParseHexColor(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8)
        return false;
    std::uint32_t v = 0;
    for (char ch : hex) {
        int d = (ch >= '0' && ch <= '9')   ? ch - '0'
                : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                           : -1;
        if (d < 0)
            return false;
        v = (v << 4) | static_cast<std::uint32_t>(d);
    }
    out = hex.size() == 6 ? Color::FromRgb(v) : Color::FromRgba(v);
    return true;
}

// Length of a UTF-8 sequence from its first byte: 0xC3 >> 5 is 6, so two bytes. A byte that cannot
// lead a sequence counts as one, which keeps the caller's loop moving.
std::size_t CodePointLength(unsigned char lead) {
    return lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
}

int TextWidth(TTF_Font* font, const std::string& s) {
    if (s.empty())
        return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
}

} // namespace

// Keeps a stack of open colours and cuts a run at each tag it accepts. Closing an inner tag
// returns to the colour around it; a tag left open lasts to the end of the text, and a closing tag
// with nothing open stays visible as text.
std::vector<Text::Run> Text::ParseRichText(const std::string& s) {
    std::vector<Run> runs;
    std::vector<Color> stack;
    std::string current;
    auto flush = [&] {
        if (current.empty())
            return;
        runs.push_back({std::move(current), !stack.empty(), stack.empty() ? Color{} : stack.back()});
        current.clear();
    };
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            std::string_view rest(s.data() + i, s.size() - i);
            if (rest.starts_with("<color=#")) {
                auto close = rest.find('>');
                Color c;
                // The eight characters of the prefix hold no closing bracket, so close is at least
                // 8 and the subtraction cannot wrap. With six digits close is 14 and 15 characters
                // are skipped. A colour that does not parse falls through and is copied as text.
                if (close != std::string_view::npos && ParseHexColor(rest.substr(8, close - 8), c)) {
                    // The run must be cut before the stack changes, because flush takes the colour
                    // from the top of the stack.
                    flush();
                    stack.push_back(c);
                    i += close + 1;
                    continue;
                }
            } else if (rest.starts_with("</color>") && !stack.empty()) {
                flush();
                stack.pop_back();
                i += 8;
                continue;
            }
        }
        current += s[i++];
    }
    flush();
    return runs;
}

Text::Layout Text::LayOut(FontLibrary& fonts, int px, float maxWidth) const {
    return LayOutWith(fonts.Get(Face(), px), maxWidth);
}

// Fills lines greedily, word by word, measuring with font. Without a font the layout is all zero;
// an empty text has the line metrics but no lines and height 0.
Text::Layout Text::LayOutWith(TTF_Font* font, float maxWidth) const {
    Layout out;
    if (!font)
        return out;
    out.lineHeight = static_cast<float>(TTF_FontLineSkip(font)) * lineSpacing;
    out.ascentBox = static_cast<float>(TTF_FontHeight(font));
    if (text.empty())
        return out;
    std::vector<Run> runs = richText ? ParseRichText(text) : std::vector<Run>{{text, false, {}}};

    // Items placed on the current line before merging into same-colour pieces.
    struct Item {
        std::string text;
        std::size_t run;
    };
    std::vector<Item> items;
    std::string lineText;
    std::string pendingSpaces;
    std::size_t pendingRun = 0;
    // Ends the line, also with no items, which is how a blank line arises. Neighbouring items of
    // one colour are joined so that they are measured and drawn as one string. Spaces still
    // pending are dropped and do not count in the width.
    auto finishLine = [&] {
        Line line;
        for (auto& it : items) {
            const Run& r = runs[it.run];
            if (!line.pieces.empty() && line.pieces.back().tagged == r.tagged &&
                (!r.tagged || line.pieces.back().color == r.color))
                line.pieces.back().text += it.text;
            else
                line.pieces.push_back({it.text, r.tagged, r.color, 0, 0});
        }
        float px0 = 0;
        for (auto& p : line.pieces) {
            p.x = px0;
            p.width = static_cast<float>(TextWidth(font, p.text));
            px0 += p.width;
        }
        line.width = px0;
        out.width = std::max(out.width, line.width);
        out.lines.push_back(std::move(line));
        items.clear();
        pendingSpaces.clear();
        lineText.clear();
    };
    auto placeWord = [&](std::string word, std::size_t run) {
        // The whole candidate line is measured, so kerning and spaces count exactly as drawn.
        if (maxWidth > 0 && !items.empty() && TextWidth(font, lineText + pendingSpaces + word) > maxWidth)
            finishLine();
        if (maxWidth > 0 && items.empty() && TextWidth(font, word) > maxWidth) {
            // A word wider than the line is broken between code points.
            std::string part;
            // If three letters fit, abcdefgh leaves the lines abc and def, and gh stays as the
            // word so that more text can follow it. A single code point wider than the line is
            // still placed, since an empty part is not broken off.
            for (std::size_t i = 0; i < word.size();) {
                std::size_t n =
                    std::min(CodePointLength(static_cast<unsigned char>(word[i])), word.size() - i);
                std::string next = part + word.substr(i, n);
                if (!part.empty() && TextWidth(font, next) > maxWidth) {
                    items.push_back({part, run});
                    finishLine();
                    part = word.substr(i, n);
                } else {
                    part = std::move(next);
                }
                i += n;
            }
            word = part;
        }
        // Spaces are placed only between two words of a line, so those at its start vanish.
        if (!items.empty() && !pendingSpaces.empty()) {
            items.push_back({pendingSpaces, pendingRun});
            lineText += pendingSpaces;
        }
        pendingSpaces.clear();
        lineText += word;
        items.push_back({std::move(word), run});
    };
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        std::size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                finishLine();
                ++i;
            } else if (s[i] == ' ') {
                if (pendingSpaces.empty())
                    pendingRun = r;
                pendingSpaces += ' ';
                ++i;
            } else {
                std::size_t j = i;
                while (j < s.size() && s[j] != ' ' && s[j] != '\n')
                    ++j;
                placeWord(s.substr(i, j - i), r);
                i = j;
            }
        }
    }
    // Closes the last line even when it is empty, so there is at least one and the subtraction
    // below cannot wrap. The first line takes the font height, further ones the line height: 50
    // and 60 with three lines give 170.
    finishLine();
    out.height = out.ascentBox + out.lineHeight * static_cast<float>(out.lines.size() - 1);
    return out;
}

// Lays out again when an input differs from those stored in c. The reference points into c, so its
// content changes with the next miss on the same cache.
const Text::Layout& Text::Cached(Cache& c, FontLibrary& fonts, int px, float maxWidth) const {
    if (c.px != px || c.maxWidth != maxWidth || c.text != text || c.face != Face() || c.rich != richText ||
        c.lineSpacing != lineSpacing) {
        c.px = px;
        c.maxWidth = maxWidth;
        c.text = text;
        c.face = Face();
        c.rich = richText;
        c.lineSpacing = lineSpacing;
        c.layout = LayOut(fonts, px, maxWidth);
    }
    return c.layout;
}

int Text::FitSize(FontLibrary& fonts) const {
    const Vec2 size = Rect().Size();
    int lo = std::max(1, std::min(minSize, maxSize)), hi = std::max(minSize, maxSize);
    if (fitText_ == text && fitRect_ == size && fitMin_ == lo && fitMax_ == hi && fitFace_ == Face() &&
        fitRich_ == richText && fitWrap_ == wrap && fitSpacing_ == lineSpacing)
        return fitSize_;
    fitText_ = text;
    fitRect_ = size;
    fitMin_ = lo;
    fitMax_ = hi;
    fitFace_ = Face();
    fitRich_ = richText;
    fitWrap_ = wrap;
    fitSpacing_ = lineSpacing;
    // The sizes tried are measured with the library's measuring face (no font opened per size).
    auto fits = [&](int px, float maxWidth) {
        const Layout l = LayOutWith(fonts.Measuring(Face(), px), maxWidth);
        return l.width <= size.x + 0.5f && l.height <= size.y + 0.5f;
    };
    // Without wrapping a layout grows in proportion to the size, so one layout at the largest size tells
    // within a size or two where the fit is; walking from there to the last size that fits gives the
    // binary search's answer in two or three layouts instead of six or seven. Each new size loads its
    // glyphs, which was most of the first frame. (from < to)
    auto largestOneLine = [&](int from, int to) {
        const Layout top = LayOutWith(fonts.Measuring(Face(), to), 0.f);
        if (top.width <= size.x + 0.5f && top.height <= size.y + 0.5f)
            return to;
        const float scale = std::min(top.width > 0 ? (size.x + 0.5f) / top.width : 1.f,
                                     top.height > 0 ? (size.y + 0.5f) / top.height : 1.f);
        int best = std::clamp(static_cast<int>(std::floor(static_cast<float>(to) * scale)), from, to - 1);
        if (fits(best, 0.f)) {
            while (best + 1 < to && fits(best + 1, 0.f))
                ++best;
        } else {
            while (best > from) {
                --best;
                if (fits(best, 0.f))
                    break;
            }
        }
        return best;
    };
    auto largest = [&](int from, int to, float maxWidth) {
        if (from < to && maxWidth <= 0.f)
            return largestOneLine(from, to);
        if (from < to) {
            // Wrapping: the largest size that fits on one line, when it fits wrapped too (it lays out
            // the same), is where the search starts, and its answer when the next size does not fit.
            const int single = largestOneLine(from, to);
            if (fits(single, maxWidth)) {
                if (single == to || !fits(single + 1, maxWidth))
                    return single;
                from = single + 1;
            }
        }
        int best = from;
        while (from <= to) {
            const int mid = (from + to) / 2;
            if (fits(mid, maxWidth)) {
                best = mid;
                from = mid + 1;
            } else {
                to = mid - 1;
            }
        }
        return best;
    };
    const int first = lo;
    // One code point and no space or line break (a wheel letter, a digit) lays out the same with and
    // without wrapping: its fit is found from one layout at the largest size, not by a binary search.
    const bool unbreakable = CodePointLength(static_cast<unsigned char>(text.empty() ? 0 : text[0])) == text.size() &&
                             text != " " && text != "\n" && text != "<";
    int best = largest(lo, hi, wrap && !unbreakable ? size.x : 0.f);
    // A short text that wraps at its best fit stays on one line when that costs it little size: a
    // caption broken in two reads worse than one a little smaller.
    if (wrap && best > first && LayOutWith(fonts.Measuring(Face(), best), size.x).lines.size() > 1) {
        const int oneLine = largest(first, best, 0.f);
        if (fits(oneLine, 0.f) && oneLine * 100 >= best * ONE_LINE_PERCENT)
            best = oneLine;
    }
    fitSize_ = best;
    return best;
}

int Text::OutputPixelSize(FontLibrary& fonts, float scale) const {
    const int size = autoSize ? FitSize(fonts) : fontSize;
    int px = static_cast<int>(std::lround(size * scale));
    if (!autoSize || px < 1)
        return px;
    const Vec2 box = Rect().Size() * scale;
    OutputFit& f = outputFit_;
    if (f.text == text && f.rect == box && f.scale == scale && f.size == size && f.face == Face() &&
        f.wrap == wrap && f.rich == richText && f.lineSpacing == lineSpacing)
        return f.px;
    f = {text, box, scale, size, 0, Face(), wrap, richText, lineSpacing};
    // The drawn text keeps the lines of the fit on the canvas (a caption on one line stays on one line
    // in a small window, only smaller).
    // Counted with the measuring face (opening the face at the canvas size would cost a font that is
    // only drawn from when the output is the canvas's size).
    const std::size_t lines = wrap ? LayOutWith(fonts.Measuring(Face(), size), Rect().Size().x).lines.size() : 1;
    const int lowest = std::max(1, static_cast<int>(std::lround(std::min(minSize, maxSize) * scale)));
    while (px > lowest) {
        const Layout l = LayOutWith(fonts.Measuring(Face(), px), wrap ? box.x : 0.f);
        if (l.width <= box.x + 0.5f && l.height <= box.y + 0.5f && l.lines.size() <= lines)
            break;
        --px;
    }
    f.px = px;
    return px;
}

FontLibrary* Text::ServiceFonts() const {
    return GetServices().fonts;
}

int Text::ResolvedFontSize() const {
    if (!autoSize)
        return fontSize;
    FontLibrary* fonts = ServiceFonts();
    return fonts ? FitSize(*fonts) : maxSize;
}

Vec2 Text::PreferredSize() const {
    FontLibrary* fonts = ServiceFonts();
    if (!fonts)
        return {};
    int px = ResolvedFontSize();
    // The two layouts differ in width, so each has its own cache; sharing one would lay the text
    // out twice on every call.
    float width = Cached(unwrappedCache_, *fonts, px, 0.f).width;
    const Layout& wrapped = Cached(measureCache_, *fonts, px, wrap ? Rect().Size().x : 0.f);
    return {width, wrapped.height};
}

void Text::Draw(RenderContext& ctx) const {
    if (text.empty() || color.a <= 0)
        return;
    FontLibrary& fonts = ctx.Fonts();
    const Affine2 m = ctx.NodeToOutput(GetNode());
    float s = RenderContext::ScaleOf(m);
    if (s <= 0)
        return;
    const int exactPx = OutputPixelSize(fonts, s);
    if (exactPx < 1)
        return;
    // While the drawn size changes from frame to frame (a scale tween), the text is rendered at its size
    // rounded up to one of four steps per doubling and drawn scaled down, so the tween renders a few
    // sizes instead of opening a font and rendering every run at each frame's size; at rest it is exact.
    const bool animating = drawnPx_ >= 0 && drawnPx_ != exactPx;
    drawnPx_ = exactPx;
    int px = exactPx;
    if (animating && exactPx >= ANIMATED_MIN_PX) {
        // For 37 pixels log2 floors to 5, the step is 8 and px becomes 40. Scaling s by 40/37
        // cancels this when the layout, which is in output pixels, is divided by s below to get
        // back to the node's units.
        const int step = 1 << std::max(0, static_cast<int>(std::floor(std::log2(float(exactPx)))) - 2);
        px = (exactPx + step - 1) / step * step;
        s *= static_cast<float>(px) / static_cast<float>(exactPx);
    }
    TTF_Font* font = fonts.Get(Face(), px);
    if (!font)
        return;
    const ww::Rect r = Rect().LocalRect();
    const Layout& layout = Cached(drawCache_, fonts, px, wrap ? r.w * s : 0.f);
    // Expects the nine alignments in rows of three from the top, left to right: value 4 is row 1,
    // column 1, the centre.
    const int a = static_cast<int>(alignment);
    const int row = a / 3, col = a % 3;
    const float blockH = layout.height / s;
    // y grows upwards here, so drawing starts at the top edge of the block and steps down line by
    // line.
    float top = row == 0 ? r.YMax() : row == 1 ? r.y + r.h * 0.5f + blockH * 0.5f : r.y + blockH;
    for (const Line& line : layout.lines) {
        const float lineW = line.width / s;
        float x0 = col == 0 ? r.x : col == 1 ? r.x + (r.w - lineW) * 0.5f : r.XMax() - lineW;
        for (const Piece& p : line.pieces) {
            int tw = 0, th = 0;
            // A tagged colour is multiplied by the label's alpha, so fading the label fades it
            // along.
            Color c = p.tagged ? p.color.WithAlpha(p.color.a * color.a) : color;
            SDL_Texture* tex = ctx.TextTexture(font, p.text, c, &tw, &th);
            if (!tex)
                continue;
            ww::Rect q{x0 + p.x / s, top - th / s, tw / s, th / s};
            ctx.DrawTexture(tex, m, q, Color::White().WithAlpha(c.a));
        }
        top -= layout.lineHeight / s;
    }
}

} // namespace ww
