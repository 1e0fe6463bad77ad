#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ww {

// Plays the game's sounds by name on SDL's own audio device, with clips made by SoundSynth when first
// needed and mixed here: every sound is synthesised, so a mixing library would only add its load time
// to the game's start-up. One-shot sounds overlap freely on SOUND_CHANNELS channels (a play that finds
// them all busy is dropped); one music bed loops on a channel of its own. Without a device (headless,
// or when no device opens) everything behaves the same and is recorded, only silent, so the game never
// depends on audio working. Muting sounds drops new plays and silences playing ones; muting music
// silences the bed until it is unmuted. Main thread only (the device's thread only reads the channels,
// under the device lock).
class SoundPlayer {
public:
    static constexpr int SOUND_CHANNELS = 16;
    static constexpr int FULL_VOLUME = 128;
    static constexpr int SOUND_VOLUME = FULL_VOLUME;
    static constexpr int MUSIC_VOLUME = FULL_VOLUME * 3 / 4; // the bed sits under the sounds

    SoundPlayer() = default;
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // withDevice false: no device is opened (headless). With a device: the audio subsystem and a
    // device; when that fails the dummy driver is tried. Returns false only when a device was asked for
    // and none, not even the dummy one, opened; the player then works silently. `message` tells what
    // went wrong, empty when nothing did.
    bool Open(bool withDevice, std::string* message);
    void Close();
    bool HasDevice() const { return device != 0; }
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

    // Adds `count` samples of `in` at `volume` (0..FULL_VOLUME) to `out`, clamped to 16 bits: how the
    // channels are summed into the device's buffer.
    static void MixSamples(std::int16_t* out, const std::int16_t* in, std::size_t count, int volume);

private:
    using Samples = std::vector<std::int16_t>; // interleaved, in the device's channel count
    struct Channel {
        const Samples* clip = nullptr; // null: free
        std::size_t position = 0;      // next sample to play
        bool loop = false;
        int volume = FULL_VOLUME;
    };
    static constexpr int MUSIC_CHANNEL = 0; // reserved, so one-shot sounds never take it

    bool OpenDevice(std::string& problem);
    const Samples* ClipFor(const std::string& name);
    void StartLoopChannel();
    void ApplyVolumes();
    void HaltChannel(int channel);
    static void FillBuffer(void* user, std::uint8_t* stream, int bytes);

    std::uint32_t device = 0; // SDL_AudioDeviceID; 0 without a device
    bool audioInitialised = false;
    int deviceRate = 44100;
    int deviceChannels = 2;
    bool soundMuted = false;
    bool musicMuted = false;
    std::string loopName;
    std::vector<std::string> playedNames;
    std::map<std::string, Samples> clips; // a node's samples stay where they are while it lives
    Channel channels[SOUND_CHANNELS + 1];
};

} // namespace ww
