/*
 * Renders the game's sounds to 16-bit samples and measures them instead of listening. Rms gives
 * the loudness of a stretch and Fundamental estimates the pitch; the tests use them to check
 * length, level, fades, rising combo notes and the music's loop point. One test compares clips
 * pair by pair so that no two sound nearly alike. The last covers input that must yield an empty
 * result, and a second sample rate.
 */
#include "platform/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace ww {
namespace {

constexpr int RATE = 44100;

// Root mean square over samples from up to but not including to; an empty range gives 0 instead of
// dividing by zero. The caller must keep to within the clip, as nothing here checks it.
double Rms(const std::vector<std::int16_t>& pcm, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(pcm[i]) * pcm[i];
    }
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// The fundamental by autocorrelation over the loud start of the clip: the strongest lag between
// 1/3000 s and 1/300 s, refined between its neighbours.
double Fundamental(const std::vector<std::int16_t>& pcm, int rate) {
    // Skips the first 10 ms, where the clip is still fading in, and compares the next 80 ms. With
    // the longest lag on top, a clip at 44100 needs about 94 ms of samples, or the reads run past
    // its end.
    const std::size_t start = static_cast<std::size_t>(0.01 * rate);
    const std::size_t length = static_cast<std::size_t>(0.08 * rate);
    auto correlation = [&](int lag) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + length; ++i) {
            sum += static_cast<double>(pcm[i]) * pcm[i + static_cast<std::size_t>(lag)];
        }
        return sum;
    };
    // At 44100 the search runs from lag 14 to 147. A shorter lag means a higher pitch.
    int bestLag = rate / 3000;
    double best = correlation(bestLag);
    for (int lag = bestLag + 1; lag <= rate / 300; ++lag) {
        // Strictly greater, so on a tie the shorter lag found first is kept.
        if (const double c = correlation(lag); c > best) {
            best = c;
            bestLag = lag;
        }
    }
    // Fits a parabola through the best lag and its two neighbours and takes its peak. With 6, 10
    // and 8 the shift is 0.5 * -2 / -6, about 0.17 towards the larger side. Whole lags are too
    // coarse at high notes: 1046.5 Hz lies at 42.14 samples, while lag 42 means 1050 Hz and lag 43
    // about 1026 Hz.
    const double left = correlation(bestLag - 1);
    const double right = correlation(bestLag + 1);
    const double shift = 0.5 * (left - right) / (left - 2.0 * best + right);
    return static_cast<double>(rate) / (bestLag + shift);
}

TEST(SoundSynthTest, EveryGameSoundIsShortSoftAndFadesAtBothEnds) {
    const std::vector<std::string> required = {"wordCorrect",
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
                                               "multiplayer_win"};
    for (const auto& name : required) {
        EXPECT_TRUE(SoundSynth::IsKnown(name)) << name;
        // Being known is not enough: the checks below walk Names(), so a sound absent from that
        // list would go unmeasured.
        EXPECT_NE(std::find(SoundSynth::Names().begin(), SoundSynth::Names().end(), name),
                  SoundSynth::Names().end());
    }
    for (int k = 1; k <= 8; ++k) {
        EXPECT_TRUE(SoundSynth::IsKnown("combo_block_" + std::to_string(k)));
    }
    EXPECT_TRUE(SoundSynth::IsKnown(SoundSynth::CLICK));

    for (const auto& name : SoundSynth::Names()) {
        const auto pcm = SoundSynth::Render(name, RATE);
        // Has to come first, since front(), back() and the loudness checks need samples. A failure
        // here ends the whole test, leaving later names unchecked.
        ASSERT_FALSE(pcm.empty()) << name;
        const double seconds = static_cast<double>(pcm.size()) / RATE;
        // Longer only for the two that fill a wait: the round's last seconds and the opponent search.
        if (name == "time_countdown" || name == "multiplayer_timer_searching") {
            EXPECT_LE(seconds, 12.0) << name;
        } else {
            EXPECT_GE(seconds, 0.045) << name;
            EXPECT_LE(seconds, 0.9) << name;
        }
        int peak = 0;
        for (const auto s : pcm) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        // Full scale is 32767, so this leaves some headroom for several sounds mixed together.
        EXPECT_LT(peak, 30000) << name << " clips";
        EXPECT_GT(peak, 8000) << name << " is too quiet";
        // The body carries sound: no stretch of a fifth of a second in it is silent.
        const std::size_t window = RATE / 5;
        // Windows of 8820 samples move on by half their length, so a gap cannot hide across a
        // border between two. A clip shorter than 0.2 s has no full window and skips this loop.
        for (std::size_t from = 0; from + window <= pcm.size(); from += window / 2) {
            EXPECT_GT(Rms(pcm, from, from + window), 100.0) << name << " falls silent at " << from;
        }
        // Fades: the very first and last samples are near zero, and the first millisecond is quieter
        // than what follows, so the clip starts and ends without a click.
        EXPECT_LT(std::abs(pcm.front()), 200) << name;
        EXPECT_LT(std::abs(pcm.back()), 200) << name;
        const std::size_t ms = RATE / 1000;
        // The first 44 samples against the average of the whole clip; the added 1 is a small
        // tolerance.
        EXPECT_LT(Rms(pcm, 0, ms), Rms(pcm, 0, pcm.size()) + 1.0) << name;
        EXPECT_LT(Rms(pcm, pcm.size() - ms, pcm.size()), 0.5 * peak) << name;
    }
}

