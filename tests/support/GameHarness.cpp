/*
 * Runs a scene without a window, on in-memory preferences, a manual clock, seeded random numbers
 * and fake network and ad services. The constructor creates all of these and then calls the build
 * callback, but runs no frame. Frames() drives everything afterwards: it delivers network and ad
 * answers, ticks the scene and moves the clock, and Advance() and the input methods go through it.
 * The last pointer position is kept so that Release() lifts the pointer where it was last put.
 */
#include "support/GameHarness.h"

#include <cmath>
#include <stdexcept>

#include "platform/DataFiles.h"
#include "platform/DateTime.h"
#include "platform/FontLibrary.h"
#include "platform/HeadlessBackend.h"
#include "platform/ManualDateTimeSource.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneDump.h"
#include "platform/SoundPlayer.h"
#include "platform/SpriteLibrary.h"
#include "support/FakeAdMediation.h"
#include "support/FakeHttpClient.h"
#include "support/RecordingUrlOpener.h"

using namespace ww;

namespace {
// Throws on a date that does not parse, so a mistyped start date stops the test while the harness
// is being built.
DateTime StartDate(const std::string& iso) {
    auto d = DateTime::ParseIso(iso);
    if (!d)
        throw std::invalid_argument("GameHarness: bad start date " + iso);
    return *d;
}
} // namespace

// The order of the members matters: backend is given fonts and sprites, so it comes after them,
// and randomBind comes after random so that the binding ends before the generator is destroyed.
struct GameHarness::Impl {
    explicit Impl(const GameHarnessOptions& o)
        : files(o.dataDir), random(o.seed), clock(StartDate(o.now)),
          backend(o.width, o.height, fonts, sprites) {
        for (auto& [k, v] : o.prefStrings)
            prefs.SetString(k, v);
        for (auto& [k, v] : o.prefInts)
            prefs.SetInt(k, v);
        sound.Open(false, nullptr);
        Services s;
        s.prefs = &prefs;
        s.files = &files;
        // A client passed in the options takes the place of the fake one for the scene, so answers
        // scripted through Http() are then not used.
        s.http = o.http ? o.http : &http;
        realHttp = o.http;
        s.sound = &sound;
        s.random = &random;
        s.clock = &clock;
        s.urls = &urls;
        s.fonts = &fonts;
        s.sprites = &sprites;
        s.ads = &ads;
        scene = std::make_unique<Scene>(s);
        scene->SetViewport(backend.OutputViewport());
    }
    ~Impl() {
        scene.reset(); // components go before the services they reach
    }

    MemoryPreferenceStore prefs;
    FakeHttpClient http;
    HttpClient* realHttp = nullptr;
    DataFiles files;
    SoundPlayer sound;
    Random random;
    Random::ScopedBind randomBind{random}; // game-wide draws replay under the seed
    ManualDateTimeSource clock;
    RecordingUrlOpener urls;
    FontLibrary fonts;
    SpriteLibrary sprites;
    FakeAdMediation ads;
    HeadlessBackend backend;
    std::unique_ptr<Scene> scene;
    Vec2 lastPointer{};
};

// The callback runs once the scene and its services are complete, so it can add components that
// use them.
GameHarness::GameHarness(GameHarnessOptions options) : impl_(std::make_unique<Impl>(options)) {
    if (options.build)
        options.build(*impl_->scene, impl_->scene->Root());
}

// Defined here because Impl has to be a complete type where its owner destroys it.
GameHarness::~GameHarness() = default;

Scene& GameHarness::GetScene() {
    return *impl_->scene;
}
Node& GameHarness::Root() {
    return impl_->scene->Root();
}
MemoryPreferenceStore& GameHarness::Prefs() {
    return impl_->prefs;
}
FakeHttpClient& GameHarness::Http() {
    return impl_->http;
}
ManualDateTimeSource& GameHarness::Clock() {
    return impl_->clock;
}
DataFiles& GameHarness::Files() {
    return impl_->files;
}
SoundPlayer& GameHarness::Sound() {
    return impl_->sound;
}
Random& GameHarness::Rng() {
    return impl_->random;
}
RecordingUrlOpener& GameHarness::Urls() {
    return impl_->urls;
}
FontLibrary& GameHarness::Fonts() {
    return impl_->fonts;
}
SpriteLibrary& GameHarness::Sprites() {
    return impl_->sprites;
}
FakeAdMediation& GameHarness::Ads() {
    return impl_->ads;
}

void GameHarness::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // Answers arrive before the tick, so the scene sees their effects in the same frame. The
        // clock moves last, so the first frame runs at the start date itself.
        impl_->http.Pump();
        if (impl_->realHttp)
            impl_->realHttp->Pump();
        impl_->ads.Pump();
        impl_->scene->Tick(FRAME);
        impl_->clock.Advance(FRAME);
    }
}

void GameHarness::Advance(float seconds) {
    // Rounds to the nearest whole frame and runs at least one, so zero, negative or non-finite
    // seconds still give one frame.
    int frames = std::isfinite(seconds) ? static_cast<int>(std::lround(seconds / FRAME)) : 1;
    Frames(frames < 1 ? 1 : frames);
}

void GameHarness::Press(float x, float y) {
    // The caller's reference coordinates are converted using the root's current size, so the same
    // numbers hit the same place at any output size.
    impl_->lastPointer = SceneDump::ReferenceToCanvas({x, y}, impl_->scene->Root().Rect().Size());
    impl_->scene->PointerDown(impl_->lastPointer);
    Frames(1);
}

void GameHarness::Drag(float x, float y) {
    impl_->lastPointer = SceneDump::ReferenceToCanvas({x, y}, impl_->scene->Root().Rect().Size());
    impl_->scene->PointerMove(impl_->lastPointer);
    Frames(1);
}

void GameHarness::Release() {
    impl_->scene->PointerUp(impl_->lastPointer);
    Frames(1);
}

bool GameHarness::Tap(const std::string& nodePath) {
    // A node without a tap point gives false, with no input sent and no frame run. The point is
    // already in canvas coordinates and needs no conversion.
    auto p = SceneDump::TapPoint(*impl_->scene, nodePath);
    if (!p)
        return false;
    impl_->lastPointer = *p;
    impl_->scene->PointerDown(*p);
    // A frame between down and up lets the scene handle the press before the release.
    Frames(1);
    impl_->scene->PointerUp(*p);
    Frames(1);
    return true;
}

void GameHarness::Key(ww::Key key) {
    impl_->scene->KeyPress(key);
    Frames(1);
}

void GameHarness::Type(const std::string& text) {
    impl_->scene->TextInput(text);
    Frames(1);
}

Node* GameHarness::Find(const std::string& nodePath) {
    return impl_->scene->Find(nodePath);
}

bool GameHarness::Screenshot(const std::string& pngPath, std::string* error) {
    return impl_->backend.Screenshot(*impl_->scene, pngPath, error);
}

std::string GameHarness::DumpJson() {
    return SceneDump::Json(*impl_->scene);
}
