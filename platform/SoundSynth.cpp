/*
 * Turns a sound's name into mono 16-bit samples by adding up decaying sine waves. Recipes() maps
 * each name to a length and a function that adds notes to a Buffer. Render finds the recipe, makes
 * a Buffer for the sample rate, runs the recipe and lets Finish scale the sum to a fixed peak and
 * convert it. Looping sounds use a Buffer that wraps, so their end runs into their start; one-shot
 * sounds are cut at the end and faded on both sides. Rendered samples are not kept here, only the
 * recipes and the name lists.
 */
#include "platform/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace ww {
namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double ONE_SHOT_PEAK = 0.55; // of full scale: loud enough, never clipping when sounds overlap
constexpr double MUSIC_PEAK = 0.30;
constexpr double FADE_IN_S = 0.004;
constexpr double FADE_OUT_S = 0.012;

// One sine wave of a note. ratio multiplies the note's frequency and decayScale its time constant:
// in PLUCK the second partial sounds an octave up at 0.45 of the strength and dies twice as fast.
struct Partial {
    double ratio;
    double amp;
    double decayScale; // upper partials die sooner, which is what makes a pluck or a bell
};

using Timbre = std::vector<Partial>;

const Timbre SINE = {{1.0, 1.0, 1.0}};
const Timbre PLUCK = {{1.0, 1.0, 1.0}, {2.0, 0.45, 0.5}, {3.0, 0.2, 0.33}, {4.0, 0.08, 0.25}};
const Timbre BELL = {{1.0, 1.0, 1.0}, {2.0, 0.3, 0.7}, {3.0, 0.12, 0.45}, {4.16, 0.07, 0.3}};
// With a decay scale of 1 throughout, the tone keeps its colour as it fades, unlike PLUCK and
// BELL, which grow duller.
const Timbre SOFT = {{1.0, 1.0, 1.0}, {3.0, 0.11, 1.0}, {5.0, 0.04, 1.0}};
const Timbre WARM = {{1.0, 1.0, 1.0}, {2.0, 0.5, 0.8}, {3.0, 0.3, 0.6}, {4.0, 0.12, 0.5}};

// Equal temperament: note 69 is 440 Hz and every 12 steps double it, so 81 is 880 Hz and 72 about
// 523 Hz.
double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// A recipe's request for one tone, which Buffer::Add turns into samples. tau and freq must be
// above zero, since Add divides by both, and the timbre has to outlive the Note because only its
// address is kept.
struct Note {
    double start = 0.0;    // s
    double duration = 0.2; // s, including the release
    double freq = 440.0;   // Hz at the start
    double freqEnd = 0.0;  // Hz at the end (a glide); 0 keeps `freq`
    double amp = 1.0;
    double tau = 0.15;     // s, time constant of the exponential decay
    double attack = 0.006; // s
    double release = 0.0;  // s; 0 picks a short one that only avoids a click
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0; // fraction of the frequency
    const Timbre* timbre = &PLUCK;
};

// Collects notes as doubles, so that sums beyond full scale lose nothing before Finish scales
// them. With wrap set the buffer is a ring: a note running past the end continues at the start.
class Buffer {
public:
    Buffer(int rate, double seconds, bool wrap)
        : rate(rate), wrap(wrap), samples(static_cast<std::size_t>(std::lround(seconds * rate)), 0.0) {}

