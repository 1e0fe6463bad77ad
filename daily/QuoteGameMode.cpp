/*
 * Turns a daily level's quote into rows of plain labels and hidden letter cells, then runs play
 * from the first selected word to the result card. SetUp lists the target words, makes the tokens
 * and, after a short delay, lets Layout scale and place them. allTokens owns the tokens; the rows,
 * the buttons and wordQuoteModes only point to them. After Layout, wordQuoteModes holds just the
 * target words, and currentSelectIndex and currentHint are positions in it. Delayed steps compare
 * setUpCount with the value they captured, so those of an earlier quote do nothing.
 */
#include "daily/QuoteGameMode.h"

#include <algorithm>

#include "core/ConstValue.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "core/TextCase.h"
#include "core/WordData.h"
#include "daily/ButtonObj.h"
#include "daily/LetterSuggestQuoteModeObj.h"
#include "daily/WordQuoteMode.h"
#include "platform/CanvasGroup.h"
#include "platform/Completion.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenNavigator.h"
#include "platform/Services.h"
#include "platform/SoundPlayer.h"
#include "platform/Text.h"
#include "services/SuggestManager.h"
#include "play/LetterObj.h"
#include "play/LetterObjManager.h"
#include "play/LetterShowObj.h"
#include "play/LetterSuggestNormalModeObj.h"
#include "play/WinPopup.h"
#include "progression/ThemeManager.h"
#include "services/AdvertisementsManager.h"
#include "services/LocalizationManager.h"
#include "ui/AnimationUtility.h"
#include "ui/ButtonAction.h"
#include "ui/MenuScreenObj.h"
#include "ui/MessagePopup.h"
#include "ui/PoolsManager.h"
#include "ui/PopupManager.h"
#include "ui/StringUtility.h"
#include "ui/TopUIActive.h"

namespace {


// The last character of a UTF-8 text ("" for an empty one).
std::string LastCharacter(const std::string& text) {
    if (text.empty())
        return {};
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so a closing en dash
    // comes back as its three bytes and can match the list of special characters.
    std::size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    return text.substr(start);
}

} // namespace

std::vector<std::string> QuoteGameMode::Characters(std::string_view text) {
    return TextCase::Characters(text);
}

const std::vector<std::string>& QuoteGameMode::SpecialCharacters() {
    // The marks SplitQuote cuts from the end of a piece. The plain hyphen, the apostrophe and
    // quotation marks are not among them, so they stay part of the word and go into the comparison
    // with the target words.
    static const std::vector<std::string> chars = {
        ",", ".", "!", "?", "[", "]", "&", "~", ";", "`", "@", "#", "$", "%", "^",
        "*", "(", ")", "_", "\xE2\x80\x93", "+", "=", "{", "}", "|", ":", "<", ">", "/"};
    return chars;
}

QuoteGameMode::QuoteGameMode() {
    gameMode = GameMode::DAILY;
    buttonsBoosterUseInGame = {BoosterType::HINT, BoosterType::MAGIC};
}

QuoteGameMode::~QuoteGameMode() = default;

std::string QuoteGameMode::Localize(const std::string& key) {
    if (auto* localization = LocalizationManager::TryInstance()) {
        std::string text = localization->SearchLocalization(key);
        // An empty translation counts as missing and falls through to the English captions.
        if (!text.empty())
            return text;
    }
    // Without a language table the captions fall back to English.
    if (key == "dailychallenge")
        return "Daily Challenge";
    if (key == "continue")
        return "Continue";
    if (key == "level")
        return "Level";
    if (key == LEVEL_UNAVAILABLE_TEXT)
        return "This day's quote could not be opened. Please try another day.";
    return key;
}

void QuoteGameMode::Start() {
    // The win sequence slides the area down, so its resting place is remembered here; ResetQuote
    // and ShowWinReward put it back.
    if (letterSuggetContainer)
        areaFirstPosition = letterSuggetContainer->Rect().AnchoredPosition();
    PlayAnimFadeAll(0.f, 0.f, 0.f);
    BaseGameMode::Start();
}

void QuoteGameMode::PlayAnimFadeAll(float value, float delay, float duration) {
    for (ww::CanvasGroup* group : animationFade) {
        if (!group)
            continue;
        // An earlier fade is dropped first, or it would go on writing alpha over the new value.
        AnimationUtility::ClearAnimation(group->GetNode());
        if (duration <= 0.f && delay <= 0.f)
            group->alpha = value;
        else
            AnimationUtility::Fade(*group, value, duration, delay);
    }
}

// ---- the level's words and the quote's tokens ----

