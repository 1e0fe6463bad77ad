/*
 * Recognises extra words by looking up the upper-cased selection in the level content; without
 * that content, none is recognised.
 */
#include "core/ExtraWordBase.h"

#include "core/LevelDataManager.h"
#include "core/TextCase.h"

bool ExtraWordBase::IsExtraWord(const WordData* wordData, const std::string& selectedWord) const {
    if (wordData)
        return false;
    auto* content = LevelDataManager::Instance();
    if (!content)
        return false;
    return content->GetExtraWords().contains(TextCase::ToUpper(selectedWord));
}
