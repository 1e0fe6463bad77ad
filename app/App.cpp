/*
 * Turns parsed options into a running game and an exit status. Main rejects a bad command line and
 * catches whatever escapes Run. Run checks the key, script, data folder, language and save folder
 * before it opens sound or a backend, then creates the services as locals and builds the scene in
 * an inner block. The frame loop then has control and calls back through two lambdas, which step
 * the script, take the screenshot and move the manual clock. The services are shared as raw
 * pointers, so their order of declaration, and so of destruction, matters.
 */
#include "app/App.h"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <system_error>

#include "app/CommandLine.h"
#include "app/DemoScene.h"
#include "app/GameScene.h"
#include "app/ScriptRunner.h"
#include "platform/CurlHttpClient.h"
#include "platform/DataFiles.h"
#include "platform/FilePreferenceStore.h"
#include "platform/FontLibrary.h"
#include "platform/FrameLoop.h"
#include "platform/HeadlessBackend.h"
#include "platform/LocalFile.h"
#include "platform/Log.h"
#include "platform/LoggingUrlOpener.h"
#include "platform/ManualDateTimeSource.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/Reachability.h"
#include "platform/SaveFolderLock.h"
#include "platform/Scene.h"
#include "platform/SdlBackend.h"
#include "platform/SimulatedAdMediation.h"
#include "platform/SoundPlayer.h"
#include "platform/SpriteLibrary.h"
#include "platform/SystemDateTimeSource.h"
#include "platform/SystemUrlOpener.h"
#include "services/DictionaryWordManager.h"
#include "services/LocalizationManager.h"
#include "ui/RandomUtility.h"

