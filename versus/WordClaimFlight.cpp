/*
 * Launches one routine per letter that carries a tile to its board cell, while the launcher itself
 * waits between letters, so several flights overlap. The caller's list holds each tile from launch
 * until just before it is attached to its cell. That list is held by reference across suspensions,
 * so it must outlive all these routines.
 */
#include "versus/WordClaimFlight.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/Completion.h"
#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/RectTransform.h"
#include "play/LetterSuggestNormalModeObj.h"
#include "ui/AnimationUtility.h"

ww::Routine WordClaimFlight::Fly(ww::Component& owner, std::vector<LetterSuggestNormalModeObj*> cells,
                                 std::vector<ww::Vec2> starts, std::function<void(ww::Node&)> dress,
                                 std::vector<ww::Node*>& inFlight) {
    float s = 1.f;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        LetterSuggestNormalModeObj* cell = cells[i];
        if (!cell)
            continue;
        ww::Node* tile = LetterSuggestNormalModeObj::TakeFlyingTile(cell->CellLetter());
        if (!tile) {
            cell->AnimationFoundLetter();
            if (GameManager* game = GameManager::TryInstance())
                game->WinGame(true);
        } else {
            // Measured at index 0 only and reused for later letters: a fit of 0.5 gives 0.525,
            // peaking at 0.735 in flight.
            if (i == 0)
                s = LetterSuggestNormalModeObj::FitScale(*tile, cell->Rect(), 1.f) * FLY_FIT;
            if (dress)
                dress(*tile);
            const ww::Vec2 start = i < starts.size() ? starts[i] : cell->Rect().WorldPosition();
            inFlight.push_back(tile);
            owner.StartRoutine(Land(*cell, *tile, start, s, inFlight));
        }
        // The pause grows with the index: launches fall at about 0, 0, 0.04, 0.12 and 0.24 s.
        co_await ww::Wait(LETTER_STEP * static_cast<float>(i));
    }
}

ww::Routine WordClaimFlight::Land(LetterSuggestNormalModeObj& cell, ww::Node& tile, ww::Vec2 start,
                                  float scale, std::vector<ww::Node*>& inFlight) {
    tile.Rect().SetWorldPosition(start);
    tile.Rect().SetLocalScale(FLY_START_SCALE);
    AnimationUtility::Move(tile, cell.GetCenterPoint().WorldPosition(), FLY_SECONDS, 0.f);
    ww::Completion<> grown;
    AnimationUtility::Scale(tile, FLY_GROW * scale, FLY_SECONDS, 0.f, grown.Callback());
    // The move runs equally long, so awaiting the growth covers both.
    co_await grown;
    cell.AnimationFoundLetter();
    ww::Completion<> landed;
    AnimationUtility::Scale(tile, scale, LAND_SECONDS, 0.f, landed.Callback());
    co_await landed;
    // Leaves the list before attaching, so the owner can't take back a tile the cell already
    // holds.
    std::erase(inFlight, &tile);
    cell.AttachTile(tile);
    if (GameManager* game = GameManager::TryInstance())
        game->WinGame(true);
}
