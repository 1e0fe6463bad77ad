#pragma once
// The shared pools of the small objects the game makes over and over: wheel letters, effects, quote
// texts and cells, flying letters and pictures. An instance is free while its node is inactive; a
// request reuses the first free one in creation order or builds a new one from the kind's template;
// a reset deactivates every instance of the kind. Instances are never destroyed during a run. The
// templates are factories set by the scene builders; a request for a kind without a template logs a
// line and returns nullptr. It never reparents or moves an instance it reuses.
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "platform/InstancePool.h"
#include "ui/PoolObject.h"
#include "ui/PoolTemplate.h"

class PoolsManager : public SingletonComponent<PoolsManager> {
public:
    ww::Node* poolContainer = nullptr;          // its own node when not set
    ww::Node* letterShowObjContainer = nullptr; // poolContainer when not set

    PoolTemplate letterObjTemplate;
    PoolTemplate effectLetterObjWinGameTemplate;
    PoolTemplate effectHintTemplate;
    PoolTemplate trailEffectTemplate;
    PoolTemplate effectFoundLetter;
    PoolTemplate textQuoteTemplate;
    PoolTemplate effectBlockBroken;
    PoolTemplate effectWinTemplate;
    PoolTemplate letterSuggestQuoteModeObjTemplate;
    PoolTemplate letterShowObjTemplate;
    PoolTemplate imageMoveTemplate;
    // Handed out for others to instantiate.
    PoolTemplate achievementItemTemplate;
    PoolTemplate levelItemTemplate;
    PoolTemplate rectEmptyTemplate;
    PoolTemplate colsLevelSuggestContainerTemplate;
    PoolTemplate effItemBooster;

    ww::Node* CreateLetterObjPool(ww::Node& container);
    void ResetLettersObj();
    ww::Node* CreateEffectLetterWinGamePool();
    ww::Node* RegisterEffectHint();
    ww::Node* CreateTrailEffectPool();
    ww::Node* RegisterEffectFoundLetter();
    ww::Node* CreateQuoteModeTextPool(ww::Node& container);
    void ResetQuoteModeText();
    ww::Node* CreateEffectBlockBrokenPool();
    ww::Node* CreateEffectWinPool();
    ww::Node* CreateLetterSuggestQuoteModePool(ww::Node& container);
    void ResetLetterSuggestQuoteMode();
    ww::Node* CreateLetterShowObj();
    void ResetLetterShow();
    ww::Node* CreateImageMoveEffectPool();

    // Instances made so far of a kind, in creation order (for tests and diagnostics).
    const std::vector<ww::Node*>& LetterObjs() const { return letterObjs.instances; }
    const std::vector<ww::Node*>& QuoteModeTexts() const { return textQuotes.instances; }
    const std::vector<ww::Node*>& LetterSuggestQuoteModeObjs() const { return letterSuggests.instances; }
    std::size_t LetterShowCount() const { return letterShowPool.Instances().size(); }

private:
    struct Kind {
        PoolTemplate PoolsManager::*tmpl;
        const char* name;          // for diagnostics
        const char* containerName; // made under poolContainer on first use; nullptr: none
        std::vector<ww::Node*> instances;
        ww::Node* container = nullptr;
    };
    ww::Node& Container();
    ww::Node* Request(Kind& kind, ww::Node* parent);
    static void Reset(Kind& kind);

    Kind letterObjs{&PoolsManager::letterObjTemplate, "letterObjTemplate", nullptr, {}};
    Kind effectLetterWin{&PoolsManager::effectLetterObjWinGameTemplate,
                         "effectLetterObjWinGameTemplate",
                         "text_move_effect_container",
                         {}};
    Kind effectHints{&PoolsManager::effectHintTemplate, "effectHintTemplate", nullptr, {}};
    Kind trailEffects{
        &PoolsManager::trailEffectTemplate, "trailEffectTemplate", "trail_effect_container", {}};
    Kind effectFoundLetters{
        &PoolsManager::effectFoundLetter, "effectFoundLetter", "effect_found_letter_container", {}};
    Kind textQuotes{&PoolsManager::textQuoteTemplate, "textQuoteTemplate", nullptr, {}};
    Kind effectBlocksBroken{
        &PoolsManager::effectBlockBroken, "effectBlockBroken", "effect_block_broken_container", {}};
    Kind effectWins{&PoolsManager::effectWinTemplate, "effectWinTemplate", nullptr, {}};
    Kind letterSuggests{
        &PoolsManager::letterSuggestQuoteModeObjTemplate, "letterSuggestQuoteModeObjTemplate", nullptr, {}};
    Kind imageMoves{&PoolsManager::imageMoveTemplate, "imageMoveTemplate", "image_move_effect_container", {}};
    ww::InstancePool<PoolObject> letterShowPool;
};