namespace ww {

namespace {

// A key is 49 characters; a file much larger than that is not a key file.
constexpr std::size_t MAX_KEY_FILE_BYTES = 4096;
// Messages go to stderr, which leaves stdout to the help text.
void Say(const std::string& text) {
    std::fprintf(stderr, "wordwheel: %s\n", text.c_str());
}

std::string PathText(const std::filesystem::path& p) {
    return p.string();
}
} // namespace

int App::Main(int argc, char** argv) {
    auto parsed = CommandLine::Parse(argc, argv);
    if (!parsed.Ok()) {
        Say(parsed.error);
        return 2;
    }
    // Errors are tested first, so "--help --bogus" reports the unknown option with status 2 and
    // prints no help.
    if (parsed.options.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    // Nothing thrown may leave Main, since an uncaught exception would end the process through
    // std::terminate instead of with status 1.
    try {
        return Run(parsed.options);
    } catch (const std::exception& e) {
        Say(std::string("fatal error: ") + e.what());
    } catch (...) {
        Say("fatal error");
    }
    return 1;
}

int App::Run(const AppOptions& o) {
    Log::SetEnabled(o.log);
    FrameLoop::ClearQuitSignal(); // before the handlers, so that an early signal is not lost
    FrameLoop::InstallProcessHandlers();

    // The dictionary's key is a secret: a file that does not hold one is named, its content never shown.
    std::string dictionaryKey;
    if (o.dictionaryKeyFile) {
        std::string why;
        auto text = LocalFile::ReadRegular(*o.dictionaryKeyFile, MAX_KEY_FILE_BYTES, &why);
        if (text) {
            // Blanks and line ends are dropped wherever they stand, so a key file that ends in a
            // newline still gives the bare key. The length and character check below sees only
            // what is left.
            for (const char c : *text)
                if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
                    dictionaryKey += c;
        }
        // Two failures share this branch: an unreadable file is explained by why, a readable one
        // with a wrong key by the expected format. Without the option the whole block is skipped
        // and the key stays empty.
        if (!text || !DictionaryWordManager::IsValidKey(dictionaryKey)) {
            Say("cannot use the dictionary key file " + PathText(*o.dictionaryKeyFile) + ": " +
                (text ? "it does not hold a key of " + std::to_string(DictionaryWordManager::KEY_LENGTH) +
                            " lower-case letters and digits"
                      : why));
            return 2;
        }
    }

    // The script is checked whole before anything starts.
    std::vector<ScriptCommand> commands;
    if (o.script) {
        std::string why;
        auto text = LocalFile::ReadRegular(*o.script, ScriptRunner::MAX_SCRIPT_BYTES, &why);
        if (!text) {
            Say("cannot read the script " + PathText(*o.script) + ": " + why);
            return 2;
        }
        auto parsed = ScriptRunner::Parse(*text);
        if (!parsed.Ok()) {
            Say("script " + PathText(*o.script) + " " + parsed.error);
            return 2;
        }
        // Kept here until the script runner is made, far below, because the runner needs the scene
        // and the backend.
        commands = std::move(parsed.commands);
    }

    std::error_code ec;
    std::filesystem::path dataDir;
    if (o.dataDir) {
        // The overload with an error code does not throw: a missing or unreachable folder simply
        // gives false and ends in status 2. A folder that was merely not found by default, below,
        // is only reported.
        if (!std::filesystem::is_directory(*o.dataDir, ec)) {
            Say("the data folder " + PathText(*o.dataDir) + " is not a readable folder");
            return 2;
        }
        dataDir = *o.dataDir;
    } else {
        dataDir = DefaultDataDirectory();
        if (dataDir.empty())
            Say("no data folder found beside the program; use --data-dir DIR (the game's content will be "
                "missing)");
    }

    DataFiles files(dataDir);
    // --lang is checked against the language table the game will load: a number outside it is a bad
    // command line, found before anything is read or saved. Without a readable table the game starts
    // and reports the table itself.
    if (o.lang && !o.demo) {
        LocalizationJson table;
        std::string why;
        if (LocalizationManager::ReadPackagedTable(files, LocalizationManager::PACKAGED_TABLE, table, why)) {
            const int count = static_cast<int>(table.localizationGroups.size());
            // Parsing has already ruled out negative numbers, so only the upper end is tested.
            // With four languages the valid numbers are 0 to 3: --lang 4 is refused and the
            // message says "0 to 3".
            if (*o.lang >= count) {
                Say("--lang " + std::to_string(*o.lang) +
                    " is not a language of the game: the language table " +
                    PathText(dataDir / LocalizationManager::PACKAGED_TABLE) + " has " +
                    (count == 0 ? std::string("none") : "0 to " + std::to_string(count - 1)));
                return 2;
            }
        }
    }

    // Headless runs step a manual clock with the frames, so they repeat exactly.
    std::unique_ptr<DateTimeSource> clock;
    // A second, non-owning view of the clock. It stays null in a window, and that is how the
    // afterStep hook below knows whether there is a clock to advance.
    ManualDateTimeSource* manualClock = nullptr;
    if (o.headless) {
        // Without --now the manual clock starts at the current system time, so two runs begin at
        // the same date only when --now is given.
        auto m = std::make_unique<ManualDateTimeSource>(o.now ? *o.now : SystemDateTimeSource().Now());
        manualClock = m.get();
        clock = std::move(m);
    } else {
        clock = std::make_unique<SystemDateTimeSource>(o.now);
    }

    std::filesystem::path saveDir = o.saveDir ? *o.saveDir : DefaultSaveDirectory();
    const std::string prefsFile = PathText(saveDir / FilePreferenceStore::FILE_NAME);
    // Taken before the store reads the file or clears old temporaries, and held until the store (which
    // saves once more when it goes) is gone.
    SaveFolderLock lock = SaveFolderLock::Acquire(saveDir);
    // Only a folder held by another game stops the start. A lock that could not be taken for
    // another reason gives a warning and the run goes on. The lock is declared before the store,
    // so it is destroyed after it.
    if (lock.GetState() == SaveFolderLock::State::Busy) {
        const std::string text =
            lock.Message() + "; quit that game first, or give this one another folder with --save-dir";
        Log::Error(text);
        Say(text);
        return 2;
    }
    if (lock.Held())
        Log::Info("save folder locked: " + PathText(lock.FilePath()));
    else
        Log::Warn(lock.Message() + "; another game on this save folder would not be noticed");

    std::string prefsMessage;
    std::unique_ptr<PreferenceStore> prefs = FilePreferenceStore::Open(saveDir, &prefsMessage, clock.get());
    if (!prefsMessage.empty())
        Say(prefsMessage);
    std::string unsaved; // why nothing can be saved in this run
    if (!prefs) {
        unsaved = "the save folder " + PathText(saveDir) + " cannot be used";
        Say("cannot use the save folder " + PathText(saveDir) + "; nothing will be saved this time");
        // Gives the rest of the program a store to work with, so play goes on. The text in unsaved
        // is what later turns a successful status into 1.
        prefs = std::make_unique<MemoryPreferenceStore>();
    }

    Random random(o.seed ? *o.seed : Random::TimeSeed());
    // Declared after the generator, so the binding ends before the generator it refers to is
    // destroyed.
    RandomUtility::ScopedBind randomBind(random); // every game-wide draw comes from the one generator
    CurlHttpClient http;
    http.SetOffline(o.offline);
    Reachability::SetOffline(o.offline);
    // A headless run never starts another program: an address to open goes to the log.
    std::unique_ptr<UrlOpener> urls;
    if (o.headless)
        urls = std::make_unique<LoggingUrlOpener>();
    else
        urls = std::make_unique<SystemUrlOpener>();

    FontLibrary fonts;
    if (!fonts.Available())
        Say("the font DejaVuSans.ttf was not found (Debian package fonts-dejavu-core); texts will not show");
    SpriteLibrary sprites;

    SoundPlayer sound;
    std::string soundMessage;
    sound.Open(!o.headless, &soundMessage);
    if (!soundMessage.empty())
        Say(soundMessage);

    std::unique_ptr<Backend> backend;
    if (o.headless) {
        backend = std::make_unique<HeadlessBackend>(o.windowWidth, o.windowHeight, fonts, sprites);
    } else {
        std::string error;
        SdlBackend::Settings settings;
        settings.width = o.windowWidth;
        settings.height = o.windowHeight;
        settings.softwareRenderer = o.softwareRenderer;
        backend = SdlBackend::Create(settings, fonts, sprites, &error);
        // No usable window is a failure while running, hence status 1, not the 2 given for bad
        // input.
        if (!backend) {
            Say(error);
            return 1;
        }
    }

    // These pointers own nothing. Every object they point to is declared outside the block below
    // and so outlives the scene that uses them.
    Services services;
    services.prefs = prefs.get();
    services.files = &files;
    services.http = &http;
    services.sound = &sound;
    services.random = &random;
    services.clock = clock.get();
    services.urls = urls.get();
    services.fonts = &fonts;
    services.sprites = &sprites;
    services.offline = o.offline;
    SimulatedAdMediation ads; // stands in for the ad networks of a phone build
    services.ads = &ads;

    int status = 0;
    {
        // The inner block destroys the runner, the loop and the scene while the backend and the
        // services they refer to still exist. Only status is carried out of it.
        Scene scene(services);
        scene.SetViewport(backend->OutputViewport());
        if (o.demo) {
            DemoScene::Build(scene, scene.Root());
        } else {
            GameSceneOptions game;
            game.language = o.lang;
            game.dictionaryUrl = o.dictionaryUrl;
            game.dictionaryKey = dictionaryKey;
            // The wheel would cover the screen a script expects, so a script switches it off even
            // without --no-daily-gift.
            game.dailyGiftOnStart = !o.script && !o.noDailyGift;
            GameScene::Build(scene, scene.Root(), game);
            ads.Attach(scene);
        }

        FrameLoop loop(*backend, scene, prefs.get(), &http);
        std::unique_ptr<ScriptRunner> script;
        if (o.script)
            script = std::make_unique<ScriptRunner>(std::move(commands), scene, *backend);
        // Only the file store has a background save to wait for. With the memory store the cast
        // gives null and no hook is set.
        if (script)
            if (auto* file = dynamic_cast<FilePreferenceStore*>(prefs.get()))
                script->beforeDump = [file] { file->WaitForBackgroundSave(); };
        bool shotTaken = false;
        bool shotFailed = false;
        // The flag is set before the attempt, so a failed screenshot is reported once and not
        // tried again every frame. The lambda dereferences o.screenshot, so callers must test it
        // first.
        auto takeShot = [&] {
            shotTaken = true;
            std::string error;
            if (!backend->Screenshot(scene, PathText(*o.screenshot), &error)) {
                Say(error);
                shotFailed = true;
            }
        };
        // A headless run with a script and no --frames gets 0 and leaves the ending to the script.
        // The command line accepts no --frames below 1, so this 0 cannot come from the user.
        if (o.headless)
            loop.maxFrames = o.frames ? *o.frames : (script ? 0 : HEADLESS_DEFAULT_FRAMES);
        else if (o.frames)
            loop.maxFrames = *o.frames;
        loop.beforeFrame = [&]() -> std::optional<int> {
            if (script) {
                auto s = script->Step();
                if (s == ScriptRunner::Status::Failed) {
                    Say(script->Message());
                    return 1;
                }
                // Reached when the script has finished or asked to quit. After a plain finish a
                // window stays open for play, while a headless run ends; shotTaken keeps later
                // frames from taking the picture again.
                if (s != ScriptRunner::Status::Running) {
                    if (o.screenshot && !shotTaken)
                        takeShot();
                    if (s == ScriptRunner::Status::Quit || o.headless)
                        return 0;
                }
            } else if (!o.headless && o.screenshot && !shotTaken &&
                       loop.FramesRun() >= SCREENSHOT_FRAME_WITHOUT_SCRIPT) {
                takeShot();
            }
            return std::nullopt;
        };
        // Moves the date with the frames: at 1/60 s each, 60 frames advance it by about one
        // second.
        if (manualClock)
            loop.afterStep = [&](float dt) { manualClock->Advance(dt); };

        status = loop.Run(); // 1 when the last save failed
        if (!loop.SaveError().empty())
            Say("the progress was not saved to " + prefsFile + ": " + loop.SaveError());
        // Nothing reached the disk in such a run, so success becomes 1. A status that is already
        // non-zero is kept.
        if (!unsaved.empty()) {
            Say("the progress was not saved to " + prefsFile + ": " + unsaved);
            if (status == 0)
                status = 1;
        }
        // Catches runs that ended before a picture was due: a headless run without a script, or a
        // window with --frames 5, which never reaches frame 10. It must stay inside the block, as
        // it draws the scene.
        if (o.screenshot && !shotTaken && loop.Fault().empty())
            takeShot();
        if (status == 0 && shotFailed)
            status = 1;
    }
    // The backend and the sound player let go of their SDL resources before SDL_Quit shuts the
    // library down.
    backend.reset();
    sound.Close();
    SDL_Quit();
    return status;
}

} // namespace ww
