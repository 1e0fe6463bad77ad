#pragma once

#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace ww {

// Plays the game's sounds by name on SDL_mixer, with clips made by SoundSynth when first needed.
// One-shot sounds overlap freely; one music bed loops on a channel of its own. Without a device
// (headless, or when no device opens) everything behaves the same and is recorded, only silent, so
// the game never depends on audio working. Muting sounds drops new plays and silences playing ones;
// muting music silences the bed until it is unmuted. Main thread only.
class SoundPlayer {
public:
    static constexpr int SOUND_CHANNELS = 16;

    SoundPlayer() = default;
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // withDevice false: no device is opened (headless). With a device: the audio subsystem and the
    // mixer; when that fails the dummy driver is tried. Returns false only when a device was asked for
    // and none, not even the dummy one, opened; the player then works silently. `message` tells what
    // went wrong, empty when nothing did.
    bool Open(bool withDevice, std::string* message);
    void Close();
    bool HasDevice() const { return deviceOpen; }
    // Makes every clip now (a loading screen's work) instead of at its first play.
    void Preload();

    // Once. Unknown names are logged and ignored; while sounds are muted nothing is played or recorded.
    void Play(const std::string& name);
    // Starts the named music bed (replacing one that plays); kept while music is muted.
    void PlayLoop(const std::string& name);
    void StopLoop();
    const std::string& CurrentLoop() const { return loopName; }
    // Stops every one-shot sound that is playing; the music bed goes on.
    void StopAll();

    void SetSoundMuted(bool muted);
    void SetMusicMuted(bool muted);
    bool IsSoundMuted() const { return soundMuted; }
    bool IsMusicMuted() const { return musicMuted; }

    // Every accepted Play, in order (for tests).
    const std::vector<std::string>& PlayedNames() const { return playedNames; }
    void ClearPlayedNames() { playedNames.clear(); }
    // One-shot sounds that are audible now (0 without a device).
    int PlayingCount() const;

private:
    struct Clip {
        std::vector<std::int16_t> pcm; // interleaved, in the device's channel count
        Mix_Chunk* chunk = nullptr;
    };

    bool OpenDevice(std::string& problem);
    Mix_Chunk* ClipFor(const std::string& name);
    void StartLoopChannel();
    void ApplyVolumes();

    bool deviceOpen = false;
    bool audioInitialised = false;
    int deviceRate = 44100;
    int deviceChannels = 2;
    bool soundMuted = false;
    bool musicMuted = false;
    std::string loopName;
    std::vector<std::string> playedNames;
    std::map<std::string, Clip> clips;
};

} // namespace ww
