/*
 * Turns a face and pixel size into an open SDL_ttf font and keeps the result, failures included,
 * until Trim or the destructor closes it. A request is clamped, resolved to a face that exists,
 * then looked up by file name and size; on a miss the path and the mapped bytes come from caches
 * shared by every size of that file. Measuring keeps a separate resizable font per file over the
 * same bytes. Get stamps what it returns with the current generation, and Trim uses those stamps
 * to pick what to close before it starts the next generation.
 */
#include "platform/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/Log.h"
#include "platform/Paths.h"

namespace ww {

std::vector<std::filesystem::path> FontLibrary::DefaultSearchDirs() {
    std::vector<std::filesystem::path> dirs;
    for (auto& a : AssetsDirectoryCandidates())
        dirs.push_back(a / "fonts");
    // A variable set to nothing counts as unset: an empty path would make Find look in the working
    // directory.
    if (const char* env = std::getenv("WORDWHEEL_FONT_DIR"); env && *env)
        dirs.emplace_back(env);
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome)
        dirs.push_back(std::filesystem::path(dataHome) / "fonts");
    else if (const char* home = std::getenv("HOME"); home && *home)
        dirs.push_back(std::filesystem::path(home) / ".local/share/fonts");
    for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                          "/usr/share/fonts/dejavu", "/usr/share/fonts/truetype", "/usr/local/share/fonts"})
        dirs.emplace_back(d);
    return dirs;
}

FontLibrary::FontLibrary(Settings settings) : settings_(std::move(settings)) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) {
        lastError_ = std::string("fonts: TTF_Init failed: ") + TTF_GetError();
        Log::Error(lastError_);
    }
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit, and while files_ still holds their bytes; members are
    // destroyed only after this body. Remembered misses have a null font.
    for (auto& [key, f] : fonts_)
        if (f.font)
            TTF_CloseFont(f.font);
    for (auto& [file, m] : measuring_)
        if (m.font)
            TTF_CloseFont(m.font);
    if (ttfReady_)
        TTF_Quit();
}

const std::string& FontLibrary::FileOf(FontFace face) const {
    switch (face) {
    case FontFace::Bold:
        return settings_.boldFile;
    case FontFace::Display:
        return settings_.displayFile;
    case FontFace::Regular:
        break;
    }
    return settings_.regularFile;
}

std::filesystem::path FontLibrary::Find(FontFace face) const {
    const std::string& file = FileOf(face);
    // With an error code, a folder that is missing or can't be read is passed over instead of
    // throwing. The first match wins, so the order of searchDirs is the priority.
    std::error_code ec;
    for (auto& dir : settings_.searchDirs) {
        auto p = dir / file;
        if (std::filesystem::is_regular_file(p, ec))
            return p;
    }
    return {};
}

FontFace FontLibrary::Resolve(FontFace face) {
    if (face != FontFace::Display)
        return face;
    // Without its display face (a copy of the game missing its assets) the game keeps its texts in
    // the plain bold face rather than drawing none.
    if (!displayChecked_) {
        // Checked once per library, so a display file added later is not noticed.
        displayChecked_ = true;
        displayMissing_ = Find(FontFace::Display).empty();
        if (displayMissing_) {
            lastError_ = "fonts: " + settings_.displayFile +
                         " not found (it ships in the game's assets/fonts/); the bold face is used";
            Log::Error(lastError_);
        }
    }
    return displayMissing_ ? FontFace::Bold : face;
}

TTF_Font* FontLibrary::Get(FontFace face, int pixelSize) {
    if (!ttfReady_)
        return nullptr;
    pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    face = Resolve(face);
    const std::string& file = FileOf(face);
    auto key = std::make_pair(file, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUse = generation_;
        return it->second.font;
    }
    TTF_Font* font = nullptr;
    // Looked up in the folders once per face file (every new size used to search them again).
    auto found = paths_.find(file);
    // An empty path is stored as well, so a missing file costs one search for all sizes.
    if (found == paths_.end())
        found = paths_.emplace(file, Find(face)).first;
    const std::filesystem::path& path = found->second;
    if (path.empty()) {
        lastError_ = "fonts: " + file +
                     " not found (install fonts-dejavu-core, or put it in assets/fonts/ or "
                     "$WORDWHEEL_FONT_DIR)";
    } else if (const MappedFile& bytes = FileBytes(file, path); bytes.Empty()) {
        lastError_ = "fonts: cannot read " + path.string();
    } else if (!(font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.Data(), static_cast<int>(bytes.Size())), 1,
                                       pixelSize))) {
        lastError_ = "fonts: cannot open " + path.string() + ": " + TTF_GetError();
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    // Logged once per file, though each new size that fails still updates lastError_.
    if (!font && std::find(reported_.begin(), reported_.end(), file) == reported_.end()) {
        reported_.push_back(file);
        Log::Error(lastError_);
    }
    // A miss is remembered too, so a missing file is looked for once per size.
    Face& entry = fonts_[key];
    // A miss gets serial 0 and stays out of serials_, so it doesn't count towards MAX_OPEN_FONTS.
    entry = {font, font ? nextSerial_++ : 0, generation_};
    if (font)
        serials_[font] = entry.serial;
    return font;
}