void QuoteGameMode::SetUpLevelData(LevelData& level) {
    level.wordsOnLevel.clear();
    const std::vector<std::string> lines = level.Lines();
    // The words begin on the fourth line, and the last line is not read: of eight lines, indices 3
    // to 6 are taken. Writing i + 1 instead of size() - 1 keeps an empty level from wrapping round
    // to a huge limit.
    for (std::size_t i = 3; i + 1 < lines.size(); ++i) {
        std::string word = TextCase::RemoveWhiteSpace(lines[i]);
        // A word of one character is never a target; in the quote it stays plain text.
        if (Characters(word).size() <= 1)
            continue;
        const bool known = std::any_of(level.wordsOnLevel.begin(), level.wordsOnLevel.end(),
                                       [&](const auto& w) { return TextCase::EqualsIgnoreCase(w->word, word); });
        if (!known)
            level.wordsOnLevel.push_back(std::make_unique<WordData>(word, false, 0, 0));
    }
    // Shortest first; among equal lengths the quote's order stays.
    auto& words = level.wordsOnLevel;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::size_t shortest = i;
        // Lengths are counted in characters, not bytes: "für" is three long although it takes four
        // bytes.
        for (std::size_t j = i + 1; j < words.size(); ++j)
            if (Characters(words[j]->word).size() < Characters(words[shortest]->word).size())
                shortest = j;
        std::swap(words[i], words[shortest]);
    }
}

std::vector<std::pair<std::string, bool>> QuoteGameMode::SplitQuote(const std::string& quote) {
    std::vector<std::pair<std::string, bool>> tokens;
    const auto& special = SpecialCharacters();
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = quote.find(' ', start);
        const std::string piece =
            TextCase::RemoveWhiteSpace(quote.substr(start, space == std::string::npos ? std::string::npos : space - start));
        const std::string last = LastCharacter(piece);
        if (!last.empty() && std::find(special.begin(), special.end(), last) != special.end()) {
            // The flag goes to the word in front of the mark, not to the mark, because it means
            // that no gap follows. "Hope, always" gives ("Hope", true), (",", false), ("always",
            // false). Only the last mark is cut off, so "What?!" becomes "What?" and "!".
            tokens.emplace_back(piece.substr(0, piece.size() - last.size()), true);
            tokens.emplace_back(last, false);
        } else {
            // Two spaces in a row give an empty piece here; AddWordQuote matches it to no word and
            // makes a plain label of it.
            tokens.emplace_back(piece, false);
        }
        if (space == std::string::npos)
            break;
        start = space + 1;
    }
    return tokens;
}

void QuoteGameMode::AddWordQuote(const std::string& text, bool special) {
    auto token = std::make_unique<WordQuoteMode>(text, special);
    token->container = tokensNode;
    auto* pools = PoolsManager::TryInstance();
    WordData* word = nullptr;
    if (currentLevel && !text.empty())
        for (auto& w : currentLevel->wordsOnLevel)
            if (StringUtility::CompareString(w->word, text)) {
                // The first match is taken, so a word that stands twice in the quote gives two
                // tokens with the same WordData. The pointer belongs to the level's list, which
                // must not be rebuilt while tokens still use it.
                word = w.get();
                break;
            }
    if (word) {
        token->wordData = word;
        token->isWordFind = true;
        const auto chars = Characters(text);
        // One cell for each character rather than each byte, so an umlaut gets a single cell.
        for (const auto& ch : chars) {
            ww::Node* node = pools && tokensNode ? pools->CreateLetterSuggestQuoteModePool(*tokensNode) : nullptr;
            auto* cell = node ? node->GetComponent<LetterSuggestQuoteModeObj>() : nullptr;
            if (!cell) {
                if (node)
                    node->SetActive(false);
                continue;
            }
            // The height goes in before SetUp, which sets the width to fit the letter and keeps
            // whatever height it finds.
            node->Rect().SetSizeDelta({node->Rect().SizeDelta().x, heightQuoteMode});
            cell->SetUp(ch);
            token->letterSuggestQuoteModeObjs.push_back(cell);
        }
        if (!token->letterSuggestQuoteModeObjs.empty()) {
            auto* last = token->letterSuggestQuoteModeObjs.back();
            // This has to follow SetUp, which hides the badge. The number counts the characters of
            // the word, even if a cell could not be made for one of them.
            last->SetNumHint(static_cast<int>(chars.size()));
            last->VisibleNumHint(true);
        }
    } else {
        ww::Node* node = pools && tokensNode ? pools->CreateQuoteModeTextPool(*tokensNode) : nullptr;
        if (node) {
            token->quoteModeNode = node;
            token->quoteModeText = node->GetComponent<ww::Text>();
            // QuoteBuilder's labels carry their text on a child node, so the first child is
            // searched when the node itself has none.
            if (!token->quoteModeText && node->ChildCount() > 0)
                token->quoteModeText = node->Children().front()->GetComponent<ww::Text>();
            if (token->quoteModeText) {
                token->quoteModeText->text = text;
                // A label back from the pool may be drawn at a smaller size by the last layout.
                token->plainFullSize =
                    labelFullSizes.try_emplace(node, token->quoteModeText->fontSize).first->second;
                token->quoteModeText->fontSize = token->plainFullSize;
            }
            // The width is read only now, once the text and its full font size are in place.
            node->Rect().SetCentered({token->GetWidth(), heightQuoteMode});
        }
    }
    allTokens.push_back(std::move(token));
}

void QuoteGameMode::SettingWordQuoteMode() {
    if (!currentLevel)
        return;
    for (const auto& [text, special] : SplitQuote(currentLevel->GetQuoteFull()))
        AddWordQuote(text, special);
    // For the moment the list holds plain tokens too. Layout must run, and with it
    // DropPlainTokens, before a position in the list stands for a target word.
    wordQuoteModes.clear();
    for (auto& token : allTokens)
        wordQuoteModes.push_back(token.get());
}

// ---- layout ----

