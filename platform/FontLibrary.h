#pragma once
// Opens TrueType fonts through SDL_ttf and keeps them by (file, pixel size). Three faces: the plain
// regular and bold ones for long texts, and the game's own display face (rounded, bold by design) for
// tiles, titles and buttons. They are file names looked up in a list of folders (the assets' fonts
// folder, $WORDWHEEL_FONT_DIR, then the system font folders), so the game runs from a checkout, an
// install or a test without a hard path; the display face ships in assets/fonts/, so it never depends
// on what the system has installed (without it, the bold face stands in). It needs no window (TTF_Init
// only). A missing font is reported once and Get returns null: callers draw nothing rather than crash.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/FontFace.h"
#include "platform/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace ww {

class FontLibrary {
public:
    static constexpr int MIN_PIXEL_SIZE = 4;
    static constexpr int MAX_PIXEL_SIZE = 512;

    struct Settings {
        std::vector<std::filesystem::path> searchDirs = DefaultSearchDirs();
        std::string regularFile = "DejaVuSans.ttf";
        std::string boldFile = "DejaVuSans-Bold.ttf";
        std::string displayFile = "Quicksand-Bold.ttf";
    };
    static std::vector<std::filesystem::path> DefaultSearchDirs();

    FontLibrary() : FontLibrary(Settings{}) {}
    explicit FontLibrary(Settings settings);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face at a pixel size (clamped to the supported range); null when the file is missing.
    TTF_Font* Get(FontFace face, int pixelSize);
    TTF_Font* Get(bool bold, int pixelSize) { return Get(Plain(bold), pixelSize); }
    // Full path of a face, or empty when it was not found.
    std::filesystem::path Find(FontFace face) const;
    std::filesystem::path Find(bool bold) const { return Find(Plain(bold)); }
    bool Available(FontFace face = FontFace::Regular) const { return !Find(face).empty(); }
    // Size of one line of text in pixels at that size (width of the run, line height); {0,0} without font.
    Vec2 Measure(std::string_view utf8, int pixelSize, FontFace face = FontFace::Regular);
    Vec2 Measure(std::string_view utf8, int pixelSize, bool bold) {
        return Measure(utf8, pixelSize, Plain(bold));
    }
    // True when the face has a glyph for the code point.
    bool HasGlyph(char32_t codePoint, FontFace face = FontFace::Regular);
    bool HasGlyph(char32_t codePoint, bool bold) { return HasGlyph(codePoint, Plain(bold)); }
    static FontFace Plain(bool bold) { return bold ? FontFace::Bold : FontFace::Regular; }
    const std::string& LastError() const { return lastError_; }

private:
    const std::string& FileOf(FontFace face) const;

    Settings settings_;
    bool ttfReady_ = false;
    bool displayChecked_ = false, displayMissing_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::vector<std::string> reported_;
    std::string lastError_;
};

} // namespace ww
