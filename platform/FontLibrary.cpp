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
    for (auto& [key, f] : fonts_)
        if (f.font)
            TTF_CloseFont(f.font);
    if (ttfReady_)
        TTF_Quit();
}

std::filesystem::path FontLibrary::Find(bool bold) const {
    const std::string& file = bold ? settings_.boldFile : settings_.regularFile;
    std::error_code ec;
    for (auto& dir : settings_.searchDirs) {
        auto p = dir / file;
        if (std::filesystem::is_regular_file(p, ec))
            return p;
    }
    return {};
}

TTF_Font* FontLibrary::Get(bool bold, int pixelSize) {
    if (!ttfReady_)
        return nullptr;
    pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    const std::string& file = bold ? settings_.boldFile : settings_.regularFile;
    auto key = std::make_pair(file, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUse = generation_;
        return it->second.font;
    }
    TTF_Font* font = nullptr;
    auto path = Find(bold);
    if (path.empty()) {
        lastError_ = "fonts: " + file +
                     " not found (install fonts-dejavu-core, or put it in assets/fonts/ or "
                     "$WORDWHEEL_FONT_DIR)";
    } else if (!(font = TTF_OpenFont(path.string().c_str(), pixelSize))) {
        lastError_ = "fonts: cannot open " + path.string() + ": " + TTF_GetError();
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    if (!font && std::find(reported_.begin(), reported_.end(), file) == reported_.end()) {
        reported_.push_back(file);
        Log::Error(lastError_);
    }
    // A miss is remembered too, so a missing file is looked for once per size.
    Face& face = fonts_[key];
    face = {font, font ? nextSerial_++ : 0, generation_};
    if (font)
        serials_[font] = face.serial;
    return font;
}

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
        for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
            if (it->second.font && it->second.lastUse < generation_)
                order.emplace_back(it->second.lastUse, it);
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [use, it] : order) {
            if (serials_.size() <= MAX_OPEN_FONTS)
                break;
            serials_.erase(it->second.font);
            TTF_CloseFont(it->second.font);
            fonts_.erase(it); // opened again when asked for
            closed = true;
        }
    }
    ++generation_;
    return closed;
}

Vec2 FontLibrary::Measure(std::string_view utf8, int pixelSize, bool bold) {
    TTF_Font* font = Get(bold, pixelSize);
    if (!font)
        return {};
    int w = 0, h = 0;
    if (!utf8.empty()) {
        std::string s(utf8);
        TTF_SizeUTF8(font, s.c_str(), &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(TTF_FontLineSkip(font))};
}

bool FontLibrary::HasGlyph(char32_t codePoint, bool bold) {
    TTF_Font* font = Get(bold, 16);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint)) != 0;
}

} // namespace ww