void QuoteGameMode::CreateRow(float rowWidth) {
    // One empty row to start with, so back() is valid from the first token. Each closed row adds
    // its width to widthOnRows and the last one adds its own after the loop, which keeps both
    // lists equally long.
    wordQuoteRows.assign(1, {});
    widthOnRows.clear();
    float sum = 0.f;
    for (std::size_t i = 0; i < allTokens.size(); ++i) {
        WordQuoteMode* token = allTokens[i].get();
        // A gap is counted after each token, except after a word whose punctuation mark comes
        // next, so that the mark stands right against it.
        const float advance = token->GetWidth() + (token->isSpecialCharacter ? 0.f : spaceWord * fitScale);
        auto& row = wordQuoteRows.back();
        // With 500 to fill and words of 200 plus a gap of 26, two words make 452 and the third
        // would make 678, so it opens a new row. An empty row takes a token of any width;
        // otherwise a very wide word would leave an empty row before it.
        if (sum + advance > rowWidth && !row.empty()) {
            // A punctuation mark goes to the next row with the word it follows, never alone.
            std::vector<WordQuoteMode*> carried;
            float carriedWidth = 0.f;
            // Say the row stands at 480 with a flagged word of 180 at its end, and the mark needs
            // 40 of the 500. The row closes at 300, the word opens the next row at 180, and the
            // mark brings that to 220. A word alone in its row stays there, as moving it would
            // leave the row empty.
            if (row.size() > 1 && row.back()->isSpecialCharacter) {
                carried.push_back(row.back());
                carriedWidth = row.back()->GetWidth();
                row.pop_back();
            }
            widthOnRows.push_back(sum - carriedWidth);
            wordQuoteRows.push_back(carried);
            sum = carriedWidth;
        }
        wordQuoteRows.back().push_back(token);
        sum += advance;
    }
    widthOnRows.push_back(sum);
}

void QuoteGameMode::Layout() {
    if (!letterSuggetContainer || !tokensNode)
        return;
    const ww::Vec2 area = letterSuggetContainer->Rect().Size();
    width = area.x - 2.f * static_cast<float>(paddingQuoteMode);
    // The largest scale at which the rows fit across and the block fits from top to bottom. The
    // letters are drawn at the scaled size (not shrunk as a picture), so they stay sharp and their
    // widths are measured again at each size.
    fitScale = 1.f;
    for (;;) {
        float widest = 0.f;
        for (auto& token : allTokens) {
            // Each pass scales from the full size and then breaks the rows anew, since narrower
            // words may need fewer rows.
            token->SetTextScale(fitScale, heightQuoteMode * fitScale);
            widest = std::max(widest, token->GetWidth());
        }
        CreateRow(width);
        const float n = static_cast<float>(wordQuoteRows.size());
        // Three rows of 108 with gaps of 28 make 3 * 108 + 2 * 28 = 380 at scale 1 and 190 at
        // scale 0.5. PlaceRows works out the same height, so the two must change together.
        const float block = (n * heightQuoteMode + (n - 1.f) * spaceRow) * fitScale;
        // The loop also ends when one more step would go below MIN_FIT; the quote is then placed
        // at the last scale tried, even if it is still too large.
        if ((block <= area.y && widest <= width) || fitScale * FIT_STEP < MIN_FIT)
            break;
        fitScale *= FIT_STEP;
    }
    tokensNode->Rect().SetCentered(area);
    PlaceRows(area.y);
    DropPlainTokens();
}

void QuoteGameMode::PlaceRows(float areaHeight) {
    // Layout can run again for the same quote, so the buttons of the previous rows go back before
    // new ones are taken.
    buttonPools.ReturnAll();
    buttonsInUse.clear();
    const float rowHeight = heightQuoteMode * fitScale, gapRow = spaceRow * fitScale;
    const float n = static_cast<float>(wordQuoteRows.size());
    const float block = n * rowHeight + (n - 1.f) * gapRow;
    const float totalWidth = width + 2.f * static_cast<float>(paddingQuoteMode);
    for (std::size_t i = 0; i < wordQuoteRows.size(); ++i) {
        const float rowWidth = i < widthOnRows.size() ? widthOnRows[i] : 0.f;
        // Positions count from the middle of the area. The padding terms cancel out and leave
        // minus half the row's width: a row of 400 starts at -200.
        float x = static_cast<float>(paddingQuoteMode) + (width - rowWidth) * 0.5f - totalWidth * 0.5f;
        // In an area 800 high, a block of 380 leaves 210 above it. With rows of 108 and gaps of
        // 28, the row centres then come to 136, 0 and -136.
        const float top = -static_cast<float>(i) * (rowHeight + gapRow) - (areaHeight - block) * 0.5f;
        const float y = areaHeight * 0.5f + top - rowHeight * 0.5f;
        for (WordQuoteMode* token : wordQuoteRows[i]) {
            const float w = token->GetWidth();
            token->Place(x, y);
            if (token->isWordFind && buttonPools.Initialized()) {
                ButtonObj& button = buttonPools.Get();
                // The button goes last among its siblings so that it lies over the cells of its
                // word.
                button.GetNode().SetAsLastSibling();
                button.GetNode().Rect().SetCentered({w, std::max(buttonHeight * fitScale, rowHeight)}, {x + w * 0.5f, y});
                button.VisibleText(false);
                button.VisibleButtonImage(false);
                // The token's Id is read at the press, not now, because DropPlainTokens numbers
                // the tokens only after the rows are placed. A completed word opens the dictionary
                // at once; an unfinished one is selected first, and a second press on it opens the
                // dictionary.
                button.SetUp(ButtonAction{"", ButtonAction::NEXT, [this, token] {
                                              auto dictionary = [this, token] {
                                                  if (showDictionary && token->wordData)
                                                      showDictionary(*token->wordData);
                                              };
                                              if (token->Complete())
                                                  dictionary();
                                              else
                                                  SelectWordFound(token->Id, dictionary);
                                          }});
                buttonsInUse.push_back(&button);
            }
            x += w + (token->isSpecialCharacter ? 0.f : spaceWord * fitScale);
        }
    }
}

