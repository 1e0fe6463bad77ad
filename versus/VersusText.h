#pragma once
// The versus texts: a localized string's current text, or its key when the table has none (a scene
// built without the language table still shows something readable in tests and tools).
#include <memory>
#include <string>

#include "services/LocalizationString.h"

namespace VersusText {

inline std::string Of(const std::unique_ptr<LocalizationString>& text) {
    if (!text)
        return {};
    const std::string& s = text->GetLocalizationText();
    return s.empty() ? text->nameLocalization : s;
}

} // namespace VersusText
