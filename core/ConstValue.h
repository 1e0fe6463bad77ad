#pragma once
// Game-wide constants: chapter size, wheel size, leaderboard sizes, the punctuation the quote puzzles
// split off, and the names of sounds, statistics and leaderboard scores. Names are literal strings that
// the sound player, the statistics and the leaderboards are configured with; changing one here breaks
// the link, and saved statistics are keyed by them.
#include <array>
#include <string_view>

struct ConstValue {
    static constexpr int MAX_LEVEL_IN_PACK = 10;
    static constexpr int MAX_LETTER_IN_GAME = 7;
    static constexpr int LEADER_BOARD_COUNT = 150;
    static constexpr int LEADER_BOARD_SHOW_COUNT = 50;
    static constexpr std::string_view SourceDictionaries = "wiktionary";
    // 29 characters; the en dash is the only one beyond ASCII (three bytes in UTF-8).
    static constexpr std::string_view specialCharacter = ",.!?[]&~;`@#$%^*()_\u2013+={}|:<>/";

    struct SoundName {
        static constexpr std::string_view arrowCollider = "arrowCollider";
        static constexpr std::string_view goldEarn = "goldEarn";
        static constexpr std::string_view wordWrong = "wordWrong";
        static constexpr std::string_view levelPreComplete = "levelPreComplete";
        static constexpr std::string_view wordCorrect = "wordCorrect";
        static constexpr std::string_view letterRemove = "letterRemove";
        static constexpr std::string_view unlockNextLevel = "unlockNextLevel";
        static constexpr std::string_view successWheel = "successWheel";
        static constexpr std::string_view levelCompleted = "levelCompleted";
        static constexpr std::string_view star = "star";
        static constexpr std::string_view wordExtra = "wordExtra";
        static constexpr std::string_view buttonBoosterUsed = "buttonBoosterUsed";
        static constexpr std::string_view startGame = "startGame";
        static constexpr std::string_view countTime = "count_time";
        static constexpr std::string_view opponentFill = "opponent_fill";
        static constexpr std::string_view multiplayerReady = "multiplayer_ready";
        static constexpr std::string_view timeCountdown = "time_countdown";
        static constexpr std::string_view multiplayerLost = "multiplayer_lost";
        static constexpr std::string_view multiplayerPreMatch = "multiplayer_pre_match";
        static constexpr std::string_view multiplayerTimerEnd = "multiplayer_timer_end";
        static constexpr std::string_view multiplayerTimerSearching = "multiplayer_timer_searching";
        static constexpr std::string_view multiplayerWin = "multiplayer_win";
        // Entry n - 1 plays when the wheel selection grows to n letters.
        static constexpr std::array<std::string_view, 8> blocksSelected = {
            "combo_block_1", "combo_block_2", "combo_block_3", "combo_block_4",
            "combo_block_5", "combo_block_6", "combo_block_7", "combo_block_8"};
    };

    struct StatsVersusName {
        static constexpr std::string_view played = "played";
        static constexpr std::string_view win = "win";
        static constexpr std::string_view winSeason = "win_season";
        static constexpr std::string_view draw = "draw";
        static constexpr std::string_view lose = "lose";
        static constexpr std::string_view winrate = "winrate";
        static constexpr std::string_view lastlevelclassicmode = "lastlevelclassicmode";
        static constexpr std::string_view dailymode = "dailymode";
    };

    struct RankingScoreName {
        static constexpr std::string_view levelMaxNormalMode = "levelMaxNormalMode";
        static constexpr std::string_view winVersus = "winVersus";
    };
};