void QuoteGameMode::DropPlainTokens() {
    wordQuoteModes.clear();
    for (auto& token : allTokens)
        if (token->isWordFind)
            wordQuoteModes.push_back(token.get());
    // A listed word that the quote does not hold is not needed to win.
    if (currentLevel) {
        auto& words = currentLevel->wordsOnLevel;
        // Words are compared by address, so only entries that no target token points to are
        // destroyed and the tokens' wordData pointers stay valid.
        std::erase_if(words, [this](const std::unique_ptr<WordData>& w) {
            const bool shown = std::any_of(wordQuoteModes.begin(), wordQuoteModes.end(),
                                           [&](const WordQuoteMode* t) { return t->wordData == w.get(); });
            if (!shown)
                ww::Log::Info("[QuoteGameMode] The word " + w->word + " is not in the quote; it is not needed.");
            return !shown;
        });
    }
    // Id has to equal the position in wordQuoteModes, since the buttons pass it to SelectWordFound
    // as an index.
    for (std::size_t i = 0; i < wordQuoteModes.size(); ++i)
        wordQuoteModes[i]->Id = static_cast<int>(i);
}

// ---- set-up and reset ----

void QuoteGameMode::ClearTokens() {
    // A flight cut short by StopRoutines never reaches its own ending, so its tile is hidden here.
    for (ww::Node* tile : tilesInFlight)
        tile->SetActive(false);
    tilesInFlight.clear();
    if (auto* pools = PoolsManager::TryInstance()) {
        pools->ResetQuoteModeText();
        pools->ResetLetterSuggestQuoteMode();
    }
    // The button actions, the rows and wordQuoteModes all hold plain pointers to tokens, so they
    // are let go before allTokens destroys the tokens.
    buttonPools.ReturnAll();
    buttonsInUse.clear();
    wordQuoteRows.clear();
    widthOnRows.clear();
    wordQuoteModes.clear();
    allTokens.clear();
}

void QuoteGameMode::ResetQuote() {
    // Routines stop before the cells are given back, because a flying letter keeps references to
    // its cell and tile across its waits.
    StopRoutines();
    winRunning = false;
    ClearTokens();
    for (ww::Node* backdrop : showObjs)
        if (backdrop)
            backdrop->SetActive(false);
    if (resultObj)
        resultObj->SetActive(false);
    if (resultShade)
        resultShade->GetNode().SetActive(false);
    currentHint = 0;
    // With -1 no word is selected; a leftover 0 would make the first SelectWordFound(0) look like
    // a second press, and the wheel would not be filled.
    currentSelectIndex = -1;
    PlayAnimFadeAll(0.f, 0.f, FADE_OUT_SECONDS);
    if (letterSuggetContainer) {
        width = letterSuggetContainer->Rect().Size().x - 2.f * static_cast<float>(paddingQuoteMode);
        // The win's slide has to end before the position is put back, or it would carry the area
        // away again.
        AnimationUtility::ClearAnimation(*letterSuggetContainer);
        letterSuggetContainer->Rect().SetAnchoredPosition(areaFirstPosition);
    }
}

void QuoteGameMode::Reset() {
    ++setUpCount; // tasks of the quote that was on are void from here
    ResetQuote();
    BaseGameMode::Reset();
}

