#pragma once
// Runs frames until the scene asks to quit: platform events, the per-frame hook (automation), HTTP
// pump, scene step, the after-step hook (a manual clock), drawing, presenting. No exception leaves a
// frame: a fault ends the run with status 1 after reporting it. Whatever ends the run (quit, a
// signal, a fault), the scene's components get their OnQuit (they save there) and the preference
// store is saved last; a save that fails ends the run with status 1 too (SaveError says why, and the
// caller, which knows the file, tells the player). It also installs the process's last-resort
// handlers: SIGINT/SIGTERM request a quit, noticed before every frame; std::terminate saves the
// preferences before the process ends. A signal cannot cut a frame short, so nothing a frame does may
// wait on the outside world (files the player names are opened without waiting: see LocalFile).
#include <functional>
#include <optional>
#include <string>

namespace ww {

class Backend;
class Scene;
class PreferenceStore;
class HttpClient;

class FrameLoop {
public:
    FrameLoop(Backend& backend, Scene& scene, PreferenceStore* prefs, HttpClient* http);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Before each frame's step; a value ends the run with that exit status.
    std::function<std::optional<int>()> beforeFrame;
    // After each frame's step, with its length.
    std::function<void(float dt)> afterStep;
    // 0 runs until quit; otherwise the run ends after this many frames.
    int maxFrames = 0;

    // Returns the exit status: 0, the hook's value, or 1 after a fault or when the last save failed.
    int Run();
    int FramesRun() const { return frames_; }
    // The fault that ended the run, empty when none did.
    const std::string& Fault() const { return fault_; }
    // Why the save at the end of the run failed, empty when it worked (or there is no store).
    const std::string& SaveError() const { return saveError_; }

    // SIGINT/SIGTERM ask the running loop to quit; std::terminate saves the registered store first.
    static void InstallProcessHandlers();
    // What a signal does: the loop stops at the next frame boundary.
    static void RequestQuit();
    static bool QuitSignalled();
    static void ClearQuitSignal();

private:
    bool Finish(); // false when the save failed
    Backend& backend_;
    Scene& scene_;
    PreferenceStore* prefs_;
    HttpClient* http_;
    int frames_ = 0;
    std::string fault_;
    std::string saveError_;
};

} // namespace ww
