#pragma once
// Opens TrueType fonts through SDL_ttf and keeps them by (file, pixel size). Three faces: the plain
// regular and bold ones for long texts, and the game's own display face (rounded, bold by design) for
// tiles, titles and buttons. They are file names looked up in a list of folders (the assets' fonts
// folder, $WORDWHEEL_FONT_DIR, then the system font folders), so the game runs from a checkout, an
// install or a test without a hard path; the display face ships in assets/fonts/, so it never depends
// on what the system has installed (without it, the bold face stands in). It needs no window (TTF_Init
// only). A missing font is reported once and Get returns null: callers draw nothing rather than crash.
// Each face file is mapped into memory once (MappedFile) and every size is opened from there: texts
// that fit themselves try many sizes, and opening each from the file again cost the first frame most
// of its time in file seeks and reads; reading the files whole cost it a tenth (a megabyte and a half
// copied, of which the glyphs drawn use a few tables). Every pixel size opened costs a third of a megabyte, so at most
// MAX_OPEN_FONTS stay open: Trim, after a frame, closes the least recently used beyond that (never one
// used since the last Trim). A face is valid until the next Trim; whoever keys anything by a face uses
// its Serial, which a face opened later never repeats. The measuring faces are not trimmed (one per
// face file).
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/FontFace.h"
#include "platform/MappedFile.h"
#include "platform/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace ww {

class FontLibrary {
public:
    static constexpr int MIN_PIXEL_SIZE = 4;
    static constexpr int MAX_PIXEL_SIZE = 512;
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64u << 20;
    static constexpr std::size_t MAX_OPEN_FONTS = 40;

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
    // The face set to a pixel size for measuring only: one font per face whose size is changed for
    // each call, so it is valid until the next call. Its metrics and text widths are those of Get's
    // font at that size; a text that tries many sizes to fit its box (Text's best fit) opens no font
    // per size and shapes with one cached plan.
    TTF_Font* Measuring(FontFace face, int pixelSize);
    TTF_Font* Measuring(bool bold, int pixelSize) { return Measuring(Plain(bold), pixelSize); }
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
    // A number for the open face, unique over the library's life (0 for null or an unknown face).
    std::uint64_t Serial(const TTF_Font* font) const;
    // After a frame: closes the least recently used faces beyond MAX_OPEN_FONTS; true when it closed any.
    bool Trim();
    std::size_t OpenFonts() const;

private:
    const std::string& FileOf(FontFace face) const;
    // The face that stands in for the one asked for: the bold face while the display face is missing.
    FontFace Resolve(FontFace face);
    // The bytes of a face file (empty when it could not be read); the fonts opened from them keep
    // pointing into them, so they live as long as the library.
    const MappedFile& FileBytes(const std::string& file, const std::filesystem::path& path);

    Settings settings_;
    bool ttfReady_ = false;
    bool displayChecked_ = false, displayMissing_ = false;
    std::map<std::string, MappedFile> files_;
    std::map<std::string, std::filesystem::path> paths_; // Find's answer per face file, for Get
    struct Face {
        TTF_Font* font = nullptr;
        std::uint64_t serial = 0, lastUse = 0;
    };
    std::map<std::pair<std::string, int>, Face> fonts_;
    std::unordered_map<const TTF_Font*, std::uint64_t> serials_;
    std::uint64_t nextSerial_ = 1, generation_ = 1;
    struct Resizable {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
    };
    std::map<std::string, Resizable> measuring_;
    std::vector<std::string> reported_;
    std::string lastError_;
};

} // namespace ww
