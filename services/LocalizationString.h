#pragma once
// A fixed text of the game's code that follows the current language: it looks its key up at creation
// and again after every language change. It holds the subscription, so a destroyed string is never
// called; it cannot be copied or moved (the subscription refers to it): owners keep it in place or in
// a std::unique_ptr. Without a language table its text is empty.
#include <string>

#include "platform/Event.h"

class LocalizationString {
public:
    explicit LocalizationString(std::string nameLocalization);
    LocalizationString(const LocalizationString&) = delete;
    LocalizationString& operator=(const LocalizationString&) = delete;

    const std::string nameLocalization;

    const std::string& GetLocalizationText() const { return localizationText; }

private:
    void Refresh();

    std::string localizationText;
    ww::Connection subscription;
};
