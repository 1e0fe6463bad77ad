// The floor for the game's start-up: what any SDL game with text and saved settings must do before its
// first frame, and nothing more: SDL initialised, one font loaded, one preference file read, and one
// frame drawn (clear + one line of text) at the default window size off screen. EngineBench compares
// the engine's start-up with this number, GameBench the game's. With --exit it returns at once:
// ProcessStartBench times its process start-up (loading SDL2 and SDL2_ttf) against the game's.
#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FontLibrary.h"

namespace fs = std::filesystem;

namespace {
double Once(const fs::path& prefsFile, const fs::path& font) {
    auto t0 = std::chrono::steady_clock::now();
    SDL_Init(SDL_INIT_EVENTS);
    TTF_Init();
    TTF_Font* f = TTF_OpenFont(font.c_str(), 48);
    std::ifstream in(prefsFile);
    std::stringstream s;
    s << in.rdbuf();
    auto prefs = nlohmann::json::parse(s.str(), nullptr, false);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(r, 40, 50, 110, 255);
    SDL_RenderClear(r);
    if (f) {
        SDL_Surface* text = TTF_RenderUTF8_Blended(f, "Wordwheel", SDL_Color{255, 255, 255, 255});
        SDL_Texture* tex = SDL_CreateTextureFromSurface(r, text);
        SDL_Rect dst{100, 100, text->w, text->h};
        SDL_RenderCopy(r, tex, nullptr, &dst);
        SDL_DestroyTexture(tex);
        SDL_FreeSurface(text);
    }
    std::vector<Uint32> pixels(540 * 960);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), 540 * 4);
    auto t1 = std::chrono::steady_clock::now();
    if (prefs.is_discarded() || pixels[0] == 0)
        std::fprintf(stderr, "bare reference: unexpected state\n");
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    if (f)
        TTF_CloseFont(f);
    TTF_Quit();
    SDL_Quit();
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}
} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--exit")
        return 0;
    fs::path dir = fs::temp_directory_path() / "wordwheel-bare-reference";
    fs::create_directories(dir);
    fs::path prefsFile = dir / "prefs.json";
    std::ofstream(prefsFile) << R"({"ints": {"level": 12, "coins": 350}, "strings": {"theme": "calm"}})";
    fs::path font;
    {
        ww::FontLibrary fonts; // only to find the same font file the game uses
        font = fonts.Find(false);
    }
    if (font.empty()) {
        std::fprintf(stderr, "bare reference: DejaVuSans.ttf not found\n");
        return 1;
    }
    std::vector<double> runs;
    for (int i = 0; i < 15; ++i)
        runs.push_back(Once(prefsFile, font));
    std::sort(runs.begin(), runs.end());
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("bare_startup_first_frame_ms %.2f\n", runs[runs.size() / 2]);
    std::printf("bare_peak_rss_kb %ld\n", ru.ru_maxrss);
    fs::remove_all(dir);
    return 0;
}
