#pragma once
// The game as a program: reads the command line, opens the services (save folder, data folder,
// network, sound, fonts, art), picks the backend, builds the scene and runs the frame loop with an
// optional automation script and screenshot. Every failure it can foresee (bad option, unreadable
// script or data folder, a save folder another game is using, no display, no audio device, a save or
// a screenshot that cannot be written) becomes a clear message and an exit status, never a crash:
// 0 success, 1 a failure while running, 2 a bad command line or script, or a save folder in use.
// A headless run never starts another program (addresses to open are logged).
#include <string>

namespace ww {

struct AppOptions;

class App {
public:
    static constexpr int SCREENSHOT_FRAME_WITHOUT_SCRIPT = 10; // window: the first frames settle layout
    static constexpr int HEADLESS_DEFAULT_FRAMES = 60;

    static int Main(int argc, char** argv);
    static int Run(const AppOptions& options);
};

} // namespace ww
