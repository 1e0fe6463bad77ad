/*
 * Plays named sounds and the music loop through a SoundPlayer, first without an audio device and
 * then on SDL's dummy driver. The list of played names serves as the record of which requests were
 * accepted, and the playing count shows what is still sounding. Mixing is checked apart from any
 * device, by calling the static sample mixer on small arrays.
 */
#include "platform/SoundPlayer.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "support/ScopedEnv.h"

#include "platform/SoundSynth.h"

namespace ww {
namespace {

TEST(SoundPlayerTest, HeadlessRecordsAcceptedPlaysAndHonoursMute) {
    SoundPlayer player;
    std::string message = "untouched";
    EXPECT_TRUE(player.Open(false, &message));
    // A plain success clears the text that was there, so a caller can take a non-empty message as
    // something to show.
    EXPECT_EQ(message, "");
    EXPECT_FALSE(player.HasDevice());
    player.Play("wordCorrect");
    player.Play("no_such_sound");
    player.Play(SoundSynth::MUSIC); // music is not a one-shot sound
    player.SetSoundMuted(true);
    EXPECT_TRUE(player.IsSoundMuted());
    player.Play("wordWrong");
    player.SetSoundMuted(false);
    player.Play("combo_block_3");
    // The unknown name, the music and the sound asked for while muted were turned down and left no
    // entry.
    EXPECT_EQ(player.PlayedNames(), (std::vector<std::string>{"wordCorrect", "combo_block_3"}));
    EXPECT_EQ(player.PlayingCount(), 0);

    player.PlayLoop(SoundSynth::MUSIC);
    EXPECT_EQ(player.CurrentLoop(), SoundSynth::MUSIC);
    player.SetMusicMuted(true);
    EXPECT_TRUE(player.IsMusicMuted());
    EXPECT_EQ(player.CurrentLoop(), SoundSynth::MUSIC); // kept, to resume on unmute
    player.PlayLoop("wordCorrect");                     // not a loop: ignored
    EXPECT_EQ(player.CurrentLoop(), SoundSynth::MUSIC);
    player.StopLoop();
    EXPECT_EQ(player.CurrentLoop(), "");
    player.StopAll();
    player.Close();
}

TEST(SoundPlayerTest, PlaysOnTheDummyDevice) {
    // Set before the player opens, as the driver is picked then, and declared first so that it is
    // undone after the player is gone.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SoundPlayer player;
    std::string message;
    ASSERT_TRUE(player.Open(true, &message)) << message;
    EXPECT_TRUE(player.HasDevice());
    player.Play("goldEarn");
    player.Play("wordExtra");
    EXPECT_EQ(player.PlayingCount(), 2);
    player.SetSoundMuted(true);
    // Muting ends the sounds in progress; it does more than block new ones.
    EXPECT_EQ(player.PlayingCount(), 0);
    player.SetSoundMuted(false);
    player.StopAll();
    EXPECT_EQ(player.PlayingCount(), 0);
    player.PlayLoop(SoundSynth::MUSIC);
    player.SetMusicMuted(true);
    player.SetMusicMuted(false);
    player.Play("star");
    EXPECT_EQ(player.PlayingCount(), 1); // the music bed is not counted among the sounds
    // Names stay listed after their sounds were stopped: goldEarn, wordExtra and star.
    EXPECT_EQ(player.PlayedNames().size(), 3u);
    player.Close();
    EXPECT_FALSE(player.HasDevice());
    // Open again after Close.
    ASSERT_TRUE(player.Open(true, &message)) << message;
    player.Preload();
    player.Play("star");
    EXPECT_EQ(player.PlayingCount(), 1);
}

TEST(SoundPlayerTest, MixingAddsAtTheChannelVolumeAndClampsToSixteenBits) {
    struct Case {
        std::int16_t out, in;
        int volume;
        std::int16_t expected;
    };
    // The input is scaled by volume over full volume and added to what is there: 100 + 1000 / 2 =
    // 600. At the music volume -1000 adds -750, so -200 becomes -950. The sum 30000 + 10000 would
    // not fit in 16 bits and stops at 32767.
    const Case cases[] = {
        {0, 1000, SoundPlayer::FULL_VOLUME, 1000},
        {100, 1000, SoundPlayer::FULL_VOLUME / 2, 600},
        {-200, -1000, SoundPlayer::MUSIC_VOLUME, -950},
        {500, 30000, 0, 500},                            // a muted channel adds nothing
        {30000, 10000, SoundPlayer::FULL_VOLUME, 32767}, // clamped, not wrapped round
        {-30000, -10000, SoundPlayer::FULL_VOLUME, -32768},
    };
    for (const Case& c : cases) {
        // The second sample is a guard: had it been mixed, 7 would change for every case with a
        // volume.
        std::int16_t out[2] = {c.out, 7};
        const std::int16_t in[2] = {c.in, 9};
        SoundPlayer::MixSamples(out, in, 1, c.volume);
        EXPECT_EQ(out[0], c.expected) << c.out << " + " << c.in << " at " << c.volume;
        EXPECT_EQ(out[1], 7) << "only `count` samples are mixed";
    }
}

TEST(SoundPlayerTest, FallsBackToTheDummyDriverWhenNoDeviceOpens) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    SoundPlayer player;
    std::string message;
    EXPECT_TRUE(player.Open(true, &message));
    EXPECT_TRUE(player.HasDevice());
    // Open succeeds here, so the message is a note about the fallback and not an error.
    EXPECT_NE(message.find("dummy"), std::string::npos) << message;
    player.Play("wordCorrect");
    EXPECT_EQ(player.PlayedNames().size(), 1u);
}

} // namespace
} // namespace ww