    void Add(const Note& note) {
        const auto first = static_cast<std::int64_t>(std::lround(note.start * rate));
        const auto count = static_cast<std::int64_t>(std::lround(note.duration * rate));
        // A release that is asked for takes at most half the note, the short default at most a
        // third: a 0.24 s note gets 0.03 s, a 0.06 s click 0.02 s.
        const double release = note.release > 0.0 ? std::min(note.release, note.duration / 2.0)
                                                  : std::min(0.03, note.duration / 3.0);
        const double end = note.freqEnd > 0.0 ? note.freqEnd : note.freq;
        std::vector<double> phases(note.timbre->size(), 0.0);
        const auto n = static_cast<std::int64_t>(samples.size());
        for (std::int64_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double progress = note.duration > 0 ? t / note.duration : 0.0;
            // Glides are exponential in frequency so that they sound even.
            double f = note.freq * std::pow(end / note.freq, progress);
            if (note.vibratoHz > 0.0) {
                f *= 1.0 + note.vibratoDepth * std::sin(2.0 * PI * note.vibratoHz * t);
            }
            double env = 1.0;
            if (t < note.attack) {
                env = 0.5 - 0.5 * std::cos(PI * t / note.attack);
            }
            const double untilEnd = note.duration - t;
            if (untilEnd < release) {
                env *= 0.5 - 0.5 * std::cos(PI * std::max(0.0, untilEnd) / release);
            }
            // The decay starts once the attack is over, so a slow attack still reaches full
            // strength. With tau 0.1 the first partial is down to 37% a tenth of a second later.
            const double decayT = std::max(0.0, t - note.attack);
            double value = 0.0;
            for (std::size_t p = 0; p < note.timbre->size(); ++p) {
                const Partial& partial = (*note.timbre)[p];
                // At a rate of 8000 the limit below is 3600 Hz, so the fourth partial of an 1100
                // Hz PLUCK note, at 4400 Hz, is left out.
                const double pf = f * partial.ratio;
                if (pf < rate * 0.45) { // keep clear of aliasing at low sample rates
                    value += partial.amp * std::exp(-decayT / (note.tau * partial.decayScale)) *
                             std::sin(phases[p]);
                }
                // The phase is summed step by step because f may change with every sample in a
                // glide or vibrato; taking the sine of f times t with a moving f would sweep to
                // the wrong pitch.
                phases[p] += 2.0 * PI * pf / rate;
                if (phases[p] > 2.0 * PI) {
                    phases[p] -= 2.0 * PI;
                }
            }
            std::int64_t index = first + i;
            if (wrap) {
                // The remainder of a negative number is not positive in C++, so n is added before
                // the second remainder. In an 8 s loop, a sample due at 8.3 s lands at 0.3 s.
                index = ((index % n) + n) % n;
            } else if (index >= n) {
                break;
            }
            if (index >= 0) {
                samples[static_cast<std::size_t>(index)] += note.amp * env * value;
            }
        }
    }

    std::vector<std::int16_t> Finish(double peak) const {
        std::vector<double> out = samples;
        double maxAbs = 0.0;
        for (const double v : out) {
            maxAbs = std::max(maxAbs, std::abs(v));
        }
        // Only the balance between a sound's notes matters, as its loudest sample is brought to
        // peak whatever the amps add up to. A silent buffer gets gain 0 instead of a division by
        // zero.
        const double gain = maxAbs > 0.0 ? peak / maxAbs : 0.0;
        const auto n = out.size();
        const auto fadeIn = static_cast<std::size_t>(FADE_IN_S * rate);
        const auto fadeOut = static_cast<std::size_t>(FADE_OUT_S * rate);
        std::vector<std::int16_t> pcm(n);
        for (std::size_t i = 0; i < n; ++i) {
            double v = out[i] * gain;
            // A one-shot begins and ends at exactly zero, even if a note was cut off at the
            // buffer's end. At 44100 Hz the fades take 176 and 529 samples. A loop gets none, as
            // the dip would be heard at each turn.
            if (!wrap) {
                if (i < fadeIn) {
                    v *= 0.5 - 0.5 * std::cos(PI * static_cast<double>(i) / static_cast<double>(fadeIn));
                }
                if (n - 1 - i < fadeOut) {
                    v *= 0.5 -
                         0.5 * std::cos(PI * static_cast<double>(n - 1 - i) / static_cast<double>(fadeOut));
                }
            }
            pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
        }
        return pcm;
    }

private:
    int rate;
    bool wrap;
    std::vector<double> samples;
};

