#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ww {

// Makes every sound of the game in code, so the game ships no audio files: short, soft clips built
// from sine partials (plucks, bells, soft triangle-like tones) with smooth attack and release, and one
// calm music bed that loops without a seam. Output is mono 16-bit at the asked sample rate, peaking
// well below full scale. It knows only names and waveforms; playing is the sound player's job.
class SoundSynth {
public:
    // The one-shot sounds, in a fixed order.
    static const std::vector<std::string>& Names();
    // The looping music beds.
    static const std::vector<std::string>& LoopNames();
    static bool IsKnown(const std::string& name);
    static bool IsLoop(const std::string& name);

    // The clip for `name`, or an empty vector for an unknown name or a sample rate out of 8000..192000.
    static std::vector<std::int16_t> Render(const std::string& name, int sampleRate);

    static constexpr const char* CLICK = "button_click";
    static constexpr const char* MUSIC = "music_calm";
};

} // namespace ww
