#include "platform/FontLibrary.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

namespace ww {
namespace {

struct Metrics {
    int width = 0, height = 0, lineSkip = 0, fontHeight = 0;
    bool operator==(const Metrics&) const = default;
};

Metrics Of(TTF_Font* font, const std::string& text) {
    Metrics m;
    TTF_SizeUTF8(font, text.c_str(), &m.width, &m.height);
    m.lineSkip = TTF_FontLineSkip(font);
    m.fontHeight = TTF_FontHeight(font);
    return m;
}

// The measuring face changes its size on every call; what it measures must be exactly what the font
// opened at that size measures, or a fitted text would pick another size than the one it is drawn at.
TEST(FontLibraryTest, TheMeasuringFaceMeasuresLikeTheFontOpenedAtThatSize) {
    FontLibrary fonts;
    if (!fonts.Available() || !fonts.Available(FontFace::Bold) || !fonts.Available(FontFace::Display))
        GTEST_SKIP() << "the DejaVu fonts or the display face are not installed";
    const std::string texts[] = {"Wordwheel", "Level 1", "Play", "¡Nível fácil! ÄÖÜ ß", "999,999 AVAWAY"};
    // Sizes out of order, repeated, and at both ends of the range (clamped like Get).
    const int sizes[] = {48, 12, 96, 13, 4, 200, 48, 37, 1, 600, 24};
    for (const FontFace face : {FontFace::Regular, FontFace::Bold, FontFace::Display})
        for (const int px : sizes)
            for (const std::string& text : texts) {
                const Metrics measured = Of(fonts.Measuring(face, px), text);
                EXPECT_EQ(measured, Of(fonts.Get(face, px), text))
                    << text << " at " << px << " in face " << static_cast<int>(face);
            }
}

TEST(FontLibraryTest, MissingFacesGiveNoFontAndAreReadOnce) {
    FontLibrary::Settings settings;
    settings.searchDirs = {"/nonexistent-wordwheel-fonts"};
    FontLibrary fonts(settings);
    EXPECT_FALSE(fonts.Available());
    EXPECT_EQ(fonts.Get(false, 20), nullptr);
    EXPECT_EQ(fonts.Measuring(false, 20), nullptr);
    EXPECT_EQ(fonts.Measuring(true, 30), nullptr);
    EXPECT_NE(fonts.LastError().find("not found"), std::string::npos) << fonts.LastError();
}

} // namespace
} // namespace ww
