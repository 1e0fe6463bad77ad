// Legible at a glance, in every language, at the 1080 x 1920 reference canvas: letters stand out from
// what lies behind them, buttons are big enough for a finger, and every label's text stays inside its
// box at a readable size, on the main screen, the chapter list, in a level and in every popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "progression/AchievementScreenObj.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "core/LevelDataManager.h"
#include "core/LevelsModeData.h"
#include "daily/QuoteGameMode.h"
#include "daily/WordQuoteMode.h"
#include "core/WordData.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/FontLibrary.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Paths.h"
#include "platform/Scene.h"
#include "platform/ScreenNavigator.h"
#include "platform/Text.h"
#include "progression/RankingManager.h"
#include "progression/ThemeBuilder.h"
#include "progression/ThemeManager.h"
#include "services/LocalizationManager.h"
#include "support/GameHarness.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "versus/AccountHudBuilder.h"
#include "versus/MultiplayerManager.h"

namespace {

using ww::Color;
using ww::Node;
using ww::Vec2;

// WCAG 2 relative luminance and contrast ratio.
double Linear(float c) {
    return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(Color c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}
double Contrast(Color a, Color b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// A translucent colour laid over an opaque one.
Color Over(Color top, Color below) {
    const float a = std::clamp(top.a, 0.f, 1.f);
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
}
Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

constexpr double MIN_CONTRAST = 4.5;

// The code points of UTF-8 text (the table and the word lists are checked as valid elsewhere).
std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
        for (int k = 1; k < n && i + k < s.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

bool Visible(const Node& n) {
    return !n.IsDestroyed() && n.ActiveInHierarchy() && ww::CanvasGroup::EffectiveAlpha(n) > 0.01f;
}

// Every node in drawing order (depth first, as the scene draws a layer).
void Walk(Node& node, const std::function<void(Node&)>& visit) {
    for (auto& child : node.Children())
        if (!child->IsDestroyed()) {
            visit(*child);
            Walk(*child, visit);
        }
}

// The canvas rectangle an image's shape covers.
ww::Rect ShapeCanvasRect(const ww::Image& image) {
    const ww::Rect canvas = image.GetNode().Rect().CanvasRect();
    const ww::Rect local = image.GetNode().Rect().LocalRect();
    const ww::Rect shape = image.ShapeRect();
    return {canvas.x + (shape.x - local.x), canvas.y + (shape.y - local.y), shape.w, shape.h};
}

// The opaque colour the drawn shapes before `until` give the canvas point: every visible plain,
// rounded or round image (sprites are art, not a ground for letters) in drawing order.
Color GroundAt(Node& root, const Node& until, Vec2 p) {
    Color ground = Color::Black();
    bool done = false;
    Walk(root, [&](Node& n) {
        if (done || &n == &until) {
            done = true;
            return;
        }
        auto* image = n.GetComponent<ww::Image>();
        if (!image || !image->Enabled() || !Visible(n) || image->shape == ww::ImageShape::Sprite ||
            image->fillAmount < 1.f)
            return;
        const ww::Rect r = ShapeCanvasRect(*image);
        if (r.w <= 0 || r.h <= 0 || p.x < r.x || p.x > r.XMax() || p.y < r.y || p.y > r.YMax())
            return;
        if (image->shape == ww::ImageShape::Circle) {
            const float dx = (p.x - (r.x + r.w * 0.5f)) / (r.w * 0.5f),
                        dy = (p.y - (r.y + r.h * 0.5f)) / (r.h * 0.5f);
            if (dx * dx + dy * dy > 1)
                return;
        }
        Color c = image->color;
        if (image->gradientTop || image->gradientBottom) {
            const float t = std::clamp((r.YMax() - p.y) / r.h, 0.f, 1.f);
            c = Times(c, Color::Lerp(image->gradientTop.value_or(Color::White()),
                                     image->gradientBottom.value_or(Color::White()), t));
        }
        c.a *= ww::CanvasGroup::EffectiveAlpha(n);
        ground = Over(c, ground);
    });
    return ground;
}

// The canvas rectangle the text's lines take, placed by its alignment, when the canvas is drawn at
// `scale` output pixels per canvas pixel (glyphs are rasterised at the output size).
ww::Rect DrawnRect(const ww::Text& t, ww::FontLibrary& fonts, float scale = 1) {
    const ww::Rect box = t.GetNode().Rect().CanvasRect();
    const auto layout = t.LayOut(fonts, t.OutputPixelSize(fonts, scale), t.wrap ? box.w * scale : 0.f);
    const int a = static_cast<int>(t.alignment), row = a / 3, col = a % 3;
    const float w = layout.width / scale, h = layout.height / scale;
    const float x = col == 0 ? box.x : col == 1 ? box.x + (box.w - w) * 0.5f : box.XMax() - w;
    const float y = row == 0 ? box.YMax() - h : row == 1 ? box.y + (box.h - h) * 0.5f : box.y;
    return {x, y, w, h};
}

// The lowest contrast of the text against its ground over a grid of points of its drawn lines.
double TextContrast(Node& root, const ww::Text& t, ww::FontLibrary& fonts) {
    const ww::Rect r = DrawnRect(t, fonts);
    double worst = 1e9;
    for (float fx : {0.2f, 0.5f, 0.8f})
        for (float fy : {0.3f, 0.5f, 0.7f}) {
            const Vec2 p{r.x + r.w * fx, r.y + r.h * fy};
            const Color ground = GroundAt(root, t.GetNode(), p);
            Color ink = t.color;
            ink.a *= ww::CanvasGroup::EffectiveAlpha(t.GetNode());
            worst = std::min(worst, Contrast(Over(ink, ground), ground));
        }
    return worst;
}

// A label on a button switched off (a booster while the first level's tutorial runs) is drawn dimmed
// on purpose: switched-off controls are outside the contrast rule, as in the usual accessibility
// guidelines.
bool OnSwitchedOffButton(const Node& n) {
    for (const Node* p = &n; p; p = p->Parent())
        if (auto* b = p->GetComponent<ww::Button>(); b && !b->interactable)
            return true;
    return false;
}

std::vector<ww::Text*> VisibleTexts(Node& under) {
    std::vector<ww::Text*> texts;
    Walk(under, [&](Node& n) {
        auto* t = n.GetComponent<ww::Text>();
        // A label scaled down to nothing (a ribbon waiting to pop in) shows nothing.
        const ww::Rect box = n.Rect().CanvasRect();
        if (t && t->Enabled() && !t->text.empty() && t->color.a > 0.01f && Visible(n) && box.w > 1 &&
            box.h > 1)
            texts.push_back(t);
    });
    return texts;
}

struct Game {
    GameSceneParts parts;
    GameHarness h;
    explicit Game(int language = 0)
        : h([this] {
              GameHarnessOptions o;
              o.width = 1080;
              o.height = 1920;
              o.build = [this](ww::Scene& scene, Node& root) { parts = GameScene::Build(scene, root); };
              return o;
          }()) {
        h.Advance(0.3f);
        if (language != 0) {
            parts.localization->UpdateLocalization(language);
            h.Advance(0.1f);
        }
    }
    void OpenLevel() {
        ASSERT_TRUE(h.Tap("menu/play"));
        h.Advance(2.f);
        ASSERT_FALSE(parts.game->IsAnimationPlaying());
    }
    std::vector<std::string> PopupIds() {
        std::vector<std::string> ids;
        if (Node* layer = h.Find("popups"))
            for (auto& child : layer->Children())
                if (child->GetComponent<PopUpFrameWork::Popup>())
                    ids.push_back(child->Name());
        return ids;
    }
    // Runs the check on the main screen, on the calendar, in a level, and over the level in each popup in turn.
    void EachView(const std::function<void(const std::string& view)>& check) {
        check("menu");
        // The chapter list with the current chapter unfolded, and a locked chapter below it.
        parts.navigator->Show("levels");
        h.Advance(1.f);
        check("chapter list");
        parts.navigator->Show("menu", true);
        h.Advance(0.5f);
        parts.navigator->Show("calendar");
        h.Advance(0.6f);
        check("calendar");
        parts.navigator->Show("menu", true);
        h.Advance(0.5f);
        // The quests with a quest ready to claim, its notice over the list.
        if (auto* quests = AchievementScreenObj::TryInstance())
            quests->SetAchievement(AchievementsType::USE_HINT, 3);
        parts.navigator->Show("quests");
        h.Advance(0.6f);
        check("quests");
        parts.navigator->Show("themes");
        h.Advance(0.8f);
        check("themes");
        parts.navigator->Show("menu", true);
        h.Advance(0.5f);
        // Versus: the matchmaking screen, a round in play and the result of a match given up.
        parts.navigator->Show("versus");
        h.Advance(2.5f);
        check("versus");
        ASSERT_TRUE(h.Tap("versus/play"));
        for (int i = 0; i < 20 * 60 && !Ready("game/versus/surrender"); ++i)
            h.Frames(1);
        h.Advance(1.f);
        check("versus round");
        ASSERT_TRUE(h.Tap("game/versus/surrender"));
        h.Advance(6.f);
        check("versus result");
        parts.navigator->Show("menu", true);
        h.Advance(0.5f);
        OpenLevel();
        check("level");
        for (const std::string& id : PopupIds()) {
            parts.popups->Show(id);
            h.Advance(1.f);
            check("popup " + id);
            parts.popups->Hide(id);
            h.Advance(0.6f);
        }
        // The level played to its end: the result with its ribbon, chapter bar and next button.
        std::vector<std::string> words;
        for (const auto& w : parts.game->GetCurrentLevelData()->wordsOnLevel)
            words.push_back(w->word);
        for (const std::string& word : words) {
            h.Type(word);
            h.Key(ww::Key::Enter);
            h.Advance(1.f);
        }
        for (int i = 0; i < 20 * 60 && !Ready("popups/win/buttonArea/next"); ++i)
            h.Frames(1);
        ASSERT_TRUE(Ready("popups/win/buttonArea/next")) << "the level is won";
        check("the won level");
    }
    bool Ready(const std::string& path) {
        Node* n = h.Find(path);
        return n && n->ActiveInHierarchy() && ww::CanvasGroup::EffectiveAlpha(*n) > 0.99f;
    }
};

} // namespace

TEST(Legibility, ThemeLettersStandOutFromTheirTiles) {
    // Every theme the game ships, and the plain one it falls back on: the letters of the wheel, the
    // strip and the board against both ends of their tile's colour ramp.
    Game g;
    std::vector<ThemeData> themes = g.parts.theme->GetAllThemes();
    ASSERT_FALSE(themes.empty());
    themes.push_back(ThemeManager::BuiltInTheme());
    for (const ThemeData& theme : themes) {
        auto color = [&](const std::string& name) {
            for (const auto& c : theme.themesColorDataList)
                if (c.themeColorName == name)
                    return c.themeColor;
            ADD_FAILURE() << theme.themeName << " has no colour " << name;
            return Color::White();
        };
        struct Pair {
            const char* what;
            const ThemeImage& tile;
            const char* ink;
        };
        const Pair pairs[] = {{"a wheel letter", theme.blockNormal, ThemeBuilder::LETTER_NORMAL},
                              {"a taken letter", theme.blockSelected, ThemeBuilder::LETTER_SELECTED}};
        for (const Pair& p : pairs)
            for (const auto& end : {p.tile.gradientTop, p.tile.gradientBottom}) {
                const Color ground = Over(Times(p.tile.color, end.value_or(Color::White())), Color::White());
                EXPECT_GE(Contrast(color(p.ink), ground), MIN_CONTRAST) << theme.themeName << ": " << p.what;
            }
    }
}

TEST(Legibility, LettersOnTheBoardTheWheelTheStripAndTheHeaderStandOut) {
    // As drawn in a level, in every theme the game ships (the versus one included): empty and filled
    // board cells (a coin cell among them), wheel letters idle and taken, the strip's letters and every
    // label of the header, each against whatever the shapes behind it paint there.
    const int themeCount = [] {
        Game probe;
        return static_cast<int>(probe.parts.theme->GetAllThemes().size());
    }();
    ASSERT_GE(themeCount, 5);
    for (int theme = 0; theme < themeCount; ++theme) {
    SCOPED_TRACE("theme " + std::to_string(theme));
    Game g;
    g.parts.theme->ChangeTheme(theme, 0.f);
    g.parts.theme->SetPrevThemeIndex(theme);
    g.OpenLevel();
    auto check = [&](const std::string& state) {
        for (const char* under : {"game", "header"}) {
            Node* node = g.h.Find(under);
            ASSERT_NE(node, nullptr) << under;
            for (ww::Text* t : VisibleTexts(*node)) {
                if (OnSwitchedOffButton(t->GetNode()))
                    continue;
                EXPECT_GE(TextContrast(g.h.Root(), *t, g.h.Fonts()), MIN_CONTRAST)
                    << state << ": " << t->GetNode().Path() << " \"" << t->text << "\"";
            }
        }
    };
    check("start");
    // A word in progress: taken letters on the wheel and in the strip.
    g.h.Type("DOW");
    g.h.Advance(0.3f);
    check("selection");
    for (int i = 0; i < 3; ++i)
        g.h.Key(ww::Key::Backspace);
    // A target word on the board: its cells filled.
    g.h.Type("DOWN");
    g.h.Key(ww::Key::Enter);
    g.h.Advance(1.5f);
    Node* cells = g.h.Find("game/board/cells");
    ASSERT_NE(cells, nullptr);
    int filled = 0;
    for (ww::Text* t : VisibleTexts(*cells))
        filled += t->text.empty() ? 0 : 1;
    EXPECT_GE(filled, 4) << "DOWN fills its cells";
    check("a word found");
    }
}

TEST(Legibility, TheThemesScreenStandsOutInEveryTheme) {
    // Its title over the menu background of each theme, and every row's name and mark on its card.
    Game g;
    for (int theme = 0; theme < static_cast<int>(g.parts.theme->GetAllThemes().size()); ++theme) {
        g.parts.theme->ChangeTheme(theme, 0.f);
        g.parts.theme->SetPrevThemeIndex(theme);
        g.parts.navigator->Show("themes");
        g.h.Advance(0.8f);
        const auto texts = VisibleTexts(*g.h.Find("themes"));
        EXPECT_GE(texts.size(), 5u);
        for (ww::Text* t : texts)
            EXPECT_GE(TextContrast(g.h.Root(), *t, g.h.Fonts()), MIN_CONTRAST)
                << "theme " << theme << ": " << t->GetNode().Path() << " \"" << t->text << "\"";
        g.parts.navigator->Show("menu", true);
        g.h.Advance(0.5f);
    }
}

TEST(Legibility, TheChapterListAndTheSettingsStandOut) {
    // A new player: the current chapter with its play button and locked levels, locked chapters; then
    // the settings popup's switch rows over the menu (its pill buttons are the popup kit's).
    Game g;
    g.parts.navigator->Show("levels");
    g.h.Advance(1.f);
    auto check = [&](const char* under, const std::string& state) {
        Node* node = g.h.Find(under);
        ASSERT_NE(node, nullptr) << under;
        const auto texts = VisibleTexts(*node);
        EXPECT_FALSE(texts.empty()) << state;
        for (ww::Text* t : texts)
            EXPECT_GE(TextContrast(g.h.Root(), *t, g.h.Fonts()), MIN_CONTRAST)
                << state << ": " << t->GetNode().Path() << " \"" << t->text << "\"";
    };
    check("levels", "the chapter list");
    g.parts.navigator->Show("menu", true);
    g.h.Advance(0.5f);
    g.parts.popups->Show("settings");
    g.h.Advance(1.f);
    for (const char* part : {"popups/settings/card/music", "popups/settings/card/sound"})
        check(part, "the settings");
}

TEST(Legibility, EveryButtonIsBigEnoughForAFinger) {
    // 96 reference pixels both ways: the size of a fingertip on a phone with the canvas at its width.
    constexpr float MIN_SIDE = 96;
    Game g;
    g.EachView([&](const std::string& view) {
        Walk(g.h.Root(), [&](Node& n) {
            auto* b = n.GetComponent<ww::Button>();
            if (!b || !b->Enabled() || !b->interactable || !Visible(n))
                return;
            const ww::Rect r = n.Rect().CanvasRect();
            if (r.w <= 0 && r.h <= 0)
                return; // scaled away to nothing (a closed window): neither seen nor pressed
            EXPECT_GE(std::min(r.w, r.h), MIN_SIDE)
                << view << ": " << n.Path() << " is " << r.w << " x " << r.h;
        });
    });
}

// The smallest text a label may be drawn at: 30 reference pixels, about 2 mm on a phone held upright
// (the canvas's 1080 px across a 65 mm wide screen), the size of small print in store games.
constexpr float MIN_READABLE_SIZE = 30;

// A label fits when its lines (at the size it draws, after any shrinking) stay inside its box, that
// size is readable, and its lines keep off the art (sprites) that shares its parent. Sizes are checked
// as drawn at `scale` output pixels per canvas pixel.
std::string FitFault(const ww::Text& t, ww::FontLibrary& fonts, float scale) {
    const ww::Rect box = t.GetNode().Rect().CanvasRect();
    const int px = t.OutputPixelSize(fonts, scale);
    const auto layout = t.LayOut(fonts, px, t.wrap ? box.w * scale : 0.f);
    std::ostringstream fault;
    if (layout.width > box.w * scale + 1 || layout.height > box.h * scale + 1)
        fault << "its text is " << layout.width / scale << " x " << layout.height / scale << " in a box of "
              << box.w << " x " << box.h << "; ";
    if (static_cast<float>(px) < MIN_READABLE_SIZE * scale - 0.5f)
        fault << "drawn at " << static_cast<float>(px) / scale << " px; ";
    const ww::Rect drawn = DrawnRect(t, fonts, scale);
    if (const Node* parent = t.GetNode().Parent())
        Walk(const_cast<Node&>(*parent), [&](Node& n) {
            auto* art = n.GetComponent<ww::Image>();
            if (!art || art->shape != ww::ImageShape::Sprite || !Visible(n) || &n == &t.GetNode() ||
                n.IsDescendantOf(t.GetNode()))
                return;
            const ww::Rect a = ShapeCanvasRect(*art);
            const float ox = std::min(drawn.XMax(), a.XMax()) - std::max(drawn.x, a.x);
            const float oy = std::min(drawn.YMax(), a.YMax()) - std::max(drawn.y, a.y);
            if (ox > 2 && oy > 2)
                fault << "it runs into " << n.Path() << "; ";
        });
    return fault.str();
}

TEST(Legibility, EveryTextFitsItsBoxInEveryLanguage) {
    // At the reference canvas, and as drawn in the default 540 x 960 window, where glyphs are
    // rasterised at half size.
    for (int language = 0; language < 4; ++language) {
        Game g(language);
        g.EachView([&](const std::string& view) {
            for (ww::Text* t : VisibleTexts(g.h.Root()))
                for (float scale : {1.f, 0.5f}) {
                    const std::string fault = FitFault(*t, g.h.Fonts(), scale);
                    EXPECT_TRUE(fault.empty())
                        << "language " << language << ", " << view << ", scale " << scale << ": "
                        << t->GetNode().Path() << " \"" << t->text << "\": " << fault;
                }
        });
    }
}

TEST(Legibility, TheDailyQuoteReadsInEveryLanguageInPlayAndAtItsWin) {
    // The longest packaged quote of each language (level ids): its letters and words against the
    // card, a found word and a hint among them, and the whole quote on the result card.
    const int longest[] = {247, 348, 152, 93};
    for (int language = 0; language < 4; ++language) {
        Game g(language);
        g.parts.game->SetGameMode(GameMode::DAILY);
        g.parts.game->PlayGameSelectedLevel(
            LevelDataManager::Instance()->GetLevelModeData(GameMode::DAILY)->GetLevelData(longest[language]));
        g.h.Advance(1.5f);
        const std::vector<WordQuoteMode*> tokens = g.parts.quote->wordQuoteModes;
        ASSERT_GE(tokens.size(), 2u);
        g.h.Type(tokens[0]->wordQuote);
        g.h.Key(ww::Key::Enter);
        g.h.Advance(1.f);
        EXPECT_TRUE(g.parts.quote->BoosterHint());
        g.h.Advance(1.f);
        const auto check = [&](const std::string& view, bool contrast) {
            for (ww::Text* t : VisibleTexts(g.h.Root())) {
                for (float scale : {1.f, 0.5f}) {
                    const std::string fault = FitFault(*t, g.h.Fonts(), scale);
                    EXPECT_TRUE(fault.empty()) << "language " << language << ", " << view << ", scale " << scale
                                               << ": " << t->GetNode().Path() << " \"" << t->text << "\": " << fault;
                }
                if (contrast && t->GetNode().IsDescendantOf(*g.h.Find("game/quote"))) {
                    EXPECT_GE(TextContrast(g.h.Root(), *t, g.h.Fonts()), MIN_CONTRAST)
                        << "language " << language << ": " << t->GetNode().Path() << " \"" << t->text << "\"";
                }
            }
        };
        check("the quote in play", true);
        for (std::size_t i = 1; i < tokens.size(); ++i) {
            g.h.Type(tokens[i]->wordQuote);
            g.h.Key(ww::Key::Enter);
            g.h.Advance(1.f);
        }
        for (int i = 0; i < 10 * 60 && !g.Ready("popups/win/buttonArea/next"); ++i)
            g.h.Frames(1);
        ASSERT_TRUE(g.Ready("popups/win/buttonArea/next")) << "language " << language << ": the quote is won";
        g.h.Advance(1.f);
        check("the won quote", false);
        for (ww::Text* t : VisibleTexts(*g.h.Find("game/quoteResult")))
            EXPECT_GE(TextContrast(g.h.Root(), *t, g.h.Fonts()), MIN_CONTRAST) << t->GetNode().Path();
    }
}

TEST(Legibility, TheDisplayFaceShipsWithTheGameAndHasEveryLetter) {
    // Found in the game's own assets, not on the system; every letter of every language's texts and
    // of the wheel's letters is in it (a missing glyph would draw as a box).
    ww::FontLibrary::Settings settings;
    settings.searchDirs.clear();
    for (auto& dir : ww::AssetsDirectoryCandidates())
        settings.searchDirs.push_back(dir / "fonts");
    ww::FontLibrary fonts(settings);
    ASSERT_TRUE(fonts.Available(ww::FontFace::Display)) << "assets/fonts/" << settings.displayFile;

    const std::filesystem::path data = ww::DefaultDataDirectory();
    std::set<char32_t> used;
    auto collect = [&](const std::string& utf8) {
        for (char32_t c : CodePoints(utf8))
            if (c > ' ')
                used.insert(c);
    };
    std::ifstream table(data / "localization.json");
    ASSERT_TRUE(table) << data / "localization.json";
    const auto doc = nlohmann::json::parse(table);
    for (const auto& group : doc.at("localizationGroups"))
        for (const auto& entry : group.at("localizationDatas"))
            collect(entry.at("localization").get<std::string>());
    for (const char* lang : {"en", "es", "de", "it"}) {
        std::ifstream words(data / "words" / (std::string(lang) + ".txt"));
        ASSERT_TRUE(words) << lang;
        std::string word;
        while (std::getline(words, word))
            collect(word);
    }
    ASSERT_GT(used.size(), 60u);
    for (char32_t c :
         {U'ß', U'ñ', U'ä', U'ö', U'ü', U'à', U'è', U'é', U'ì', U'ò', U'ù', U'Ñ', U'Ä', U'Ö', U'Ü'})
        used.insert(c);
    for (char32_t c : used)
        EXPECT_TRUE(fonts.HasGlyph(c, ww::FontFace::Display)) << "U+" << std::hex << static_cast<unsigned>(c);
}

TEST(Legibility, TheLeaderBoardItsRowsAndItsRewardsReadInEveryLanguage) {
    // Every view of the leaderboard, the reward list and a season's reward offer: each label inside its
    // box at a readable size and standing out from what lies behind it.
    for (int language = 0; language < 4; ++language) {
        Game g(language);
        auto check = [&](const std::string& under, const std::string& view) {
            Node* node = g.h.Find(under);
            ASSERT_NE(node, nullptr) << under;
            const auto texts = VisibleTexts(*node);
            EXPECT_FALSE(texts.empty()) << view;
            for (ww::Text* t : texts) {
                // The popup kit's pill buttons keep the kit's own look, as everywhere in the game.
                const Node* parent = t->GetNode().Parent();
                const bool kitCaption =
                    parent && parent->GetComponent<ww::Button>() && t->GetNode().Name() == "label";
                if (!kitCaption) {
                    EXPECT_GE(TextContrast(g.h.Root(), *t, g.h.Fonts()), MIN_CONTRAST)
                        << "language " << language << ", " << view << ": " << t->GetNode().Path() << " \""
                        << t->text << "\"";
                }
                for (float scale : {1.f, 0.5f}) {
                    const std::string fault = FitFault(*t, g.h.Fonts(), scale);
                    EXPECT_TRUE(fault.empty())
                        << "language " << language << ", " << view << ", scale " << scale << ": "
                        << t->GetNode().Path() << " \"" << t->text << "\": " << fault;
                }
            }
        };
        // The longest names a row shows.
        g.parts.ranking->accounts.myName = [] { return std::string("WWWWWWWWWWWWWWWWWWWW"); };
        ASSERT_TRUE(g.h.Tap("menu/leaderboard"));
        g.h.Advance(1.f);
        check("popups/leaderboard", "statistics");
        ASSERT_TRUE(g.h.Tap("popups/leaderboard/card/tabs/leaderboard"));
        g.h.Advance(0.5f);
        check("popups/leaderboard", "versus board");
        ASSERT_TRUE(g.h.Tap("popups/leaderboard/card/boards/classic"));
        g.h.Advance(0.5f);
        check("popups/leaderboard", "classic board");
        ASSERT_TRUE(g.h.Tap("popups/leaderboard/card/classicBoard/rewards"));
        g.h.Advance(1.f);
        check("popups/rewardrankinglist", "season rewards");
        g.parts.popups->HideAllPopUpActive();
        g.h.Advance(1.f);
        g.parts.popups->Show("rewardranking", RewardRankingOffer{50, 25, [] {}});
        g.h.Advance(1.f);
        check("popups/rewardranking", "season reward");
    }
}

TEST(Legibility, TheAccountDisplaysAndTheAvatarListReadInEveryLanguage) {
    // A player's display with every part (a long name, the bar, the level-up ribbon shown) on the main
    // screen, and the avatar list open over it.
    for (int language = 0; language < 4; ++language) {
        Game g(language);
        MultiplayerManager* accounts = MultiplayerManager::Instance();
        ASSERT_TRUE(accounts);
        accounts->ChangeNameMyAccount("Maximiliane Wolkenstein");
        AccountHudBuilder::Build(*g.h.Find("menu"), AccountType::MY,
                                 {.nodeName = "accountCheck", .position = {0, 200}, .expBar = true,
                                  .emotionBubble = true, .opensAvatars = true});
        g.h.Advance(0.3f);
        g.h.Find("menu/accountCheck/levelUp")->Rect().SetLocalScale(1.f);
        ASSERT_TRUE(g.parts.popups->Show("avatars"));
        g.h.Advance(1.f);
        for (Node* under : {g.h.Find("menu/accountCheck"), g.h.Find("popups/avatars")})
            for (ww::Text* t : VisibleTexts(*under)) {
                for (float scale : {1.f, 0.5f}) {
                    const std::string fault = FitFault(*t, g.h.Fonts(), scale);
                    EXPECT_TRUE(fault.empty()) << "language " << language << ", scale " << scale << ": "
                                               << t->GetNode().Path() << " \"" << t->text << "\": " << fault;
                }
                // The list's buttons are the game's kit pills; the display's own labels stand out.
                if (t->GetNode().IsDescendantOf(*g.h.Find("menu/accountCheck"))) {
                    EXPECT_GE(TextContrast(g.h.Root(), *t, g.h.Fonts()), MIN_CONTRAST)
                        << "language " << language << ": " << t->GetNode().Path() << " \"" << t->text << "\"";
                }
            }
    }
}
