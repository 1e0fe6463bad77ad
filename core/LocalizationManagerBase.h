#pragma once
// What the core of the game needs of the language table: the current language index, the number of
// languages and the event raised after the language changed. The language table itself (texts,
// the saved choice, the language popup) derives from this class in a later layer; it sets the two
// numbers and raises the event. Core code reads the language through the static helpers, which answer
// language 0 of 4 when no language table is in the scene (tests of the core alone).
#include "core/SingletonComponent.h"
#include "platform/Event.h"

class LocalizationManagerBase : public SingletonComponent<LocalizationManagerBase> {
public:
    static constexpr int DEFAULT_LANGUAGE_COUNT = 4;

    virtual int CurrentLocalization() const { return currentLocalization; }
    virtual int LanguageCount() const { return languageCount; }

    // Raised after the language changed (and once at start-up, when the saved language was read).
    static inline ww::Event<> ChangeLocalizationAction;

    // The current language index, or 0 without a language table; an index outside the languages (a
    // damaged save) reads as the nearest playable one.
    static int CurrentLanguageIndex() {
        auto* m = TryInstance();
        if (!m)
            return 0;
        const int count = m->LanguageCount();
        const int index = m->CurrentLocalization();
        return count <= 0 ? 0 : (index < 0 ? 0 : (index >= count ? count - 1 : index));
    }
    // The number of languages, or DEFAULT_LANGUAGE_COUNT without a language table.
    static int LanguagesAvailable() {
        auto* m = TryInstance();
        return m ? m->LanguageCount() : DEFAULT_LANGUAGE_COUNT;
    }

protected:
    LocalizationManagerBase() = default;

    int currentLocalization = 0;
    int languageCount = DEFAULT_LANGUAGE_COUNT;
};
