/*
 * Checks how Text parses colour tags, breaks and measures lines and picks a font size, and how
 * FontLibrary replaces a missing face. The layout tests share one fixture: a node with a sized
 * rect gets a Text, the test sets its fields, then asks either for a layout at an explicit size
 * and width or for the size the Text resolves from those fields. Several best-fit tests build
 * their expected answer from such explicit layouts, so the size search is checked against the same
 * measuring it has to satisfy. Real fonts are measured, so the expectations are mostly bounds and
 * relations, not exact widths.
 */
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/FontLibrary.h"
#include "platform/Scene.h"

using namespace ww;

namespace {

// Since 0 stands for untagged, a case cannot expect a run tagged with the colour 0x00000000.
struct RichCase {
    const char* input;
    std::vector<std::pair<std::string, std::uint32_t>> runs; // text, RGBA (0 = untagged)
};

// A six-digit colour gets full alpha, so #112233 becomes 0x112233FF. Closing an inner tag returns
// to the enclosing colour, and a malformed, unknown or unmatched tag stays in the text as typed.
TEST(TextRichText, ParsesColourTagsAndShowsEverythingElse) {
    const RichCase cases[] = {
        {"plain", {{"plain", 0}}},
        {"a<color=#FF0000FF>b</color>c", {{"a", 0}, {"b", 0xFF0000FF}, {"c", 0}}},
        {"<color=#00FF00>g</color>", {{"g", 0x00FF00FF}}},
        {"<color=#FF000080>x<color=#0000FFFF>y</color>z</color>",
         {{"x", 0xFF000080}, {"y", 0x0000FFFF}, {"z", 0xFF000080}}},
        {"<b>bold</b>", {{"<b>bold</b>", 0}}},
        {"</color>x", {{"</color>x", 0}}},
        {"<color=#GG0000>x", {{"<color=#GG0000>x", 0}}},
        {"<color=#FF00>x", {{"<color=#FF00>x", 0}}},
        {"<color=#FF0000", {{"<color=#FF0000", 0}}},
        {"open <color=#FFFFFFFF>never closed", {{"open ", 0}, {"never closed", 0xFFFFFFFF}}},
        {"é<color=#112233>ñ</color>", {{"é", 0}, {"ñ", 0x112233FF}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        auto runs = Text::ParseRichText(c.input);
        // Fatal on a mismatch, because the loop below uses the parsed count to index the expected
        // runs.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].first);
            EXPECT_EQ(runs[i].tagged, c.runs[i].second != 0);
            if (c.runs[i].second) {
                EXPECT_EQ(runs[i].color, Color::FromRgba(c.runs[i].second));
            }
        }
    }
}

class TextLayoutTest : public ::testing::Test {
protected:
    // Declared before the scene, which keeps a pointer to it: members are destroyed in reverse
    // order, so the fonts outlive the scene.
    FontLibrary fonts;
    Scene scene{Services{.fonts = &fonts}};
    // Each call adds another child named "t" under the same root, so tests that loop work through
    // the returned reference and not by name.
    Text& Make(const std::string& s, Vec2 size) {
        Node& n = scene.Root().AddChild("t");
        n.Rect().SetCentered(size);
        Text& t = n.AddComponent<Text>();
        t.text = s;
        return t;
    }
    // A fatal failure here keeps the test body from running, so missing fonts show up as one clear
    // error.
    void SetUp() override { ASSERT_TRUE(fonts.Available()) << fonts.LastError(); }
};

TEST_F(TextLayoutTest, WrapsWordsInsideTheWidth) {
    Text& t = Make("the quick brown fox jumps over the lazy dog", {300, 600});
    t.fontSize = 40;
    // A width of 0 turns wrapping off, so the whole sentence stays on one line.
    auto one = t.LayOut(fonts, 40, 0);
    ASSERT_EQ(one.lines.size(), 1u);
    auto wrapped = t.LayOut(fonts, 40, 300);
    EXPECT_GT(wrapped.lines.size(), 2u);
    for (auto& line : wrapped.lines)
        EXPECT_LE(line.width, 300.f);
    // The first line takes ascentBox and each further one adds lineHeight: three lines are
    // ascentBox + 2 * lineHeight high.
    EXPECT_NEAR(wrapped.height, wrapped.ascentBox + wrapped.lineHeight * (wrapped.lines.size() - 1), 0.01f);
    // Explicit line breaks and a word too long for the line.
    t.text = "a\nb\n" + std::string(40, 'W');
    // "a" and "b" take a line each, and the forty W's have no space to break at, so they must be
    // split inside the word into at least two more.
    auto broken = t.LayOut(fonts, 40, 300);
    EXPECT_GE(broken.lines.size(), 4u);
    for (auto& line : broken.lines)
        EXPECT_LE(line.width, 300.f);
    Vec2 pref = t.PreferredSize();
    EXPECT_GT(pref.x, 300.f) << "preferred width is the unwrapped width";
    EXPECT_GT(pref.y, broken.lineHeight * 3);
}

TEST_F(TextLayoutTest, RichPiecesKeepTheirColoursOnALine) {
    Text& t = Make("one <color=#FF0000FF>two three</color> four", {2000, 200});
    auto l = t.LayOut(fonts, 40, 0);
    ASSERT_EQ(l.lines.size(), 1u);
    // The pieces are "one ", "two three" and " four": neighbouring words of one colour stay a
    // single piece, with the spaces kept.
    ASSERT_EQ(l.lines[0].pieces.size(), 3u);
    EXPECT_EQ(l.lines[0].pieces[1].text, "two three");
    EXPECT_TRUE(l.lines[0].pieces[1].tagged);
    EXPECT_GT(l.lines[0].pieces[2].x, l.lines[0].pieces[1].x);
    // With rich text off the tags are ordinary characters, so the line is one piece that contains
    // them.
    t.richText = false;
    auto raw = t.LayOut(fonts, 40, 0);
    EXPECT_EQ(raw.lines[0].pieces.size(), 1u);
    EXPECT_NE(raw.lines[0].pieces[0].text.find("<color"), std::string::npos);
}

TEST_F(TextLayoutTest, AutoSizePicksTheLargestSizeThatFits) {
    Text& t = Make("Hi", {400, 100});
    t.autoSize = true;
    t.minSize = 10;
    t.maxSize = 80;
    EXPECT_EQ(t.ResolvedFontSize(), 80) << "a short text gets the cap";
    t.text = "A much longer sentence that cannot fit at the largest size";
    int size = t.ResolvedFontSize();
    EXPECT_LT(size, 80);
    EXPECT_GE(size, 10);
    auto fit = t.LayOut(fonts, size, 400);
    // Fitting allows half a pixel over the box, here 100 high and 400 wide.
    EXPECT_LE(fit.height, 100.5f);
    // The size is known to be below 80 here, so size + 1 is still a permitted size and must be one
    // that overflows.
    auto bigger = t.LayOut(fonts, size + 1, 400);
    EXPECT_TRUE(bigger.height > 100.5f || bigger.width > 400.5f) << "one size up no longer fits";
    t.text = std::string(500, 'W');
    EXPECT_EQ(t.ResolvedFontSize(), 10) << "nothing fits: the minimum";
    // Without auto-sizing, fontSize is used as it is.
    t.autoSize = false;
    t.fontSize = 33;
    EXPECT_EQ(t.ResolvedFontSize(), 33);
}

TEST_F(TextLayoutTest, AutoSizeWithoutWrapIsTheLargestSizeThatFitsOfAllSizes) {
    struct Case {
        const char* text;
        Vec2 rect;
        int minSize, maxSize;
        bool bold;
    };
    const Case cases[] = {
        {"Play", {300, 120}, 10, 200, true},
        {"Level 1", {260, 50}, 12, 48, false},
        {"Wordwheel", {900, 200}, 20, 180, true},
        {"999,999", {120, 60}, 8, 70, true},
        {"Two\nlines", {200, 90}, 10, 80, false},
        {"A tight one", {101, 19}, 14, 15, false},
        {"WWWWWWWWWWWWWWWWWWWW", {50, 50}, 10, 60, false}, // nothing fits: the minimum
        {"Same", {80, 40}, 30, 30, false},                 // one size only
    };
    for (const Case& c : cases) {
        Text& t = Make(c.text, c.rect);
        t.autoSize = true;
        t.wrap = false;
        t.bold = c.bold;
        t.minSize = c.minSize;
        t.maxSize = c.maxSize;
        // Starting from the minimum gives the expected answer when no size fits.
        int expected = c.minSize;
        // Every size is tried and the last that fits wins. Stopping at the first failure would
        // assume that fitting never resumes at a larger size.
        for (int px = c.minSize; px <= c.maxSize; ++px) {
            auto l = t.LayOut(fonts, px, 0.f);
            if (l.width <= c.rect.x + 0.5f && l.height <= c.rect.y + 0.5f)
                expected = px;
        }
        EXPECT_EQ(t.ResolvedFontSize(), expected) << c.text;
    }
}

// A wrapping text of one code point (a wheel letter) cannot break: its fit is the largest size whose
// wrapped layout fits, found without trying the sizes one by one.
TEST_F(TextLayoutTest, AWrappingSingleLetterFitsAtTheLargestSizeThatFits) {
    struct Case {
        const char* text;
        Vec2 rect;
        int minSize, maxSize;
    };
    // "\xC3\x89" is É in UTF-8, two bytes but one code point, so counting bytes would not
    // recognise it as a single letter.
    const Case cases[] = {
        {"W", {130, 130}, 20, 150}, {"\xC3\x89", {60, 90}, 10, 120}, {"7", {40, 30}, 8, 90}, {"M", {20, 20}, 30, 60},
    };
    for (const Case& c : cases) {
        Text& t = Make(c.text, c.rect);
        t.autoSize = t.wrap = true;
        t.display = true;
        t.minSize = c.minSize;
        t.maxSize = c.maxSize;
        int expected = c.minSize;
        for (int px = c.minSize; px <= c.maxSize; ++px) {
            // Laid out at the rect's width because wrap is on, unlike the unwrapped search in the
            // test before.
            auto l = t.LayOut(fonts, px, c.rect.x);
            if (l.width <= c.rect.x + 0.5f && l.height <= c.rect.y + 0.5f)
                expected = px;
        }
        EXPECT_EQ(t.ResolvedFontSize(), expected) << c.text;
    }
}

TEST_F(TextLayoutTest, EmptyTextAndNoFonts) {
    Text& t = Make("", {100, 100});
    // Empty text gives no lines at all, not one blank line.
    EXPECT_TRUE(t.LayOut(fonts, 40, 100).lines.empty());
    EXPECT_EQ(t.PreferredSize().x, 0.f);
    // This scene is built without services, so its Text has no font library to reach.
    Scene bare;
    Node& n = bare.Root().AddChild("t");
    Text& u = n.AddComponent<Text>();
    u.text = "abc";
    EXPECT_EQ(u.PreferredSize(), Vec2{}) << "no font service: nothing to measure";
}

TEST_F(TextLayoutTest, ABestFitStillFitsWhenTheCanvasIsDrawnSmaller) {
    // Hinting makes small sizes relatively wider: the size drawn at an output scale is fitted again
    // there, in the display face and the plain one, one line or wrapped, and keeps the lines the text
    // has on the canvas.
    struct Case {
        const char* text;
        Vec2 box;
        bool wrap, display;
    };
    const Case cases[] = {
        {"Monedas gratis", {640, 120}, true, true},      {"Double reward", {332, 130}, true, true},
        {"Enjoying the game?", {660, 120}, true, false}, {"Doppelte Belohnung", {292, 130}, true, true},
        {"Livello 1700", {260, 110}, false, true},       {"Chapter complete!", {520, 90}, false, false}};
    for (const Case& c : cases)
        for (float scale : {1.f, 0.5f, 0.37f, 0.25f}) {
            SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(scale));
            Text& t = Make(c.text, c.box);
            t.autoSize = true;
            t.minSize = 10;
            t.maxSize = 84;
            t.wrap = c.wrap;
            t.display = c.display;
            // The box shrinks with the scale: 640 by 120 at 0.25 leaves 160 by 30 output pixels to
            // fit.
            const int px = t.OutputPixelSize(fonts, scale);
            ASSERT_GT(px, 0);
            // The scaled canvas size is only a ceiling. A resolved 84 at 0.25 allows at most 21,
            // and fitting again may go lower.
            EXPECT_LE(px, static_cast<int>(std::lround(t.ResolvedFontSize() * scale)));
            auto layout = t.LayOut(fonts, px, c.wrap ? c.box.x * scale : 0.f);
            EXPECT_LE(layout.width, c.box.x * scale + 0.5f);
            EXPECT_LE(layout.height, c.box.y * scale + 0.5f);
            const auto onCanvas = t.LayOut(fonts, t.ResolvedFontSize(), c.wrap ? c.box.x : 0.f);
            EXPECT_LE(layout.lines.size(), onCanvas.lines.size()) << "no more lines than on the canvas";
        }
}

TEST_F(TextLayoutTest, AWrappingBestFitKeepsAShortCaptionOnOneLine) {
    // Two lines at full size lose to one line a little smaller; a sentence still wraps.
    struct Case {
        const char* text;
        bool oneLine;
    };
    const Case cases[] = {{"Double reward", true}, {"Words that are not on the board fill the jar", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text& t = Make(c.text, {332, 150});
        t.display = true;
        t.autoSize = t.wrap = true;
        t.minSize = 12;
        t.maxSize = 49;
        const int size = t.ResolvedFontSize();
        // Compares both ways: the caption must take exactly one line and the sentence must not.
        EXPECT_EQ(t.LayOut(fonts, size, 332).lines.size() == 1, c.oneLine) << size;
        if (c.oneLine) {
            // Integer form of size / 49 >= ONE_LINE_PERCENT / 100, which avoids a truncating
            // division. 49 is the maxSize set above, so the single line may not cost more than
            // that share of it.
            EXPECT_GE(size * 100, 49 * Text::ONE_LINE_PERCENT);
        }
    }
}

TEST(FontLibraryFaces, TheDisplayFaceStandsApartAndTheBoldFaceStandsInWhenItIsMissing) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Available(FontFace::Display)) << "assets/fonts/ holds the display face";
    // Compares the returned fonts themselves, so two faces at the same size must be different
    // objects.
    EXPECT_NE(fonts.Get(FontFace::Display, 40), fonts.Get(FontFace::Bold, 40));
    FontLibrary::Settings settings;
    settings.displayFile = "NoSuchFace.ttf";
    FontLibrary without(settings);
    EXPECT_FALSE(without.Available(FontFace::Display));
    ASSERT_NE(without.Get(FontFace::Display, 40), nullptr);
    EXPECT_EQ(without.Get(FontFace::Display, 40), without.Get(FontFace::Bold, 40));
    // The fallback does not hide the failure: the error still names the file after Get has
    // succeeded.
    EXPECT_NE(without.LastError().find("NoSuchFace.ttf"), std::string::npos);
}

} // namespace
