#include "platform/SoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/Log.h"
#include "platform/SoundSynth.h"

namespace ww {
namespace {

constexpr int MUSIC_CHANNEL = 0; // reserved, so one-shot sounds never take it
constexpr int SOUND_VOLUME = MIX_MAX_VOLUME;
constexpr int MUSIC_VOLUME = MIX_MAX_VOLUME * 3 / 4;

} // namespace

SoundPlayer::~SoundPlayer() {
    Close();
}

bool SoundPlayer::OpenDevice(std::string& problem) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = std::string("audio could not start: ") + SDL_GetError();
        return false;
    }
    audioInitialised = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        problem = std::string("no audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioInitialised = false;
        return false;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS || channels < 1) {
        problem = "the audio device does not take 16-bit samples";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioInitialised = false;
        return false;
    }
    deviceRate = frequency;
    deviceChannels = channels;
    Mix_AllocateChannels(SOUND_CHANNELS + 1);
    Mix_ReserveChannels(1);
    deviceOpen = true;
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
    return deviceOpen;
}

void SoundPlayer::Close() {
    if (deviceOpen) {
        Mix_HaltChannel(-1);
    }
    for (auto& [name, clip] : clips) {
        if (clip.chunk) {
            Mix_FreeChunk(clip.chunk);
        }
    }
    clips.clear();
    if (deviceOpen) {
        Mix_CloseAudio();
        deviceOpen = false;
    }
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

Mix_Chunk* SoundPlayer::ClipFor(const std::string& name) {
    if (!deviceOpen) {
        return nullptr;
    }
    if (const auto it = clips.find(name); it != clips.end()) {
        return it->second.chunk;
    }
    Clip clip;
    const std::vector<std::int16_t> mono = SoundSynth::Render(name, deviceRate);
    clip.pcm.reserve(mono.size() * static_cast<std::size_t>(deviceChannels));
    for (const std::int16_t sample : mono) {
        clip.pcm.insert(clip.pcm.end(), static_cast<std::size_t>(deviceChannels), sample);
    }
    if (!clip.pcm.empty()) {
        // The chunk only points at the samples; the map keeps them alive (a node's address is stable).
        clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.pcm.data()),
                                       static_cast<Uint32>(clip.pcm.size() * sizeof(std::int16_t)));
    }
    auto& stored = clips[name];
    stored = std::move(clip);
    if (stored.chunk) {
        // Moving a vector keeps its buffer, but re-point the chunk anyway rather than rely on it.
        stored.chunk->abuf = reinterpret_cast<Uint8*>(stored.pcm.data());
    } else {
        Log::Warn("sound could not be prepared: " + name);
    }
    return stored.chunk;
}

void SoundPlayer::Play(const std::string& name) {
    if (!SoundSynth::IsKnown(name) || SoundSynth::IsLoop(name)) {
        Log::Info("unknown sound: " + name);
        return;
    }
    if (soundMuted) {
        return;
    }
    playedNames.push_back(name);
    if (Mix_Chunk* chunk = ClipFor(name)) {
        if (Mix_PlayChannel(-1, chunk, 0) < 0) {
            Log::Info("sound dropped (all channels busy): " + name);
        }
    }
}

void SoundPlayer::PlayLoop(const std::string& name) {
    if (!SoundSynth::IsLoop(name)) {
        Log::Info("unknown music: " + name);
        return;
    }
    if (name == loopName) {
        return;
    }
    StopLoop();
    loopName = name;
    StartLoopChannel();
}

void SoundPlayer::StartLoopChannel() {
    if (!deviceOpen || loopName.empty() || musicMuted) {
        return;
    }
    if (Mix_Chunk* chunk = ClipFor(loopName)) {
        Mix_PlayChannel(MUSIC_CHANNEL, chunk, -1);
    }
}

void SoundPlayer::StopLoop() {
    if (deviceOpen) {
        Mix_HaltChannel(MUSIC_CHANNEL);
    }
    loopName.clear();
}

void SoundPlayer::StopAll() {
    if (!deviceOpen) {
        return;
    }
    for (int channel = 1; channel <= SOUND_CHANNELS; ++channel) {
        Mix_HaltChannel(channel);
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
    if (!deviceOpen) {
        return;
    }
    if (muted) {
        Mix_HaltChannel(MUSIC_CHANNEL);
    } else {
        StartLoopChannel();
    }
}

void SoundPlayer::ApplyVolumes() {
    if (!deviceOpen) {
        return;
    }
    for (int channel = 1; channel <= SOUND_CHANNELS; ++channel) {
        Mix_Volume(channel, soundMuted ? 0 : SOUND_VOLUME);
    }
    Mix_Volume(MUSIC_CHANNEL, MUSIC_VOLUME);
}

int SoundPlayer::PlayingCount() const {
    if (!deviceOpen || soundMuted) {
        return 0;
    }
    int count = 0;
    for (int channel = 1; channel <= SOUND_CHANNELS; ++channel) {
        count += Mix_Playing(channel) ? 1 : 0;
    }
    return count;
}

} // namespace ww