Note N(double start, double duration, double freq, const Timbre& timbre, double tau, double amp = 1.0) {
    Note note;
    note.start = start;
    note.duration = duration;
    note.freq = freq;
    note.timbre = &timbre;
    note.tau = tau;
    note.amp = amp;
    return note;
}

// Add moves the pitch by equal ratios: a glide from 220 to 660 Hz passes 381 Hz halfway, not 440.
Note Glide(double start, double duration, double from, double to, const Timbre& timbre, double tau) {
    Note note = N(start, duration, from, timbre, tau);
    note.freqEnd = to;
    return note;
}

// Notes after one another, each `step` seconds later.
void Arpeggio(Buffer& b, const std::vector<double>& midiNotes, double step, double duration,
              const Timbre& timbre, double tau, double amp = 1.0) {
    // The last note starts at step times one less than the number of notes, so four notes at 0.09
    // s steps lasting 0.35 s need 0.27 + 0.35 = 0.62 s of buffer.
    for (std::size_t i = 0; i < midiNotes.size(); ++i) {
        b.Add(N(step * static_cast<double>(i), duration, Midi(midiNotes[i]), timbre, tau, amp));
    }
}

using Recipe = std::function<void(Buffer&)>;

// seconds fixes the clip's length. In a one-shot, whatever a note has left beyond it is dropped,
// so it has to cover the latest end among the notes.
struct Sound {
    double seconds;
    Recipe recipe;
};

