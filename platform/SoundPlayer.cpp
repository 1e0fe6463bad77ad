/*
 * Mixes synthesised clips into SDL's audio buffer. Play and PlayLoop get a clip from ClipFor and
 * put a pointer to it in a channel; SDL's audio thread then calls FillBuffer, which advances the
 * channels and frees those that finish. Both threads touch the channel array, so the main thread
 * goes through DeviceLock while a device is open. A device has to be open before clips are
 * rendered, because they are made for the rate and channel count it reports, and Close drops them
 * again.
 */
#include "platform/SoundPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/Log.h"
#include "platform/SoundSynth.h"

namespace ww {
namespace {

constexpr int WANTED_RATE = 44100;
constexpr int WANTED_CHANNELS = 2;
constexpr int BUFFER_FRAMES = 1024;

// Holds the device's lock: its thread reads the channels while it fills a buffer.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device(device) {
        if (device != 0) {
            SDL_LockAudioDevice(device);
        }
    }
    ~DeviceLock() {
        if (device != 0) {
            SDL_UnlockAudioDevice(device);
        }
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device;
};

} // namespace

SoundPlayer::~SoundPlayer() {
    Close();
}

void SoundPlayer::MixSamples(std::int16_t* out, const std::int16_t* in, std::size_t count, int volume) {
    for (std::size_t i = 0; i < count; ++i) {
        // The sum is made in int so that it can pass the 16-bit range before it is clamped: two
        // clips that both reach 18022 at the same sample add up to 36044, stored as 32767.
        const int sum = out[i] + in[i] * volume / FULL_VOLUME;
        out[i] = static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
    }
}

void SoundPlayer::FillBuffer(void* user, std::uint8_t* stream, int bytes) {
    auto& self = *static_cast<SoundPlayer*>(user);
    // MixSamples adds to what is already in the buffer, and SDL does not promise what that is, so
    // it has to start as silence.
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    const std::size_t wanted = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
    for (Channel& channel : self.channels) {
        std::size_t done = 0;
        // A looping clip may end inside the buffer, so this goes round until the buffer is full.
        // With 2048 samples wanted and 500 left in the clip, it mixes 500, rewinds and takes the
        // other 1548 from the start. ClipFor never hands out an empty clip, which would keep a
        // loop turning here for ever.
        while (channel.clip && done < wanted) {
            const Samples& clip = *channel.clip;
            const std::size_t n = std::min(wanted - done, clip.size() - channel.position);
            // A muted channel still advances, so a one-shot sound muted halfway ends on time and
            // frees its channel.
            if (channel.volume > 0) {
                MixSamples(out + done, clip.data() + channel.position, n, channel.volume);
            }
            done += n;
            channel.position += n;
            if (channel.position >= clip.size()) {
                channel.position = 0;
                if (!channel.loop) {
                    channel.clip = nullptr; // finished: the channel is free again
                }
            }
        }
    }
}

bool SoundPlayer::OpenDevice(std::string& problem) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = std::string("audio could not start: ") + SDL_GetError();
        return false;
    }
    audioInitialised = true;
    SDL_AudioSpec want{};
    want.freq = WANTED_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = WANTED_CHANNELS;
    want.samples = BUFFER_FRAMES;
    want.callback = FillBuffer;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Any rate and channel count the device prefers; the samples stay 16-bit (SDL converts if needed).
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                 SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0 || have.channels < 1) {
        problem = std::string("no audio device: ") + SDL_GetError();
        if (device != 0) {
            SDL_CloseAudioDevice(device);
            device = 0;
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioInitialised = false;
        return false;
    }
    // ClipFor renders and interleaves for these values, so they are stored before anything can
    // play. SDL opens a device paused, and the callback runs only after the unpause below.
    deviceRate = have.freq;
    deviceChannels = have.channels;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

bool SoundPlayer::Open(bool withDevice, std::string* message) {
    Close();
    if (message) {
        message->clear();
    }
    if (!withDevice) {
        return true;
    }
    std::string problem;
    if (OpenDevice(problem)) {
        ApplyVolumes();
        return true;
    }
    // No sound card (a server, a container): the dummy driver keeps the same code paths running.
    std::string report = problem;
    // The override priority makes this hint win even over a driver chosen in the environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string second;
    if (OpenDevice(second)) {
        report += "; playing silently on the dummy audio driver";
    } else {
        report += "; the dummy audio driver failed too (" + second + "); sound is off";
    }
    Log::Warn(report);
    if (message) {
        *message = report;
    }
    ApplyVolumes();
    return HasDevice();
}

void SoundPlayer::Close() {
    if (device != 0) {
        SDL_CloseAudioDevice(device); // waits for the device's thread: no buffer is being filled after this
        device = 0;
    }
    // The channels point into clips, so they are emptied before the map is. The clips go too,
    // because the next device may run at another rate.
    for (Channel& channel : channels) {
        channel = Channel{};
    }
    clips.clear();
    if (audioInitialised) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioInitialised = false;
    }
}

