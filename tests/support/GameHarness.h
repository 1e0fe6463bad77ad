#pragma once
// Builds a scene headless for flow tests and drives it like a player would: fixed 1/60 s frames,
// presses, drags and releases at reference-screen points, taps on named nodes, keys and typed text,
// screenshots and JSON dumps. Its services are test doubles (memory preference store, scripted HTTP,
// manual clock, recording URL opener, sound without a device, scripted ads) with real fonts and
// sprites, so a test sees what a player would, yet never needs a display, an audio device or the
// network.
// Tests use it directly or derive a fixture from it. It owns everything it builds.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Input.h"

namespace ww {
class Scene;
class Node;
class MemoryPreferenceStore;
class FakeHttpClient;
class HttpClient;
class ManualDateTimeSource;
class DataFiles;
class SoundPlayer;
class Random;
class RecordingUrlOpener;
class FontLibrary;
class SpriteLibrary;
class FakeAdMediation;
std::filesystem::path DefaultDataDirectory();
} // namespace ww

struct GameHarnessOptions {
    std::uint64_t seed = 12345;
    std::string now = "2026-03-15T10:00:00"; // the manual date/time source starts here
    int width = 540, height = 960;           // output size for screenshots
    std::filesystem::path dataDir = ww::DefaultDataDirectory();
    std::map<std::string, std::string> prefStrings; // pre-filled preference store
    std::map<std::string, int> prefInts;
    std::function<void(ww::Scene&, ww::Node& root)> build; // builds the scene under test (default: nothing)
    // A real client (a loopback server's tests) in the scene's services instead of the scripted one;
    // each frame pumps it too. Owned by the test and outliving the harness.
    ww::HttpClient* http = nullptr;
};

class GameHarness {
public:
    static constexpr float FRAME = 1.f / 60.f;

    explicit GameHarness(GameHarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    ww::Scene& GetScene();
    ww::Node& Root();
    ww::MemoryPreferenceStore& Prefs();
    ww::FakeHttpClient& Http();
    ww::ManualDateTimeSource& Clock();
    ww::DataFiles& Files();
    ww::SoundPlayer& Sound();
    ww::Random& Rng();
    ww::RecordingUrlOpener& Urls();
    ww::FontLibrary& Fonts();
    ww::SpriteLibrary& Sprites();
    // The scripted ad service in the scene's services; its completions arrive at the next frame.
    ww::FakeAdMediation& Ads();

    // Fixed 1/60 s frames covering the time (at least one frame); each pumps HTTP, runs the scene
    // and advances the clock.
    void Advance(float seconds);
    void Frames(int count);

    // Reference-canvas pixels from the top-left corner, y down (as in a 1080x1920 screenshot).
    // Each call queues the event and runs one frame.
    void Press(float x, float y);
    void Drag(float x, float y);
    void Release();
    // Press + release at the node's centre, one frame each; false when missing or inactive.
    bool Tap(const std::string& nodePath);
    // Each runs one frame.
    void Key(ww::Key key);
    void Type(const std::string& text);

    ww::Node* Find(const std::string& nodePath);
    // Draws the current state at the options' size and writes a PNG.
    bool Screenshot(const std::string& pngPath, std::string* error = nullptr);
    // The scene tree as JSON (the same format as an automation script's dump).
    std::string DumpJson();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