void QuoteGameMode::SetUp() {
    // The quote plays with the hint and the wand: both look unlocked here, suggested or not.
    if (auto* suggestions = SuggestManager::TryInstance()) {
        suggestions->UnlockSuggest(QUOTE_UNLOCKED_SUGGESTIONS[0]);
        suggestions->UnlockSuggest(QUOTE_UNLOCKED_SUGGESTIONS[1]);
    }
    auto* game = GameManager::Instance();
    currentLevel = game ? game->GetCurrentLevelData() : nullptr;
    // The tokens' parent is made once and kept for later quotes, as is the button pool under it.
    if (letterSuggetContainer && !tokensNode) {
        tokensNode = &letterSuggetContainer->AddChild("tokens");
        tokensNode->Rect().SetCentered(letterSuggetContainer->Rect().Size());
    }
    if (!buttonPools.Initialized() && tokensNode && buttonTemplate)
        buttonPools.Init(*tokensNode, buttonTemplate, 1);
    // Reset clears the old tokens before SetUpLevelData rebuilds the word list, since tokens point
    // into such a list.
    Reset();
    // Read after Reset, which raises the count. Taken any earlier, it would make each delayed step
    // below look out of date.
    const int build = setUpCount;

    levelError.clear();
    if (!currentLevel) {
        levelError = "[QuoteGameMode] There is no daily level to set up.";
    } else {
        const std::vector<std::string> lines = currentLevel->Lines();
        // With fewer than three lines or a blank quote there is nothing to build, so the level
        // counts as broken before any token is made.
        if (currentLevel->asset.empty() || lines.size() < 3 || TextCase::IsBlank(currentLevel->GetQuoteFull()))
            levelError = "[QuoteGameMode] The daily level " + std::to_string(currentLevel->ID + 1) +
                         " has no readable quote (its level file is missing or unreadable).";
    }
    if (levelError.empty()) {
        SetUpLevelData(*currentLevel);
        SettingWordQuoteMode();
        // A quote without a single target word would give the player nothing to select, so it is
        // treated like an unreadable level.
        const bool anyTarget = std::any_of(allTokens.begin(), allTokens.end(),
                                           [](const auto& t) { return t->isWordFind; });
        if (!anyTarget)
            levelError = "[QuoteGameMode] The daily level " + std::to_string(currentLevel->ID + 1) +
                         " has no word of its quote to find.";
    }
    if (!levelError.empty()) {
        ww::Log::Error(levelError);
        ClearTokens();
        BaseGameMode::SetUp();
        // The controller shows the game screen right after the set-up; leave it on the next frame.
        Delay(0.f, [this, build] {
            if (build == setUpCount)
                LeaveBrokenLevel();
        });
        return;
    }

    // The cells measured themselves as they were set up; the rows are made once the frame settled.
    Delay(LAYOUT_DELAY, [this, build] {
        if (build == setUpCount)
            Layout();
    });
    // Position 0 is the first target word only once Layout has dropped the plain tokens, so this
    // delay must end after the layout's.
    Delay(FIRST_SELECT_DELAY, [this, build] {
        if (build == setUpCount)
            SelectWordFound(0, {});
    });
    if (auto* themes = ThemeManager::TryInstance()) {
        const int theme = themes->GetCurrentTheme();
        // A theme without a backdrop of its own takes the first one.
        const std::size_t index =
            theme >= 0 && theme < static_cast<int>(showObjs.size()) ? static_cast<std::size_t>(theme) : 0;
        if (index < showObjs.size() && showObjs[index])
            showObjs[index]->SetActive(true);
    } else if (!showObjs.empty() && showObjs.front()) {
        showObjs.front()->SetActive(true);
    }
    PlayAnimFadeAll(1.f, FADE_IN_DELAY, FADE_IN_SECONDS);
    Delay(INTRO_DELAY, [this, build] {
        if (build != setUpCount)
            return;
        if (auto* sound = GetServices().sound)
            sound->Play(std::string(ConstValue::SoundName::startGame));
        if (auto* header = TopUIActive::TryInstance()) {
            header->ShowButtonsHeader(
                {HeaderButton::Home, HeaderButton::AllScreens, HeaderButton::Play, HeaderButton::PlayMore});
            auto* g = GameManager::TryInstance();
            if (g && g->testMode && currentLevel)
                header->ShowHeaderInfor({Localize("level") + " " + std::to_string(currentLevel->ID + 1)});
            else
                header->ShowHeaderInfor({Localize("dailychallenge")});
        }
    });
    BaseGameMode::SetUp();
}

void QuoteGameMode::LeaveBrokenLevel() {
    // The animation flag is cleared first, so a level that never started does not leave the game
    // marked as busy.
    if (auto* game = GameManager::TryInstance())
        game->SetAnimationPlaying(false);
    if (auto* popups = PopUpFrameWork::PopupManager::TryInstance())
        popups->Show(MessagePopup::POPUP_ID, MessageOffer{Localize(LEVEL_UNAVAILABLE_TEXT)});
    // Whoever set onLevelFailed takes over from here; the screen changes below are only for when
    // nobody did.
    if (onLevelFailed) {
        onLevelFailed(levelError);
        return;
    }
    auto* game = GameManager::TryInstance();
    ww::ScreenNavigator* navigator = game ? game->screenNavigator : nullptr;
    if (!navigator) {
        std::vector<ww::ScreenNavigator*> found;
        GetScene().Root().GetComponentsInChildren(found, true);
        navigator = found.empty() ? nullptr : found.front();
    }
    // The calendar is tried first, then the previous screen, and the menu is used only when both
    // fail.
    if (navigator && (navigator->Show(CALENDAR_SCREEN, true) || navigator->ShowPrevious()))
        return;
    if (game)
        game->BackToMenu();
}