TEST(SoundSynthTest, SoundsAreDistinct) {
    std::vector<std::vector<std::int16_t>> clips;
    for (const auto& name : SoundSynth::Names()) {
        // Half the usual rate means half the samples to compare. The clips are stored in the order
        // of Names(), which the failure message relies on.
        clips.push_back(SoundSynth::Render(name, 22050));
    }
    for (std::size_t a = 0; a < clips.size(); ++a) {
        for (std::size_t b = a + 1; b < clips.size(); ++b) {
            // At most the first 4410 samples, 0.2 s, and never beyond the end of the shorter clip.
            const std::size_t n = std::min({clips[a].size(), clips[b].size(), std::size_t{22050 / 5}});
            double ab = 0.0, aa = 0.0, bb = 0.0;
            for (std::size_t i = 0; i < n; ++i) {
                ab += static_cast<double>(clips[a][i]) * clips[b][i];
                aa += static_cast<double>(clips[a][i]) * clips[a][i];
                bb += static_cast<double>(clips[b][i]) * clips[b][i];
            }
            // Dividing by both energies takes loudness out: a clip against its own half-volume
            // copy gives 0.5 / sqrt(1 * 0.25) = 1, so a mere change of volume does not pass as a
            // new sound. A silent clip gives 0 / 0, not a number, and fails the check as well.
            const double correlation = ab / std::sqrt(aa * bb);
            EXPECT_LT(correlation, 0.9)
                << SoundSynth::Names()[a] << " sounds like " << SoundSynth::Names()[b];
        }
    }
}

TEST(SoundSynthTest, ComboSoundsRiseInPitch) {
    double previous = 0.0;
    for (int k = 1; k <= 8; ++k) {
        const auto pcm = SoundSynth::Render("combo_block_" + std::to_string(k), RATE);
        const double f = Fundamental(pcm, RATE);
        // Each step must rise by more than 3 percent, about half a semitone, so a mere wobble in
        // the estimate does not count as a rise.
        EXPECT_GT(f, previous * 1.03) << "combo_block_" << k << " at " << f << " Hz";
        previous = f;
    }
    EXPECT_NEAR(Fundamental(SoundSynth::Render("combo_block_1", RATE), RATE), 523.25, 12.0);
    // After the loop this holds the pitch of the eighth combo sound, expected at twice the first:
    // one octave up.
    EXPECT_NEAR(previous, 1046.5, 25.0);
}

TEST(SoundSynthTest, MusicLoopsWithoutASeam) {
    // With no names the loop below would check nothing and still pass.
    ASSERT_FALSE(SoundSynth::LoopNames().empty());
    for (const auto& name : SoundSynth::LoopNames()) {
        const auto pcm = SoundSynth::Render(name, RATE);
        ASSERT_GT(pcm.size(), static_cast<std::size_t>(3 * RATE)) << name;
        int largestStep = 0;
        for (std::size_t i = 1; i < pcm.size(); ++i) {
            // The samples widen to int before the subtraction, so even a swing across the full
            // 16-bit range does not overflow.
            largestStep = std::max(largestStep, std::abs(pcm[i] - pcm[i - 1]));
        }
        // Going from the last sample back to the first is no bigger a step than any inside the clip.
        EXPECT_LE(std::abs(pcm.front() - pcm.back()), largestStep) << name;
        // A loop that faded out and in would have a tiny step at the join and pass the check
        // above, yet dip at each repeat. The first and last tenth of a second must therefore carry
        // sound.
        EXPECT_GT(Rms(pcm, 0, static_cast<std::size_t>(RATE / 10)), 300.0) << name << " starts from silence";
        EXPECT_GT(Rms(pcm, pcm.size() - RATE / 10, pcm.size()), 300.0) << name << " ends in silence";
    }
}

TEST(SoundSynthTest, UnknownNamesAndBadRatesGiveNothing) {
    EXPECT_TRUE(SoundSynth::Render("no_such_sound", RATE).empty());
    // A rate of zero or below gives an empty clip even for a name that is known.
    EXPECT_TRUE(SoundSynth::Render("wordCorrect", 0).empty());
    EXPECT_TRUE(SoundSynth::Render("wordCorrect", -44100).empty());
    EXPECT_FALSE(SoundSynth::IsKnown(""));
    // Other device rates work too.
    EXPECT_EQ(SoundSynth::Render("star", 48000).size(), static_cast<std::size_t>(0.46 * 48000 + 0.5));
}

} // namespace
} // namespace ww