// Built once, at the first call, and then shared by IsKnown and Render. A recipe only fills the
// Buffer it is given and keeps no state, so it can run again for another sample rate.
const std::map<std::string, Sound>& Recipes() {
    static const std::map<std::string, Sound> recipes = [] {
        std::map<std::string, Sound> r;
        // A major scale from C5, one step per letter of the selection.
        static constexpr double COMBO_SCALE[8] = {72, 74, 76, 77, 79, 81, 83, 84};
        for (int k = 0; k < 8; ++k) {
            // The lambda copies the note, since it runs after this loop has ended. Names count
            // from 1: combo_block_1 is note 72 and combo_block_8 is 84, an octave higher.
            const double note = COMBO_SCALE[k];
            r["combo_block_" + std::to_string(k + 1)] = {
                0.24, [note](Buffer& b) { b.Add(N(0.0, 0.24, Midi(note), PLUCK, 0.1)); }};
        }
        r["wordCorrect"] = {0.36, [](Buffer& b) {
                                b.Add(N(0.0, 0.24, Midi(76), PLUCK, 0.1));
                                b.Add(N(0.08, 0.28, Midi(81), PLUCK, 0.12));
                                b.Add(N(0.08, 0.28, Midi(88), SINE, 0.08, 0.15));
                            }};
        // Two soft low thuds falling in pitch: clearly "no", never harsh.
        r["wordWrong"] = {0.3, [](Buffer& b) {
                              Note a = Glide(0.0, 0.13, 150.0, 95.0, WARM, 0.05);
                              a.attack = 0.008;
                              // The first thud ends at 0.13 s, so 0.02 s of silence separates the
                              // two; the second ends exactly at the clip's 0.3 s.
                              Note c = Glide(0.15, 0.15, 135.0, 85.0, WARM, 0.055);
                              c.attack = 0.008;
                              b.Add(a);
                              b.Add(c);
                          }};
        r["wordExtra"] = {0.45, [](Buffer& b) { Arpeggio(b, {81, 85, 88}, 0.06, 0.32, BELL, 0.12); }};
        r["levelPreComplete"] = {0.62, [](Buffer& b) {
                                     Arpeggio(b, {72, 76, 79, 84}, 0.09, 0.35, PLUCK, 0.14);
                                 }};
        r["levelCompleted"] = {0.85, [](Buffer& b) {
                                   Arpeggio(b, {67, 72, 76, 79}, 0.07, 0.45, BELL, 0.18);
                                   b.Add(N(0.3, 0.55, Midi(84), BELL, 0.25));
                                   b.Add(N(0.3, 0.55, Midi(79), SOFT, 0.3, 0.4));
                               }};
        r["unlockNextLevel"] = {0.55, [](Buffer& b) {
                                    b.Add(Glide(0.0, 0.26, Midi(67), Midi(79), SOFT, 0.3));
                                    b.Add(N(0.22, 0.33, Midi(88), BELL, 0.14));
                                }};
        r["startGame"] = {0.5, [](Buffer& b) {
                              Note low = N(0.0, 0.5, Midi(72), SOFT, 0.3, 0.7);
                              // An attack of 0.05 s instead of the default 0.006 s makes the two
                              // held notes swell in before the pluck at 0.12 s.
                              low.attack = 0.05;
                              Note high = N(0.0, 0.5, Midi(79), SOFT, 0.3, 0.5);
                              high.attack = 0.05;
                              b.Add(low);
                              b.Add(high);
                              b.Add(N(0.12, 0.36, Midi(84), PLUCK, 0.12, 0.6));
                          }};
        r["letterRemove"] = {0.14,
                             [](Buffer& b) { b.Add(Glide(0.0, 0.14, Midi(79), Midi(74), PLUCK, 0.06)); }};
        r["goldEarn"] = {0.4, [](Buffer& b) {
                             b.Add(N(0.0, 0.4, Midi(91), BELL, 0.12));
                             b.Add(N(0.05, 0.35, Midi(100), SINE, 0.08, 0.35));
                         }};
        r["successWheel"] = {0.75, [](Buffer& b) {
                                 Arpeggio(b, {72, 76, 79}, 0.08, 0.3, PLUCK, 0.12);
                                 b.Add(N(0.26, 0.49, Midi(84), BELL, 0.2));
                                 b.Add(N(0.26, 0.49, Midi(88), BELL, 0.2, 0.6));
                             }};
        r["arrowCollider"] = {0.05, [](Buffer& b) {
                                  Note tick = N(0.0, 0.05, 1900.0, SOFT, 0.012);
                                  tick.attack = 0.002;
                                  b.Add(tick);
                              }};
        r["star"] = {0.46, [](Buffer& b) {
                         b.Add(N(0.0, 0.38, Midi(88), BELL, 0.15));
                         b.Add(N(0.08, 0.38, Midi(95), BELL, 0.13, 0.7));
                     }};
        r["buttonBoosterUsed"] = {0.42, [](Buffer& b) {
                                      b.Add(Glide(0.0, 0.28, 330.0, 990.0, SOFT, 0.25));
                                      b.Add(N(0.2, 0.22, Midi(93), BELL, 0.1, 0.6));
                                  }};
        r["count_time"] = {0.18, [](Buffer& b) { b.Add(N(0.0, 0.18, Midi(86), SOFT, 0.09)); }};
        r["opponent_fill"] = {0.3, [](Buffer& b) {
                                  b.Add(N(0.0, 0.2, Midi(74), WARM, 0.08));
                                  b.Add(N(0.09, 0.21, Midi(69), WARM, 0.09));
                              }};
        r["multiplayer_ready"] = {0.5, [](Buffer& b) {
                                      b.Add(N(0.0, 0.2, Midi(69), SOFT, 0.12));
                                      b.Add(N(0.22, 0.28, Midi(81), SOFT, 0.15));
                                  }};
        // Plays from 11 s before the end of a round until the clock runs out: a tick a second, with a
        // ringing tail so the wait never falls silent, brighter for the last three.
        r["time_countdown"] = {11.0, [](Buffer& b) {
                                   for (int i = 0; i < 11; ++i) {
                                       // Ticks 0 to 7 alternate 1200 and 1000 Hz at 0.75; ticks 8
                                       // to 10 jump to 1500 Hz at full strength. Each tick lasts
                                       // the whole second until the next one, so eleven fill the
                                       // 11 s exactly.
                                       const double f = i >= 8 ? 1500.0 : (i % 2 == 0 ? 1200.0 : 1000.0);
                                       Note tick = N(i * 1.0, 1.0, f, SOFT, 0.3, i >= 8 ? 1.0 : 0.75);
                                       tick.attack = 0.003;
                                       b.Add(tick);
                                   }
                               }};
        r["multiplayer_timer_end"] = {0.9, [](Buffer& b) {
                                          b.Add(N(0.0, 0.9, Midi(60), BELL, 0.35));
                                          b.Add(N(0.0, 0.9, Midi(67), BELL, 0.35, 0.7));
                                          b.Add(N(0.0, 0.9, Midi(72), BELL, 0.3, 0.5));
                                      }};
        // Soft sonar pings while the opponent search runs (stopped when it ends).
        r["multiplayer_timer_searching"] = {6.3, [](Buffer& b) {
                                                // Seven pings, 0.9 s long and 0.9 s apart, fill the
                                                // 6.3 s. The 1320 Hz overtone fades about three
                                                // times as fast as the 660 Hz tone, so each ping
                                                // starts bright and ends pure.
                                                for (int i = 0; i < 7; ++i) {
                                                    b.Add(N(i * 0.9, 0.9, 660.0, SINE, 0.35));
                                                    b.Add(N(i * 0.9, 0.9, 1320.0, SINE, 0.12, 0.15));
                                                }
                                            }};
        r["multiplayer_lost"] = {0.72, [](Buffer& b) { Arpeggio(b, {69, 65, 62}, 0.15, 0.4, SOFT, 0.2); }};
        // A little fanfare: two quick calls, then a bright rising chord.
        r["multiplayer_win"] = {0.85, [](Buffer& b) {
                                    b.Add(N(0.0, 0.12, Midi(79), SOFT, 0.1, 0.8));
                                    b.Add(N(0.12, 0.12, Midi(79), SOFT, 0.1, 0.8));
                                    // The chord's notes enter 0.08 s apart, and each later one is
                                    // shorter by as much, so that all three end together at 0.85
                                    // s.
                                    b.Add(N(0.24, 0.61, Midi(84), BELL, 0.22));
                                    b.Add(N(0.32, 0.53, Midi(88), BELL, 0.2, 0.8));
                                    b.Add(N(0.40, 0.45, Midi(91), BELL, 0.18, 0.7));
                                }};
        r["multiplayer_pre_match"] = {0.62, [](Buffer& b) {
                                          b.Add(Glide(0.0, 0.3, 220.0, 660.0, SOFT, 0.3));
                                          b.Add(N(0.26, 0.36, Midi(81), BELL, 0.15));
                                          b.Add(N(0.26, 0.36, Midi(88), BELL, 0.15, 0.6));
                                      }};
        r["button_click"] = {0.06, [](Buffer& b) {
                                 Note pop = N(0.0, 0.06, 1100.0, PLUCK, 0.018);
                                 pop.attack = 0.002;
                                 b.Add(pop);
                             }};
        r["emotion_happy"] = {0.36, [](Buffer& b) {
                                  b.Add(Glide(0.0, 0.2, Midi(72), Midi(84), SOFT, 0.2));
                                  b.Add(N(0.18, 0.18, Midi(88), BELL, 0.08));
                              }};
        r["emotion_sad"] = {0.5, [](Buffer& b) { b.Add(Glide(0.0, 0.5, Midi(69), Midi(64), SOFT, 0.35)); }};
        r["emotion_angry"] = {0.26, [](Buffer& b) {
                                  b.Add(N(0.0, 0.11, 185.0, WARM, 0.06));
                                  b.Add(N(0.13, 0.13, 175.0, WARM, 0.07));
                              }};
        r["emotion_troll"] = {0.46, [](Buffer& b) {
                                  Note boing = Glide(0.0, 0.46, 300.0, 520.0, SOFT, 0.3);
                                  // Nine wobbles a second, each up to 12% above and below the
                                  // gliding pitch: around the 300 Hz of the start that is 264 to
                                  // 336 Hz.
                                  boing.vibratoHz = 9.0;
                                  boing.vibratoDepth = 0.12;
                                  b.Add(boing);
                              }};
        // Eight seconds of C, A minor, F and G pads with a quiet arpeggio. Notes that run past the end
        // wrap to the start, so the loop has no seam.
        r["music_calm"] = {8.0, [](Buffer& b) {
                               const std::vector<std::vector<double>> chords = {
                                   {60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
                               for (std::size_t c = 0; c < chords.size(); ++c) {
                                   const double start = 2.0 * static_cast<double>(c);
                                   for (const double m : chords[c]) {
                                       // Chords start 2 s apart but last 2.7 s, so the 0.7 s
                                       // release of one overlaps the 0.6 s attack of the next. The
                                       // last pad runs from 6.0 to 8.7 s, and its release wraps
                                       // onto the first chord's attack.
                                       Note pad = N(start, 2.7, Midi(m), SOFT, 4.0, 0.35);
                                       pad.attack = 0.6;
                                       pad.release = 0.7;
                                       b.Add(pad);
                                   }
                                   for (int i = 0; i < 4; ++i) {
                                       // The chord's three notes an octave up, then the first
                                       // again: 72, 76, 79, 72 over the C chord, half a second
                                       // apart.
                                       const double m = chords[c][static_cast<std::size_t>(i % 3)] + 12.0;
                                       b.Add(N(start + 0.5 * i, 0.6, Midi(m), PLUCK, 0.2, 0.22));
                                   }
                               }
                           }};
        return r;
    }();
    return recipes;
}

} // namespace

const std::vector<std::string>& SoundSynth::Names() {
    // Kept by hand beside Recipes(). SoundPlayer::Preload renders the names listed here; a recipe
    // left out would still play, since IsKnown asks the recipes, but would be rendered at its
    // first play.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out = {"wordCorrect",
                                        "wordWrong",
                                        "wordExtra",
                                        "levelPreComplete",
                                        "levelCompleted",
                                        "unlockNextLevel",
                                        "startGame",
                                        "letterRemove",
                                        "goldEarn",
                                        "successWheel",
                                        "arrowCollider",
                                        "star",
                                        "buttonBoosterUsed",
                                        "count_time",
                                        "opponent_fill",
                                        "multiplayer_ready",
                                        "time_countdown",
                                        "multiplayer_lost",
                                        "multiplayer_pre_match",
                                        "multiplayer_timer_end",
                                        "multiplayer_timer_searching",
                                        "multiplayer_win",
                                        CLICK,
                                        "emotion_happy",
                                        "emotion_sad",
                                        "emotion_angry",
                                        "emotion_troll"};
        for (int k = 1; k <= 8; ++k) {
            out.push_back("combo_block_" + std::to_string(k));
        }
        return out;
    }();
    return names;
}

const std::vector<std::string>& SoundSynth::LoopNames() {
    static const std::vector<std::string> names = {MUSIC};
    return names;
}

bool SoundSynth::IsKnown(const std::string& name) {
    return Recipes().count(name) != 0;
}

// Decides both how a sound is rendered, wrapped and at the music peak, and how it is played:
// SoundPlayer::Play refuses loops and PlayLoop takes nothing else.
bool SoundSynth::IsLoop(const std::string& name) {
    const auto& loops = LoopNames();
    return std::find(loops.begin(), loops.end(), name) != loops.end();
}

std::vector<std::int16_t> SoundSynth::Render(const std::string& name, int sampleRate) {
    const auto it = Recipes().find(name);
    // An unknown name or a rate outside 8000 to 192000 gives an empty result, which
    // SoundPlayer::ClipFor logs and remembers as unplayable.
    if (it == Recipes().end() || sampleRate < 8000 || sampleRate > 192000) {
        return {};
    }
    const bool loop = IsLoop(name);
    Buffer buffer(sampleRate, it->second.seconds, loop);
    it->second.recipe(buffer);
    return buffer.Finish(loop ? MUSIC_PEAK : ONE_SHOT_PEAK);
}

} // namespace ww
