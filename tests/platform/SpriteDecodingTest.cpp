// What a sprite costs before it is drawn: its own size read from an SVG's root element instead of a
// whole decode (the same size the decoder gives, or no answer and the decoder asked), and its texture
// filled from the decoded pixels in one pass, with the bytes a conversion of the decoded picture gives.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/RenderTarget.h"
#include "platform/SpriteLibrary.h"
#include "platform/SvgSize.h"

using namespace ww;

namespace {

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

SDL_Surface* DecodeSvg(const std::string& bytes, int w = 0, int h = 0) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = w > 0 ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    return s;
}

} // namespace

// Every sprite the game ships declares its size plainly, and it is the size the decoder rasterises it at.
TEST(SvgSizeTest, EveryShippedSpriteDeclaresTheSizeTheDecoderGives) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SpriteLibrary::DefaultDirectory())) {
        if (entry.path().extension() != ".svg")
            continue;
        const std::string bytes = ReadFile(entry.path());
        const auto declared = SvgSize::Declared(bytes);
        ASSERT_TRUE(declared) << entry.path().filename();
        SDL_Surface* s = DecodeSvg(bytes);
        ASSERT_NE(s, nullptr) << entry.path().filename();
        EXPECT_EQ(declared->x, static_cast<float>(s->w)) << entry.path().filename();
        EXPECT_EQ(declared->y, static_cast<float>(s->h)) << entry.path().filename();
        SDL_FreeSurface(s);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(SvgSizeTest, OnlyThePlainFormIsTakenAndTheRestIsLeftToTheDecoder) {
    const std::string tail = "><rect width=\"10\" height=\"10\"/></svg>";
    struct Case {
        std::string root;
        std::optional<Vec2> size;
    };
    const std::vector<Case> cases = {
        {"<svg width=\"256\" height=\"128\" viewBox=\"0 0 256 128\"", Vec2{256, 128}},
        {"<?xml version=\"1.0\"?>\n<!-- ours -->\n<!DOCTYPE svg>\n<svg height='20px' width='30.2'", Vec2{31, 20}},
        {"\xEF\xBB\xBF<svg\n  width=\"64\"\n  height=\"64\"", Vec2{64, 64}},
        {"<svg stroke-width=\"3\" width=\"8\" height=\"9\"", Vec2{8, 9}},
        {"<svg viewBox=\"0 0 64 64\"", std::nullopt},                 // size from the viewBox only
        {"<svg width=\"50%\" height=\"50%\"", std::nullopt},          // relative
        {"<svg width=\"2cm\" height=\"2cm\"", std::nullopt},          // other units
        {"<svg width=\"1e3\" height=\"10\"", std::nullopt},           // exponent
        {"<svg width=\"0\" height=\"10\"", std::nullopt},             // empty
        {"<svg width=\"99999\" height=\"10\"", std::nullopt},         // past the limit
        {"<svg width=\"10\" width=\"20\" height=\"10\"", std::nullopt}, // given twice
        {"<svg width=\"10\" height=\"10", std::nullopt},              // unclosed quote
        {"<svg width=10 height=10", std::nullopt},                    // unquoted
        {"<svgx width=\"10\" height=\"10\"", std::nullopt},           // another element
        {"<g/><svg width=\"10\" height=\"10\"", std::nullopt},        // not the root
        {"<!-- never closed <svg width=\"10\" height=\"10\"", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = SvgSize::Declared(c.root + tail);
        ASSERT_EQ(got.has_value(), c.size.has_value()) << c.root;
        if (got) {
            EXPECT_EQ(got->x, c.size->x) << c.root;
            EXPECT_EQ(got->y, c.size->y) << c.root;
        }
    }
    // The root element must end within the header read.
    const std::string longRoot =
        "<svg width=\"10\" height=\"10\" data-x=\"" + std::string(SvgSize::MAX_HEADER_BYTES, 'a') + "\"";
    EXPECT_FALSE(SvgSize::Declared(longRoot + tail));
}

// A sprite whose size is not declared plainly (a viewBox only) is still fitted: decoded to learn it.
TEST(SpriteLibrarySizeTest, UndeclaredSizesAreDecoded) {
    const auto dir = std::filesystem::temp_directory_path() / ("ww-sprite-size-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "boxed.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 40 20\"><rect width=\"40\" height=\"20\"/></svg>";
    {
        SpriteLibrary sprites(dir);
        EXPECT_TRUE(sprites.Exists("boxed"));
        EXPECT_EQ(sprites.NativeSize("boxed").x, 40.f);
        EXPECT_EQ(sprites.NativeSize("boxed").y, 20.f);
    }
    std::filesystem::remove_all(dir);
}

// The texture holds exactly the decoded picture converted to ARGB8888 (read back through the software
// renderer's own texture memory, which a lock hands out as it is).
TEST(SpriteLibrarySizeTest, TexturesHoldTheConvertedDecodedPixels) {
    std::string error;
    auto target = RenderTarget::CreateSurface(64, 64, &error);
    ASSERT_TRUE(target) << error;
    SpriteLibrary sprites{SpriteLibrary::DefaultDirectory()};
    SDL_Renderer* sdl = target->Get();
    struct Case {
        const char* name;
        int size;
    };
    for (const Case& c : {Case{"coin", 64}, Case{"gear", 200}, Case{"result_glow", 96}}) {
        SDL_Texture* tex = sprites.Get(sdl, c.name, c.size, c.size);
        ASSERT_NE(tex, nullptr) << c.name;
        const std::string bytes = ReadFile(SpriteLibrary::DefaultDirectory() / (std::string(c.name) + ".svg"));
        const int bucket = SpriteLibrary::Bucket(c.size);
        SDL_Surface* decoded = DecodeSvg(bytes, bucket, bucket);
        ASSERT_NE(decoded, nullptr);
        SDL_Surface* expected = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(decoded);
        ASSERT_NE(expected, nullptr);
        int w = 0, h = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
        ASSERT_EQ(w, expected->w) << c.name;
        ASSERT_EQ(h, expected->h) << c.name;
        void* pixels = nullptr;
        int pitch = 0;
        ASSERT_EQ(SDL_LockTexture(tex, nullptr, &pixels, &pitch), 0) << SDL_GetError();
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                differing += static_cast<const Uint32*>(pixels)[y * pitch / 4 + x] !=
                             static_cast<const Uint32*>(expected->pixels)[y * expected->pitch / 4 + x];
        SDL_UnlockTexture(tex);
        SDL_FreeSurface(expected);
        EXPECT_EQ(differing, 0) << c.name;
    }
    sprites.ReleaseRenderer(sdl);
}
