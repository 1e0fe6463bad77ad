#pragma once
// Opens TrueType fonts through SDL_ttf and keeps them by (file, pixel size). The regular and bold faces
// are file names looked up in a list of folders (the assets' fonts folder, $WORDWHEEL_FONT_DIR, then
// the system font folders), so the game runs from a checkout, an install or a test without a hard
// path. It needs no window (TTF_Init only). A missing font is reported once and Get returns null:
// callers draw nothing rather than crash. Every pixel size opened costs a third of a megabyte, so at most
// MAX_OPEN_FONTS stay open: Trim, after a frame, closes the least recently used beyond that (never one
// used since the last Trim). A face is valid until the next Trim; whoever keys anything by a face uses
// its Serial, which a face opened later never repeats.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace ww {

class FontLibrary {
public:
    static constexpr int MIN_PIXEL_SIZE = 4;
    static constexpr int MAX_PIXEL_SIZE = 512;
    static constexpr std::size_t MAX_OPEN_FONTS = 40;

    struct Settings {
        std::vector<std::filesystem::path> searchDirs = DefaultSearchDirs();
        std::string regularFile = "DejaVuSans.ttf";
        std::string boldFile = "DejaVuSans-Bold.ttf";
    };
    static std::vector<std::filesystem::path> DefaultSearchDirs();

    FontLibrary() : FontLibrary(Settings{}) {}
    explicit FontLibrary(Settings settings);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face at a pixel size (clamped to the supported range); null when the file is missing.
    TTF_Font* Get(bool bold, int pixelSize);
    // Full path of a face, or empty when it was not found.
    std::filesystem::path Find(bool bold) const;
    bool Available(bool bold = false) const { return !Find(bold).empty(); }
    // Size of one line of text in pixels at that size (width of the run, line height); {0,0} without font.
    Vec2 Measure(std::string_view utf8, int pixelSize, bool bold = false);
    // True when the face has a glyph for the code point.
    bool HasGlyph(char32_t codePoint, bool bold = false);
    const std::string& LastError() const { return lastError_; }
    // A number for the open face, unique over the library's life (0 for null or an unknown face).
    std::uint64_t Serial(const TTF_Font* font) const;
    // After a frame: closes the least recently used faces beyond MAX_OPEN_FONTS; true when it closed any.
    bool Trim();
    std::size_t OpenFonts() const;

private:
    Settings settings_;
    bool ttfReady_ = false;
    struct Face {
        TTF_Font* font = nullptr;
        std::uint64_t serial = 0, lastUse = 0;
    };
    std::map<std::pair<std::string, int>, Face> fonts_;
    std::unordered_map<const TTF_Font*, std::uint64_t> serials_;
    std::uint64_t nextSerial_ = 1, generation_ = 1;
    std::vector<std::string> reported_;
    std::string lastError_;
};

} // namespace ww