void SoundPlayer::Preload() {
    for (const auto& name : SoundSynth::Names()) {
        ClipFor(name);
    }
    for (const auto& name : SoundSynth::LoopNames()) {
        ClipFor(name);
    }
}

const SoundPlayer::Samples* SoundPlayer::ClipFor(const std::string& name) {
    if (!HasDevice()) {
        return nullptr;
    }
    // An empty entry marks a name that could not be rendered: later calls return null at once,
    // without trying or warning again.
    if (const auto it = clips.find(name); it != clips.end()) {
        return it->second.empty() ? nullptr : &it->second;
    }
    const std::vector<std::int16_t> mono = SoundSynth::Render(name, deviceRate);
    Samples samples;
    samples.reserve(mono.size() * static_cast<std::size_t>(deviceChannels));
    // Each mono sample is repeated for every device channel: in stereo, a, b becomes a, a, b, b.
    for (const std::int16_t sample : mono) {
        samples.insert(samples.end(), static_cast<std::size_t>(deviceChannels), sample);
    }
    if (samples.empty()) {
        Log::Warn("sound could not be prepared: " + name);
    }
    // The device's thread never looks at the map itself, only at the samples of clips playing.
    const Samples& stored = clips.emplace(name, std::move(samples)).first->second;
    return stored.empty() ? nullptr : &stored;
}

void SoundPlayer::HaltChannel(int channel) {
    DeviceLock lock(device);
    channels[channel].clip = nullptr;
    channels[channel].position = 0;
    channels[channel].loop = false;
}

void SoundPlayer::Play(const std::string& name) {
    if (!SoundSynth::IsKnown(name) || SoundSynth::IsLoop(name)) {
        Log::Info("unknown sound: " + name);
        return;
    }
    if (soundMuted) {
        return;
    }
    // Recorded before a clip or channel is looked for, so a play without a device or with all
    // channels busy still counts.
    playedNames.push_back(name);
    // The clip is fetched before the lock is taken, so a first-time render does not hold up the
    // audio thread.
    const Samples* clip = ClipFor(name);
    if (!clip) {
        return;
    }
    DeviceLock lock(device);
    for (int channel = 1; channel <= SOUND_CHANNELS; ++channel) {
        if (!channels[channel].clip) {
            channels[channel].clip = clip;
            channels[channel].position = 0;
            channels[channel].loop = false;
            return;
        }
    }
    Log::Info("sound dropped (all channels busy): " + name);
}

void SoundPlayer::PlayLoop(const std::string& name) {
    if (!SoundSynth::IsLoop(name)) {
        Log::Info("unknown music: " + name);
        return;
    }
    // Asking for the bed already named leaves it running instead of restarting it from the
    // beginning.
    if (name == loopName) {
        return;
    }
    StopLoop();
    loopName = name;
    StartLoopChannel();
}

void SoundPlayer::StartLoopChannel() {
    // loopName is kept through a mute, which is how SetMusicMuted(false) can bring the bed back;
    // it begins again from its first sample.
    if (!HasDevice() || loopName.empty() || musicMuted) {
        return;
    }
    if (const Samples* clip = ClipFor(loopName)) {
        DeviceLock lock(device);
        channels[MUSIC_CHANNEL].clip = clip;
        channels[MUSIC_CHANNEL].position = 0;
        channels[MUSIC_CHANNEL].loop = true;
    }
}

void SoundPlayer::StopLoop() {
    if (HasDevice()) {
        HaltChannel(MUSIC_CHANNEL);
    }
    loopName.clear();
}

void SoundPlayer::StopAll() {
    if (!HasDevice()) {
        return;
    }
    for (int channel = 1; channel <= SOUND_CHANNELS; ++channel) {
        HaltChannel(channel);
    }
}

void SoundPlayer::SetSoundMuted(bool muted) {
    soundMuted = muted;
    ApplyVolumes();
}

void SoundPlayer::SetMusicMuted(bool muted) {
    if (musicMuted == muted) {
        return;
    }
    musicMuted = muted;
    if (!HasDevice()) {
        return;
    }
    if (muted) {
        HaltChannel(MUSIC_CHANNEL);
    } else {
        StartLoopChannel();
    }
}

void SoundPlayer::ApplyVolumes() {
    if (!HasDevice()) {
        return;
    }
    DeviceLock lock(device);
    for (int channel = 1; channel <= SOUND_CHANNELS; ++channel) {
        channels[channel].volume = soundMuted ? 0 : SOUND_VOLUME;
    }
    // Sounds are muted by volume but music by emptying its channel, so this volume does not depend
    // on musicMuted.
    channels[MUSIC_CHANNEL].volume = MUSIC_VOLUME;
}

int SoundPlayer::PlayingCount() const {
    if (!HasDevice() || soundMuted) {
        return 0;
    }
    DeviceLock lock(device);
    int count = 0;
    for (int channel = 1; channel <= SOUND_CHANNELS; ++channel) {
        count += channels[channel].clip ? 1 : 0;
    }
    return count;
}

} // namespace ww
