/*
 * Hands out reusable nodes, treating an inactive node as free. The public methods mostly pass a
 * Kind and a parent to Request, which revives a free node or builds one, and Reset frees a kind by
 * switching its nodes off. The letter show objects take a second path, through an InstancePool set
 * up on first request. Effects have no reset here, so such a node is free again once its user
 * deactivates it.
 */
#include "ui/PoolsManager.h"

#include "platform/CanvasGroup.h"
#include "platform/Log.h"
#include "platform/Node.h"

ww::Node& PoolsManager::Container() {
    return poolContainer ? *poolContainer : GetNode();
}

ww::Node* PoolsManager::Request(Kind& kind, ww::Node* parent) {
    // The template is reached through a member pointer at each request, so one set after the
    // manager was built still counts.
    const PoolTemplate& tmpl = this->*kind.tmpl;
    if (kind.containerName && kind.instances.empty() && !kind.container)
        kind.container = &Container().AddChild(kind.containerName);
    // With A, B and C made and only B inactive, B comes back, still under the parent it already
    // has; the parent argument matters only when a node is built.
    for (ww::Node* n : kind.instances)
        if (!n->ActiveSelf()) {
            n->SetActive(true);
            return n;
        }
    if (!tmpl.IsSet()) {
        ww::Log::Warn(std::string("[PoolsManager] no template set for ") + kind.name);
        return nullptr;
    }
    // The caller's parent wins, then the kind's own container, then the shared one.
    ww::Node& under = parent ? *parent : (kind.container ? *kind.container : Container());
    ww::Node& made = tmpl.create(under);
    if (made.Parent() != &under)
        made.SetParent(under);
    auto* record = made.GetComponent<PoolObject>();
    if (!record)
        record = &made.AddComponent<PoolObject>();
    record->pool = &kind;
    record->canvasGroup = made.GetComponent<ww::CanvasGroup>();
    // A factory may leave its node inactive; without this the next request would take it for free
    // and hand it out twice.
    made.SetActive(true);
    kind.instances.push_back(&made);
    return &made;
}

void PoolsManager::Reset(Kind& kind) {
    // The nodes stay in the list, so later requests reuse them from the first on.
    for (ww::Node* n : kind.instances)
        n->SetActive(false);
}

ww::Node* PoolsManager::CreateLetterObjPool(ww::Node& container) {
    return Request(letterObjs, &container);
}
void PoolsManager::ResetLettersObj() {
    Reset(letterObjs);
}
ww::Node* PoolsManager::CreateEffectLetterWinGamePool() {
    return Request(effectLetterWin, nullptr);
}
ww::Node* PoolsManager::RegisterEffectHint() {
    return Request(effectHints, &Container());
}
ww::Node* PoolsManager::CreateTrailEffectPool() {
    return Request(trailEffects, nullptr);
}
ww::Node* PoolsManager::RegisterEffectFoundLetter() {
    return Request(effectFoundLetters, nullptr);
}
ww::Node* PoolsManager::CreateQuoteModeTextPool(ww::Node& container) {
    return Request(textQuotes, &container);
}
void PoolsManager::ResetQuoteModeText() {
    Reset(textQuotes);
}
ww::Node* PoolsManager::CreateEffectBlockBrokenPool() {
    return Request(effectBlocksBroken, nullptr);
}
ww::Node* PoolsManager::CreateEffectWinPool() {
    return Request(effectWins, &Container());
}
ww::Node* PoolsManager::CreateLetterSuggestQuoteModePool(ww::Node& container) {
    return Request(letterSuggests, &container);
}
void PoolsManager::ResetLetterSuggestQuoteMode() {
    Reset(letterSuggests);
}
ww::Node* PoolsManager::CreateImageMoveEffectPool() {
    return Request(imageMoves, nullptr);
}

ww::Node* PoolsManager::CreateLetterShowObj() {
    // Init runs once, so the first successful request settles the parent and a container set later
    // has no effect here.
    if (!letterShowPool.Initialized()) {
        if (!letterShowObjTemplate.IsSet()) {
            ww::Log::Warn("[PoolsManager] no template set for letterShowObjTemplate");
            return nullptr;
        }
        ww::Node& parent = letterShowObjContainer ? *letterShowObjContainer : Container();
        letterShowPool.Init(
            parent,
            [this](ww::Node& under) -> PoolObject& {
                ww::Node& made = letterShowObjTemplate.create(under);
                if (made.Parent() != &under)
                    made.SetParent(under);
                auto* record = made.GetComponent<PoolObject>();
                if (!record)
                    record = &made.AddComponent<PoolObject>();
                record->pool = &letterShowPool;
                record->canvasGroup = made.GetComponent<ww::CanvasGroup>();
                return *record;
            },
            1);
    }
    return &letterShowPool.Get().GetNode();
}

void PoolsManager::ResetLetterShow() {
    if (letterShowPool.Initialized())
        letterShowPool.ReturnAll();
}