void QuoteGameMode::LayoutChange() {
    if (allTokens.empty() || !currentLevel)
        return;
    // What the player has opened so far is shown again in the new rows.
    std::vector<std::vector<bool>> shown;
    // The open cells are noted before ClearTokens returns them to their pool. Since the same quote
    // is split again, the target words come back in the same order and can be matched by position.
    for (WordQuoteMode* token : wordQuoteModes) {
        std::vector<bool> cells;
        for (auto* cell : token->GetLetterSuggestQuoteModeObjs())
            cells.push_back(cell->CanShowHint());
        shown.push_back(std::move(cells));
    }
    const int selected = currentSelectIndex;
    ClearTokens();
    SettingWordQuoteMode();
    Layout();
    for (std::size_t i = 0; i < wordQuoteModes.size() && i < shown.size(); ++i) {
        auto& cells = wordQuoteModes[i]->letterSuggestQuoteModeObjs;
        for (std::size_t j = 0; j < cells.size() && j < shown[i].size(); ++j)
            if (shown[i][j])
                cells[j]->Reveal(!wordQuoteModes[i]->Complete());
        // The selected position outlives ClearTokens, so only the underline is painted again; the
        // wheel keeps its letters.
        wordQuoteModes[i]->SetLineColor(static_cast<int>(i) == selected && !wordQuoteModes[i]->Complete());
    }
    RevealCompletedTwins();
}

// ---- play ----

void QuoteGameMode::RestoreCase() {
    // The wheel writes its letters in capitals; the quote's own writing is put back on them.
    auto* wheel = LetterObjManager::TryInstance();
    if (!wheel || currentSelectIndex < 0 || currentSelectIndex >= static_cast<int>(wordQuoteModes.size()))
        return;
    std::vector<std::string> chars = Characters(wordQuoteModes[static_cast<std::size_t>(currentSelectIndex)]->wordQuote);
    // Each character is handed out once. For "Anna" the first A on the wheel becomes "A" and the
    // second "a"; without the marks both would become "A".
    std::vector<bool> used(chars.size(), false);
    for (LetterObj* letter : wheel->GetLetterObjs()) {
        const std::string upper = letter->GetLetter();
        for (std::size_t i = 0; i < chars.size(); ++i)
            if (!used[i] && TextCase::ToUpper(chars[i]) == upper) {
                used[i] = true;
                letter->SetLetter(chars[i]);
                break;
            }
    }
}

void QuoteGameMode::SelectWordFound(int index, const std::function<void()>& callDictionary) {
    if (index < 0 || index >= static_cast<int>(wordQuoteModes.size()))
        return;
    // The dictionary callback runs only when the word was already selected, so a first press
    // selects and a second one explains.
    if (index == currentSelectIndex) {
        if (callDictionary)
            callDictionary();
        return;
    }
    currentSelectIndex = index;
    for (WordQuoteMode* token : wordQuoteModes)
        token->SetLineColor(false);
    WordQuoteMode& token = *wordQuoteModes[static_cast<std::size_t>(index)];
    // A completed word stays selected but gets no highlighted underline, and the wheel keeps the
    // letters it has.
    if (token.Complete())
        return;
    token.SetLineColor(true);
    // The wheel is checked before the game is marked as animating, because only the wheel's
    // callback takes that mark away again.
    auto* wheel = LetterObjManager::TryInstance();
    if (!wheel)
        return;
    auto* game = GameManager::TryInstance();
    if (game)
        game->SetAnimationPlaying(true);
    const int build = setUpCount;
    wheel->SetUp(token.wordQuote, [this, build] {
        if (build != setUpCount)
            return;
        // Once a win has been triggered the mark stays, so that the wheel does not open the game
        // for input during the win.
        if (auto* g = GameManager::TryInstance(); g && !g->IsTriggerWin())
            g->SetAnimationPlaying(false);
    });
    // This must follow the wheel's SetUp, which has just written the capitals.
    RestoreCase();
}

int QuoteGameMode::FindCurrentSelect() const {
    for (std::size_t i = 0; i < wordQuoteModes.size(); ++i)
        if (!wordQuoteModes[i]->Complete())
            return static_cast<int>(i);
    // With every word complete this gives 0; SelectWordFound then finds a completed word and
    // leaves the wheel alone.
    return 0;
}

void QuoteGameMode::SelectWhenReady(int index) {
    (void)index;
    const int build = setUpCount;
    Delay(NEXT_SELECT_DELAY, [this, build] {
        if (build != setUpCount)
            return;
        RevealCompletedTwins();
        // The next word is looked up when the delay ends, as a hint may have completed another one
        // in the meantime.
        SelectWordFound(FindCurrentSelect(), {});
    });
}

void QuoteGameMode::RevealCompletedTwins() {
    // A target word that stands twice in the quote is found at both places.
    for (WordQuoteMode* token : wordQuoteModes) {
        if (!token->Complete())
            continue;
        bool allShown = true;
        for (auto* cell : token->GetLetterSuggestQuoteModeObjs())
            allShown = allShown && cell->CanShowHint();
        if (allShown)
            continue;
        // Only cells still hidden are animated. Letters already open do not pulse again, and a
        // hint on its way keeps its own reveal.
        for (auto* cell : token->GetLetterSuggestQuoteModeObjs())
            if (!cell->CanShowHint())
                cell->AnimationFoundLetter();
    }
}

WordData* QuoteGameMode::SearchWordData(const std::string& selectedWord) {
    if (currentSelectIndex < 0 || currentSelectIndex >= static_cast<int>(wordQuoteModes.size()))
        return nullptr;
    WordQuoteMode& token = *wordQuoteModes[static_cast<std::size_t>(currentSelectIndex)];
    // Only the selected word can be found: spelling another word of the quote on the wheel gives
    // null.
    return StringUtility::CompareString(selectedWord, token.wordQuote) ? token.wordData : nullptr;
}

