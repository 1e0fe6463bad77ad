/*
 * Supplies the key texts under which the game's values are saved, as compile-time constants, so
 * that code reading and code writing a value share one spelling. DataManager takes its keys as
 * std::string, so callers convert first, as GameManager does with std::string(DataNameID::rateUs).
 */
#pragma once
// The names of the saved keys. The texts are the keys of the saved record and must never change, not
// even the misspelt "starYearCalendar": records already on players' devices use it.
#include <string_view>

// The store looks a key up by its exact text, so two constants with the same text would share one
// saved entry, and each new constant needs a text of its own.
struct DataNameID {
    static constexpr std::string_view startMonthCalendar = "startMonthCalendar";
    static constexpr std::string_view startYearCalendar = "starYearCalendar";
    static constexpr std::string_view endMonthCalendar = "endMonthCalendar";
    static constexpr std::string_view endYearCalendar = "endYearCalendar";
    static constexpr std::string_view calendarData = "calendarData";
    static constexpr std::string_view moneyFeature = "moneyFeature";
    static constexpr std::string_view adsLocalFeature = "adsLocalFeature";
    static constexpr std::string_view musicMute = "musicMute";
    static constexpr std::string_view soundMute = "soundMute";
    static constexpr std::string_view userLoginGame = "userLoginGame";
    static constexpr std::string_view yearGift = "yearGift";
    static constexpr std::string_view monthGift = "monthGift";
    static constexpr std::string_view dayGift = "dayGift";
    static constexpr std::string_view hourGift = "hourGift";
    static constexpr std::string_view minuteGift = "minuteGift";
    static constexpr std::string_view secondGift = "secondGift";
    static constexpr std::string_view rateUs = "rateUs";
    static constexpr std::string_view extraWordsData = "extraWordsData";
    static constexpr std::string_view dictionaryPurchase = "dictionaryPurchase";
    static constexpr std::string_view currentLanguage = "currentLanguage";
    // Holds a JSON array of level indexes, one per language index: [5,2] means level 5 for
    // language 0 and level 2 for language 1.
    static constexpr std::string_view lastLevelLanguage = "lastLevelLanguage";
    static constexpr std::string_view currentTheme = "currentTheme";
    static constexpr std::string_view themeData = "themeData";
    // The text is all lower case, unlike the constant's name, and key lookup is case-sensitive.
    static constexpr std::string_view myAccountData = "myaccountdata";
    static constexpr std::string_view avatarData = "avatardata";
    static constexpr std::string_view spinLuckyWheelAds = "spinluckywheelads";
    static constexpr std::string_view userFoundWord = "userFoundWord";
    static constexpr std::string_view statistic = "statistic";
    static constexpr std::string_view dateTime = "dateTime";
    static constexpr std::string_view leaderBoard = "leaderBoard";
    static constexpr std::string_view earnRewardSeason = "earnRewardSeason";
};
