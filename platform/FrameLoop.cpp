/*
 * Drives a run from its first frame to the last save and turns whatever ended it into an exit
 * status. Run keeps the frames inside one try block, so an exception from a hook, the scene or the
 * backend lands in fault_ and Finish still follows. Finish quits the scene before it saves, since
 * components may store values while quitting. The process handlers reach the loop through two
 * file-level variables: a flag that stops it and a pointer to the store to save.
 */
#include "platform/FrameLoop.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/Backend.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"

namespace ww {

namespace {
// A signal handler may portably write a volatile sig_atomic_t, so it only sets this flag and the
// loop polls it. Run does not reset it: a later Run ends before its first frame until
// ClearQuitSignal is called.
volatile std::sig_atomic_t quitSignal = 0;
// The store the terminate handler saves: the one of the loop that runs now.
std::atomic<PreferenceStore*> lastResortStore{nullptr};

void OnSignal(int) {
    quitSignal = 1;
}

[[noreturn]] void OnTerminate() {
    std::string what = "unknown error";
    if (auto e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            what = ex.what();
        } catch (...) {
        }
    }
    std::fprintf(stderr, "wordwheel: fatal error: %s\n", what.c_str());
    // The exchange takes the pointer out, so the store is tried once even if this handler is
    // entered again.
    if (PreferenceStore* store = lastResortStore.exchange(nullptr)) {
        try {
            std::string error;
            if (store->Save(&error))
                std::fprintf(stderr, "wordwheel: preferences saved\n");
            else
                std::fprintf(stderr, "wordwheel: preferences not saved: %s\n", error.c_str());
        } catch (...) {
        }
    }
    std::abort();
}
} // namespace

FrameLoop::FrameLoop(Backend& backend, Scene& scene, PreferenceStore* prefs, HttpClient* http)
    : backend_(backend), scene_(scene), prefs_(prefs), http_(http) {
    lastResortStore.store(prefs);
}

FrameLoop::~FrameLoop() {
    PreferenceStore* mine = prefs_;
    // Unregisters the store only while it is still the registered one, so a newer loop with
    // another store keeps its registration. The exchange overwrites its expected value on a
    // mismatch, hence the local copy.
    lastResortStore.compare_exchange_strong(mine, nullptr);
}

void FrameLoop::InstallProcessHandlers() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::set_terminate(OnTerminate);
}

void FrameLoop::RequestQuit() {
    quitSignal = 1;
}
bool FrameLoop::QuitSignalled() {
    return quitSignal != 0;
}
void FrameLoop::ClearQuitSignal() {
    quitSignal = 0;
}

int FrameLoop::Run() {
    int status = 0;
    try {
        while (!quitSignal && !scene_.QuitRequested()) {
            backend_.PollEvents(scene_);
            if (scene_.QuitRequested())
                break;
            if (beforeFrame)
                if (auto s = beforeFrame()) {
                    status = *s;
                    break;
                }
            if (scene_.QuitRequested())
                break;
            float dt = backend_.NextFrameTime();
            if (http_)
                http_->Pump();
            scene_.Tick(dt, dt);
            if (afterStep)
                afterStep(dt);
            backend_.Render(scene_);
            backend_.Present();
            ++frames_;
            if (maxFrames > 0 && frames_ >= maxFrames)
                break;
        }
    } catch (const std::exception& e) {
        fault_ = e.what();
    } catch (...) {
        fault_ = "unknown error";
    }
    if (!fault_.empty()) {
        // frames_ counts presented frames, so a fault in the third frame finds 2 here and reports
        // 3.
        std::fprintf(stderr, "wordwheel: fatal error in frame %d: %s\n", frames_ + 1, fault_.c_str());
        Log::Error("frame loop: " + fault_);
        status = 1;
    }
    // A run whose progress is lost has failed, however it ended.
    if (!Finish() && status == 0)
        status = 1;
    return status;
}

bool FrameLoop::Finish() {
    try {
        scene_.Quit(); // components keep what they must in OnQuit; a no-op when already quit
    } catch (...) {
        std::fprintf(stderr, "wordwheel: quitting the scene failed\n");
    }
    if (!prefs_)
        return true;
    std::string error;
    bool saved = false;
    try {
        saved = prefs_->Save(&error);
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown error";
    }
    if (!saved) {
        // Save may fail without a message; the fallback text keeps SaveError non-empty after every
        // failed save.
        saveError_ = error.empty() ? "unknown error" : error;
        Log::Error("frame loop: the preferences were not saved: " + saveError_);
    }
    return saved;
}

} // namespace ww