TTF_Font* FontLibrary::Measuring(FontFace face, int pixelSize) {
    if (!ttfReady_)
        return nullptr;
    pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    face = Resolve(face);
    const std::string& file = FileOf(face);
    if (auto it = measuring_.find(file); it != measuring_.end()) {
        Resizable& m = it->second;
        if (m.font && m.pixelSize != pixelSize) {
            if (TTF_SetFontSize(m.font, pixelSize) == 0) {
                m.pixelSize = pixelSize;
            } else {
                // After a failed resize the entry stays with a null font, so later calls for this
                // file go to Get.
                TTF_CloseFont(m.font);
                m.font = nullptr;
            }
        }
        return m.font ? m.font : Get(face, pixelSize);
    }
    // Opened the way Get opens a face, so that both give the same widths.
    Resizable m;
    // Get runs first because it is what fills files_; its font is also the fallback when a
    // separate one can't be opened.
    TTF_Font* model = Get(face, pixelSize);
    const MappedFile* bytes = nullptr;
    if (auto f = files_.find(file); model && f != files_.end() && !f->second.Empty())
        bytes = &f->second;
    if (bytes) {
        m.font =
            TTF_OpenFontRW(SDL_RWFromConstMem(bytes->Data(), static_cast<int>(bytes->Size())), 1, pixelSize);
        if (m.font) {
            TTF_SetFontHinting(m.font, TTF_HINTING_LIGHT);
            m.pixelSize = pixelSize;
        }
    }
    measuring_[file] = m;
    return m.font ? m.font : model;
}

const MappedFile& FontLibrary::FileBytes(const std::string& file, const std::filesystem::path& path) {
    // References into a std::map survive later insertions, so the result stays valid as other
    // files are added.
    if (auto it = files_.find(file); it != files_.end())
        return it->second;
    // A font file is a few hundred kilobytes; one beyond MAX_FILE_BYTES is not a font to trust.
    return files_[file] = MappedFile::Open(path, static_cast<std::size_t>(MAX_FILE_BYTES));
}

// Serials start at 1, so 0 can't belong to an open face. The resizable fonts of Measuring have no
// entry and give 0.
std::uint64_t FontLibrary::Serial(const TTF_Font* font) const {
    auto it = serials_.find(font);
    return it == serials_.end() ? 0 : it->second;
}

std::size_t FontLibrary::OpenFonts() const {
    return serials_.size();
}

bool FontLibrary::Trim() {
    bool closed = false;
    if (serials_.size() > MAX_OPEN_FONTS) {
        std::vector<std::pair<std::uint64_t, decltype(fonts_)::iterator>> order;
        // Only fonts not requested since the last Trim qualify. With 43 open and 5 idle, the 3
        // oldest are closed; with 2 idle, both go and 41 stay open.
        for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
            if (it->second.font && it->second.lastUse < generation_)
                order.emplace_back(it->second.lastUse, it);
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [use, it] : order) {
            if (serials_.size() <= MAX_OPEN_FONTS)
                break;
            // Erased before closing, since a later font may reuse the address; this also lowers
            // the count the loop tests.
            serials_.erase(it->second.font);
            TTF_CloseFont(it->second.font);
            fonts_.erase(it); // opened again when asked for
            closed = true;
        }
    }
    // Advances even when nothing was closed, so fonts not requested again become candidates next
    // time.
    ++generation_;
    return closed;
}

Vec2 FontLibrary::Measure(std::string_view utf8, int pixelSize, FontFace face) {
    TTF_Font* font = Get(face, pixelSize);
    if (!font)
        return {};
    int w = 0, h = 0;
    if (!utf8.empty()) {
        // SDL_ttf needs a terminated string, which a string_view doesn't guarantee. Empty text
        // keeps width 0 but still gets the line height.
        std::string s(utf8);
        TTF_SizeUTF8(font, s.c_str(), &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(TTF_FontLineSkip(font))};
}

bool FontLibrary::HasGlyph(char32_t codePoint, FontFace face) {
    // Glyph coverage doesn't depend on size, so one fixed size serves all queries.
    TTF_Font* font = Get(face, 16);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint)) != 0;
}

} // namespace ww