std::vector<LetterTextBase*>
QuoteGameMode::FoundWordMode(WordData& wordData, const std::vector<LetterTextBase*>& lettersSelect) {
    if (currentSelectIndex < 0 || currentSelectIndex >= static_cast<int>(wordQuoteModes.size()))
        return {};
    WordQuoteMode& token = *wordQuoteModes[static_cast<std::size_t>(currentSelectIndex)];
    // A word that is not the selected one, or is already complete, gives no cells, so nothing
    // flies twice.
    if (token.wordData != &wordData || token.Complete())
        return {};
    std::vector<LetterTextBase*> cells;
    for (std::size_t i = 0; i < token.letterSuggestQuoteModeObjs.size(); ++i)
        cells.push_back(token.letterSuggestQuoteModeObjs[i]);
    for (auto* selected : lettersSelect)
        if (auto* letter = dynamic_cast<LetterObj*>(selected))
            letter->SetSelected(false, true);
    SelectWhenReady(FindCurrentSelect());
    return cells;
}

ww::Routine QuoteGameMode::AnimationFoundWord(std::vector<LetterTextBase*> letters,
                                              std::vector<ww::Vec2> pointsStart) {
    float scale = 1.f;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        auto* cell = dynamic_cast<LetterSuggestQuoteModeObj*>(letters[i]);
        if (!cell)
            continue;
        ww::Node* tile = LetterSuggestNormalModeObj::TakeFlyingTile(cell->Letter());
        if (!tile) {
            cell->AnimationFoundLetter(); // no tiles to fly: the cell shows its letter at once
            if (auto* game = GameManager::TryInstance())
                game->WinGame(true);
        } else {
            if (auto* show = tile->GetComponent<LetterShowObj>())
                show->VisibleBlockImage(false);
            // The scale is measured on the first letter and used for the whole word, so that all
            // its tiles land at one size.
            if (i == 0)
                scale = LetterSuggestNormalModeObj::FitScale(*tile, cell->GetRect(), 1.f) * FLY_FIT;
            // A letter without a start point of its own begins its flight at its cell.
            const ww::Vec2 start = i < pointsStart.size() ? pointsStart[i] : cell->GetRect().WorldPosition();
            StartRoutine(FlyLetter(*cell, *tile, start, scale));
        }
        // The wait grows with the position, so five letters set off after 0, 0, 1, 3 and 6 steps.
        co_await ww::Wait(LETTER_STEP * static_cast<float>(i));
    }
}

ww::Routine QuoteGameMode::FlyLetter(LetterSuggestQuoteModeObj& cell, ww::Node& tile, ww::Vec2 start,
                                     float scale) {
    // Listed while in flight so that ClearTokens can hide the tile if the flight is cut short.
    tilesInFlight.push_back(&tile);
    tile.Rect().SetWorldPosition(start);
    tile.Rect().SetLocalScale(FLY_START_SCALE);
    AnimationUtility::Move(tile, cell.GetCenterPoint().WorldPosition(), FLY_MOVE_SECONDS, 0.f);
    ww::Completion<> grown;
    AnimationUtility::Scale(tile, FLY_GROW * scale, FLY_GROW_SECONDS, 0.f, grown.Callback());
    co_await grown;
    // The cell shows its letter when the tile is at its largest; the tile then shrinks onto it and
    // is hidden, which leaves the cell's own letter in view.
    cell.AnimationFoundLetter();
    ww::Completion<> landed;
    AnimationUtility::Scale(tile, scale, FLY_LAND_SECONDS, 0.f, landed.Callback());
    co_await landed;
    std::erase(tilesInFlight, &tile);
    tile.SetActive(false);
    if (auto* game = GameManager::TryInstance())
        game->WinGame(true);
}

bool QuoteGameMode::BoosterHint() {
    const int n = static_cast<int>(wordQuoteModes.size());
    if (n == 0)
        return false;
    // The position may come from a longer list, so it is brought back into range before it is
    // used.
    if (currentHint < 0 || currentHint >= n)
        currentHint = 0;
    // The place before the current one, going round: with five words and currentHint 0 it is 4.
    startHint = currentHint - 1 < 0 ? n - 1 : currentHint - 1;
    // Each word is tried once at most, starting where the last hint stopped: with three words and
    // currentHint 2 the order is 2, 0, 1. The position moves on even after a success, so hints
    // spread over the words.
    for (int tries = 0; tries < n; ++tries) {
        WordQuoteMode& token = *wordQuoteModes[static_cast<std::size_t>(currentHint)];
        const bool shown = token.ShowHint();
        currentHint = (currentHint + 1) % n;
        const bool selectedDone = currentSelectIndex >= 0 && currentSelectIndex < n &&
                                  wordQuoteModes[static_cast<std::size_t>(currentSelectIndex)]->Complete();
        if (selectedDone)
            SelectWhenReady(FindCurrentSelect());
        if (shown) {
            if (token.Complete()) {
                // The hint opened the word's last letter: once it shows, the level may be won.
                const int build = setUpCount;
                // The cell opens its letter after 0.52 seconds, so the check at 0.54 comes just
                // after the letter is seen. BoosterHint itself has returned long before.
                Delay(LetterSuggestQuoteModeObj::HINT_REVEAL_DELAY + 0.02f, [this, build] {
                    if (build != setUpCount)
                        return;
                    RevealCompletedTwins();
                    if (auto* game = GameManager::TryInstance())
                        game->WinGame(true);
                });
            }
            return true;
        }
    }
    return false;
}

