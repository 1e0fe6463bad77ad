#pragma once
// Opens TrueType fonts through SDL_ttf and keeps them by (file, pixel size). The regular and bold faces
// are file names looked up in a list of folders (the assets' fonts folder, $WORDWHEEL_FONT_DIR, then
// the system font folders), so the game runs from a checkout, an install or a test without a hard
// path. It needs no window (TTF_Init only). A missing font is reported once and Get returns null:
// callers draw nothing rather than crash. Each face file is read into memory once and every size is
// opened from there: texts that fit themselves try many sizes, and opening each from the file again
// cost the first frame most of its time in file seeks and reads.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace ww {

class FontLibrary {
public:
    static constexpr int MIN_PIXEL_SIZE = 4;
    static constexpr int MAX_PIXEL_SIZE = 512;
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64u << 20;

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
    // The face set to a pixel size for measuring only: one font per face whose size is changed for
    // each call, so it is valid until the next call. Its metrics and text widths are those of Get's
    // font at that size; a text that tries many sizes to fit its box (Text's best fit) opens no font
    // per size and shapes with one cached plan.
    TTF_Font* Measuring(bool bold, int pixelSize);
    // Full path of a face, or empty when it was not found.
    std::filesystem::path Find(bool bold) const;
    bool Available(bool bold = false) const { return !Find(bold).empty(); }
    // Size of one line of text in pixels at that size (width of the run, line height); {0,0} without font.
    Vec2 Measure(std::string_view utf8, int pixelSize, bool bold = false);
    // True when the face has a glyph for the code point.
    bool HasGlyph(char32_t codePoint, bool bold = false);
    const std::string& LastError() const { return lastError_; }

private:
    Settings settings_;
    bool ttfReady_ = false;
    // The bytes of a face file (empty when it could not be read); the fonts opened from them keep
    // pointing into them, so they live as long as the library.
    const std::vector<char>& FileBytes(const std::string& file, const std::filesystem::path& path);

    std::map<std::string, std::vector<char>> files_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    struct Resizable {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
    };
    std::map<std::string, Resizable> measuring_;
    std::vector<std::string> reported_;
    std::string lastError_;
};

} // namespace ww