// ---- the win ----

void QuoteGameMode::Result() {
    auto* game = GameManager::TryInstance();
    if (game && game->hooks.setAchievement)
        game->hooks.setAchievement(ACHIEVEMENT_PLAYED, 1);
    if (auto* header = TopUIActive::TryInstance())
        header->ShowButtonsHeader({});
    // The card starts at scale 0, so ShowWinReward can activate and fill it unseen before it
    // grows.
    if (resultObj)
        resultObj->Rect().SetLocalScale(0.f);
    PlayAnimFadeAll(0.f, RESULT_FADE_DELAY, RESULT_FADE_SECONDS);
    StartRoutine(WinSequence());
}

ww::Routine QuoteGameMode::WinSequence() {
    winRunning = true;
    co_await ww::Wait(WIN_POPUP_DELAY);
    auto* popups = PopUpFrameWork::PopupManager::TryInstance();
    PopUpFrameWork::Popup* shown = nullptr;
    if (popups) {
        const std::string caption = Localize("continue");
        ButtonAction back{caption, ButtonAction::NEXT, [this] { OnEventReturnCalendar(); }};
        shown = popups->Show(WinPopup::POPUP_ID, WinOffer{Localize("dailychallenge"), back});
    }
    if (!shown)
        ww::Log::Warn("[QuoteGameMode] The win popup could not be shown.");
    // The cast of a null popup gives null, so without a popup the sequence still goes on to the
    // result card and only skips the popup's steps.
    auto* win = dynamic_cast<WinPopup*>(shown);
    // The popup's pill names the classic chapter; a daily win names the challenge.
    if (win && win->chapterText)
        win->chapterText->text = Localize("dailychallenge");
    co_await ShowAds();
    if (win)
        win->NextStep();
    co_await ShowWinReward();
    winRunning = false;
    if (win)
        win->FinalStep();
}

ww::Routine QuoteGameMode::ShowAds() {
    // Both callbacks are empty and nothing is awaited, so WinSequence goes on without waiting for
    // word that the video has ended.
    if (auto* ads = AdvertisementsManager::TryInstance(); ads && ads->IsRewardVideo())
        ads->ShowRewardVideo({}, {});
    co_return;
}

ww::Routine QuoteGameMode::ShowWinReward() {
    auto* game = GameManager::TryInstance();
    if (game && game->hooks.setAchievement)
        game->hooks.setAchievement(ACHIEVEMENT_WIN_DAILY_GAME, 1);
    if (resultShade) {
        resultShade->GetNode().SetActive(true);
        resultShade->alpha = 0.f;
        AnimationUtility::Fade(*resultShade, 1.f, SHADE_SECONDS, 0.f);
    }
    if (resultObj) {
        // The texts are filled in before the waits below, so the card is complete by the time it
        // grows.
        resultObj->SetActive(true);
        if (currentLevel) {
            if (titleQuoteText)
                titleQuoteText->text = currentLevel->GetTitle();
            if (quoteText)
                quoteText->text = currentLevel->GetQuoteFull();
            if (authorQuoteText)
                authorQuoteText->text = currentLevel->GetAuthorQuote();
        }
    }
    co_await ww::Wait(RESULT_MOVE_DELAY);
    if (letterSuggetContainer) {
        ww::Completion<> moved;
        const ww::Vec2 to = letterSuggetContainer->Rect().WorldPosition() - ww::Vec2{0.f, RESULT_MOVE_DOWN};
        AnimationUtility::Move(*letterSuggetContainer, to, RESULT_MOVE_SECONDS, 0.f, moved.Callback());
        co_await moved;
    }
    if (resultObj) {
        ww::Completion<> grown;
        AnimationUtility::Scale(*resultObj, 1.f, RESULT_SCALE_SECONDS, 0.f, grown.Callback());
        co_await grown;
    }
    // The slid area returns to its resting place for the next quote; ResetQuote does the same when
    // the sequence is stopped halfway.
    if (letterSuggetContainer)
        letterSuggetContainer->Rect().SetAnchoredPosition(areaFirstPosition);
}

void QuoteGameMode::OnEventReturnCalendar() {
    if (auto* header = TopUIActive::TryInstance())
        header->ShowHeaderInfor({});
    // The calendar hears of the win before the screen changes, so the day is reported even if no
    // navigator is found below.
    if (calendarWinGame)
        calendarWinGame();
    if (auto* popups = PopUpFrameWork::PopupManager::TryInstance())
        popups->HideAllPopUpActive();
    auto* game = GameManager::TryInstance();
    ww::ScreenNavigator* navigator = game ? game->screenNavigator : nullptr;
    if (!navigator) {
        std::vector<ww::ScreenNavigator*> found;
        GetScene().Root().GetComponentsInChildren(found, true);
        navigator = found.empty() ? nullptr : found.front();
    }
    if (!navigator)
        return;
    // Until the calendar screen is part of the game, the player goes back to the main screen.
    if (!navigator->Show(CALENDAR_SCREEN))
        navigator->Show(MenuScreenObj::SCREEN_ID, true);
}
