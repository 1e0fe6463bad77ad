/*
 * Draws small scenes into an off-screen surface and checks the pixels that come out, along with
 * hit tests, text metrics, particle state, draw statistics and PNG saving. A test adds nodes and
 * components to the fixture's scene, calls Render, which ticks the scene and then draws it, and
 * reads the result through At or Count. Test points are canvas coordinates with the origin at the
 * centre and y pointing up; the scene's viewport turns them into output pixels. A change to the
 * scene reaches the pixels with the next Render. The two showcase tests save pictures for people
 * and check little beyond the saving.
 */
#include "platform/Renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/FontLibrary.h"
#include "platform/Image.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleBurst.h"
#include "platform/RectMask.h"
#include "platform/RenderTarget.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/Text.h"

using namespace ww;

namespace {

// Channels are ints from 0 to 255, so tests can add and subtract them without wrapping.
struct Rgb {
    int r, g, b;
};
// Takes a pixel packed as 0xRRGGBB; the masks drop whatever lies above bit 23. For example
// 0x102030 gives 16, 32, 48.
Rgb Split(Uint32 p) {
    return {int(p >> 16) & 0xFF, int(p >> 8) & 0xFF, int(p) & 0xFF};
}

// A 540 x 960 surface: half the reference canvas, so one output pixel is two canvas pixels.
class RenderFixture : public ::testing::Test {
protected:
    // Members are destroyed in reverse order: the renderer goes first, then the target it draws
    // to, then the scene, and last the sprites and fonts whose addresses the scene and renderer
    // were given. Keep this order when adding members.
    FontLibrary fonts;
    SpriteLibrary sprites{SpriteLibrary::DefaultDirectory()};
    Scene scene{Services{.fonts = &fonts, .sprites = &sprites}};
    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<Renderer> renderer;

    void SetUp() override { Resize(540, 960); }
    // Rebuilds the output at a new size and keeps the scene, so a test can draw the same nodes at
    // several shapes.
    void Resize(int w, int h) {
        // The renderer draws through target->Get(), so it has to go before the assignment below
        // destroys the old target.
        renderer.reset();
        std::string error;
        target = RenderTarget::CreateSurface(w, h, &error);
        // A failed ASSERT returns from this helper with renderer still null.
        ASSERT_TRUE(target) << error;
        renderer = std::make_unique<Renderer>(target->Get(), fonts, sprites);
        // The scene needs the new size too, because Out and the layout both work from its
        // viewport.
        scene.SetViewport({w, h});
    }
    // A null parent means the scene root. The position is that of the node's centre, relative to
    // the parent.
    Node& Add(const std::string& name, Vec2 size, Vec2 pos = {}, Node* parent = nullptr) {
        Node& n = (parent ? *parent : scene.Root()).AddChild(name);
        n.Rect().SetCentered(size, pos);
        return n;
    }
    // Returns the component itself so that the caller can go on to set shape, fill, shadow and so
    // on before the next Render.
    Image& AddImage(const std::string& name, Vec2 size, Color c, Vec2 pos = {}, Node* parent = nullptr) {
        Image& img = Add(name, size, pos, parent).AddComponent<Image>();
        img.color = c;
        return img;
    }
    // Each call also moves scene time on by 1/60 s, which the particle tests use as their clock.
    void Render(Color clear = Color::Black()) {
        scene.Tick(1.f / 60.f);
        renderer->Draw(scene, clear);
    }
    // At 540 x 960 the scale is 0.5 and y flips: canvas (0, 150) lands on output (270, 405), above
    // the middle (270, 480).
    Vec2 Out(Vec2 canvas) const {
        Viewport vp = scene.GetViewport();
        return vp.CanvasToWindow(canvas);
    }
    // Rounds down to the pixel that contains the point, so checks should stay a few canvas units
    // away from an edge, where pixels are blended.
    Rgb At(Vec2 canvas) const {
        Vec2 o = Out(canvas);
        return Split(target->PixelRgb(int(std::floor(o.x)), int(std::floor(o.y))));
    }
    // Output pixels of the whole surface that satisfy a test.
    int Count(const std::function<bool(Rgb)>& pred) const {
        // Each predicate result is added as 0 or 1. The clear colour is counted as well, so a
        // predicate must tell it apart from what is drawn.
        int n = 0;
        for (int y = 0; y < target->Height(); ++y)
            for (int x = 0; x < target->Width(); ++x)
                n += pred(Split(target->PixelRgb(x, y)));
        return n;
    }
};

// The dot has canvas radius 100. The corner point (-98, 98) is about 139 from the centre, so it
// stays dark although it lies inside the bounding box.
TEST_F(RenderFixture, CircleHasSolidCentreAndBlendedEdge) {
    Image& c = AddImage("dot", {200, 200}, Color::FromRgb(0xFF0000));
    c.shape = ImageShape::Circle;
    Render();
    Rgb centre = At({0, 0});
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(At({-98, 98}).r, 0) << "the bounding box corner is outside the circle";
    // The edge (output radius 50) has partly covered pixels all round, and only there.
    Vec2 o = Out({0, 0});
    // An output radius of 50 gives a circumference of about 314 pixels, so the bound of 150
    // blended pixels leaves plenty of room.
    int partial = 0, stray = 0;
    for (int y = 0; y < target->Height(); ++y)
        for (int x = 0; x < target->Width(); ++x) {
            Rgb p = Split(target->PixelRgb(x, y));
            // Nearly black and nearly full pixels do not count as blended; the margin of 10
            // absorbs rounding.
            if (p.r <= 10 || p.r >= 245)
                continue;
            // Measured from the pixel's centre, hence the 0.5. Blended pixels must lie between
            // 48.5 and 51.5, which is 1.5 either side of the true edge.
            float d = std::hypot(x + 0.5f - o.x, y + 0.5f - o.y);
            ++partial;
            stray += d < 48.5f || d > 51.5f;
        }
    EXPECT_GT(partial, 150) << "about one blended pixel per step along the circumference";
    EXPECT_EQ(stray, 0) << "the feather is about one output pixel wide";
    c.Rect().SetLocalRotation(30); // rotated shapes go through geometry: same edge quality
    Render();
    EXPECT_EQ(At({0, 0}).r, 255);
    EXPECT_EQ(At({-98, 98}).r, 0);
}

// Point (-146, 96) is 4 units in from both sides, yet 79 units from the corner's arc centre at
// (-90, 40), beyond the radius of 60. The points (0, 96) and (-146, 0) are just as close to one
// side but on its straight part, so they must be full.
TEST_F(RenderFixture, RoundedRectCornerIsTransparentAndEdgesAreFull) {
    Image& r = AddImage("tile", {300, 200}, Color::White());
    r.shape = ImageShape::RoundedRect;
    r.cornerRadius = 60;
    Render();
    EXPECT_EQ(At({-146, 96}).r, 0);
    EXPECT_EQ(At({146, -96}).r, 0);
    EXPECT_EQ(At({0, 0}).r, 255);
    EXPECT_EQ(At({0, 96}).r, 255);
    EXPECT_EQ(At({-146, 0}).r, 255);
}

// One fill setting with two canvas points: inside must be lit and outside must be black.
struct FillCase {
    FillMethod method;
    int origin;
    float amount;
    Vec2 inside, outside;
};

// The bar spans -200 to 200 on both axes. A vertical fill of 0.25 from origin 0 covers y from -200
// to -100, so -150 is lit and 0 is not. A radial fill of 0.75 from origin 0 runs clockwise from
// the bottom and leaves the lower right quarter empty.
TEST_F(RenderFixture, FillAmountCutsTheShape) {
    const FillCase cases[] = {
        {FillMethod::Horizontal, 0, 0.5f, {-100, 0}, {100, 0}},
        {FillMethod::Horizontal, 1, 0.5f, {100, 0}, {-100, 0}},
        {FillMethod::Vertical, 0, 0.25f, {0, -150}, {0, 0}},
        {FillMethod::Vertical, 1, 0.25f, {0, 150}, {0, 0}},
        {FillMethod::Radial360, 2, 0.25f, {100, 100}, {-100, 100}}, // from the top, clockwise: upper right
        {FillMethod::Radial360, 0, 0.75f, {-100, -100}, {100, -100}},
    };
    for (const auto& fc : cases) {
        // On the first pass there is no bar, so the conditional does nothing. Later the old bar is
        // destroyed and the scene ticked once before a new node takes the same name.
        scene.Root().Find("bar") ? scene.Root().Find("bar")->Destroy() : void();
        Render();
        Image& img = AddImage("bar", {400, 400}, Color::White());
        img.fillMethod = fc.method;
        img.fillOrigin = fc.origin;
        img.fillAmount = fc.amount;
        Render();
        SCOPED_TRACE(testing::Message() << "method " << int(fc.method) << " origin " << fc.origin);
        EXPECT_EQ(At(fc.inside).r, 255);
        EXPECT_EQ(At(fc.outside).r, 0);
    }
    // Half a horizontal fill covers half the area.
    scene.Root().Find("bar")->Destroy();
    Render();
    // Neither method nor origin is set here, so this also covers the default fill.
    Image& half = AddImage("half", {400, 400}, Color::White());
    half.fillAmount = 0.5f;
    Render();
    int lit = Count([](Rgb p) { return p.r > 127; });
    // The 400-unit square is 200 output pixels wide, so half of it is 100 x 200 = 20000 pixels.
    // The tolerance of 400 is two columns of 200.
    EXPECT_NEAR(lit, 100 * 200, 200 * 2);
    // An amount of zero must leave no trace, not even a faint feathered edge.
    half.fillAmount = 0;
    Render();
    EXPECT_EQ(Count([](Rgb p) { return p.r > 0; }), 0);
}

// White at alpha 0.5 over black is 127.5, hence 128 with a tolerance of 2 for rounding.
TEST_F(RenderFixture, CanvasGroupAlphaHalvesTheBlend) {
    Node& group = Add("group", {400, 400});
    group.AddComponent<CanvasGroup>().alpha = 0.5f;
    AddImage("white", {200, 200}, Color::White(), {}, &group);
    Render();
    EXPECT_NEAR(At({0, 0}).r, 128, 2);
    // With the parent group at 0 the white square vanishes. The second node covers x from 100 to
    // 200, so its test point at 150 is clear of that square.
    group.GetComponent<CanvasGroup>()->alpha = 0;
    Node& own = Add("own", {100, 100}, {150, 0}, &group);
    CanvasGroup& solo = own.AddComponent<CanvasGroup>();
    solo.ignoreParentGroups = true;
    own.AddComponent<Image>().color = Color::White();
    Render();
    EXPECT_EQ(At({0, 0}).r, 0);
    EXPECT_EQ(At({150, 0}).r, 255) << "a group that ignores its parents keeps its own alpha";
}

// The solid tile covers x from -300 to -100 and the faded one from 100 to 300, so neither can
// affect the other's test point by overlapping.
TEST_F(RenderFixture, SharedTexturesTakeEachDrawsOwnAlpha) {
    // Two tiles of one size share a cached texture; the half-transparent one must not dim the other.
    AddImage("solid", {200, 200}, Color::White(), {-200, 0}).shape = ImageShape::RoundedRect;
    Node& group = Add("group", {200, 200}, {200, 0});
    group.AddComponent<CanvasGroup>().alpha = 0.5f;
    AddImage("faded", {200, 200}, Color::White(), {}, &group).shape = ImageShape::RoundedRect;
    Render();
    EXPECT_EQ(At({-200, 0}).r, 255);
    EXPECT_NEAR(At({200, 0}).r, 128, 2);
}

// The view shows -100 to 100 on both axes. The inner mask spans x 0 to 100 and y -200 to 200, so
// the green child is left with x 0 to 100 and y -100 to 100.
TEST_F(RenderFixture, RectMaskClipsDrawingAndHits) {
    Node& view = Add("view", {200, 200});
    view.AddComponent<RectMask>();
    Image& big = AddImage("big", {600, 600}, Color::White(), {}, &view);
    Node& inner = Add("inner", {100, 400}, {50, 0}, &view);
    inner.AddComponent<RectMask>();
    AddImage("tall", {400, 400}, Color::FromRgb(0x00FF00), {}, &inner);
    Render();
    EXPECT_EQ(At({-80, 0}).r, 255);
    EXPECT_EQ(At({-150, 0}).r, 0) << "outside the mask";
    EXPECT_EQ(At({0, 250}).r, 0);
    Rgb green = At({50, 80});
    // White also has full green, so red must be 0 as well to prove that the green child lies on
    // top.
    EXPECT_EQ(green.g, 255);
    EXPECT_EQ(green.r, 0);
    // This point is inside the inner mask but above the outer one, so an inner mask that replaced
    // the outer clip would light it.
    EXPECT_EQ(At({50, 150}).g, 0) << "nested masks intersect";
    EXPECT_EQ(scene.HitTest({-80, 0}), &big.GetNode());
    // The point is within the big image's own rectangle, which reaches -300, so it is the mask
    // that rejects the hit.
    EXPECT_EQ(scene.HitTest({-250, 0}), nullptr) << "graphics outside a mask take no hits";
}

// Point (80, 80) is in the red square but outside the smaller blue one. The points at x 400 and
// -400 lie only under the inactive node and the disabled image, and so must stay black.
TEST_F(RenderFixture, InactiveAndDisabledAreSkippedLaterSiblingsOnTop) {
    AddImage("under", {200, 200}, Color::FromRgb(0xFF0000));
    AddImage("over", {100, 100}, Color::FromRgb(0x0000FF));
    Image& hidden = AddImage("hidden", {400, 400}, Color::White(), {300, 0});
    Image& off = AddImage("off", {400, 400}, Color::White(), {-300, 0});
    hidden.GetNode().SetActive(false);
    off.SetEnabled(false);
    Render();
    EXPECT_EQ(At({0, 0}).b, 255);
    EXPECT_EQ(At({80, 80}).r, 255);
    EXPECT_EQ(At({400, 0}).r, 0);
    EXPECT_EQ(At({-400, 0}).r, 0);
}

TEST_F(RenderFixture, AStretchedBackgroundCoversTheWholeOutputAtAnyShape) {
    Node& bg = scene.Root().AddChild("bg");
    bg.Rect().SetStretch(-8, -8, -8, -8); // as the game's background: past the feathered edge
    bg.AddComponent<Image>().color = Color::White();
    // A reference-sized panel in the middle: it stands centred, at the reference scale.
    AddImage("panel", {CANVAS_WIDTH, 200}, Color::FromRgb(0xFF0000));
    // A marker off the middle: drawn where the viewport maps its canvas point (where a press lands).
    AddImage("marker", {60, 60}, Color::FromRgb(0x00FF00), {300, -500});
    // One wide output, one tall one, and one with the same 9:16 shape as the canvas.
    for (auto [w, h] : {std::pair{600, 400}, std::pair{300, 700}, std::pair{270, 480}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Resize(w, h);
        // Blue tells the three apart: 0x30 for this clear colour, 255 for the background and 0 for
        // the panel. A corner the background misses therefore fails the check.
        Render(Color::FromRgb(0x102030));
        for (auto [x, y] :
             {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1}})
            EXPECT_EQ(Split(target->PixelRgb(x, y)).b, 255) << "corner " << x << ", " << y;
        const float s = scene.GetViewport().Scale();
        // Half the panel's width in output pixels. At 270 x 480 the scale is 0.25, which gives
        // 135: the panel reaches both sides and the check beside it is skipped.
        const int half = int(CANVAS_WIDTH * s / 2);
        EXPECT_EQ(Split(target->PixelRgb(w / 2 - half + 2, h / 2)).b, 0); // inside the panel
        EXPECT_EQ(Split(target->PixelRgb(w / 2 + half - 2, h / 2)).b, 0);
        if (w / 2 - half > 3) { // the panel keeps its width on a wide output: the background beside it
            EXPECT_EQ(Split(target->PixelRgb(w / 2 - half - 3, h / 2)).b, 255);
        }
        // Out uses the viewport of the new size, so the same canvas point is looked up at a
        // different pixel for each output.
        const Rgb marker = At({300, -500});
        EXPECT_EQ(marker.g, 255);
        EXPECT_EQ(marker.r, 0);
    }
}

// A linear blend has gone an eighth of the way at y 150, about 223 red and 32 blue, which fits the
// limits below. The outline fills the outermost 12 units, so y 196 falls in it.
TEST_F(RenderFixture, GradientShadowAndOutline) {
    Image& card = AddImage("card", {400, 400}, Color::White());
    card.shape = ImageShape::RoundedRect;
    card.cornerRadius = 40;
    card.gradientTop = Color::FromRgb(0xFF0000);
    card.gradientBottom = Color::FromRgb(0x0000FF);
    card.shadow.enabled = true;
    card.shadow.offset = {0, -40};
    card.shadow.blur = 20;
    card.shadow.color = Color::White().WithAlpha(0.5f);
    card.outlineWidth = 12;
    card.outlineColor = Color::FromRgb(0x00FF00);
    Render();
    Rgb top = At({0, 150}), bottom = At({0, -150});
    EXPECT_GT(top.r, 200);
    EXPECT_LT(top.b, 60);
    EXPECT_GT(bottom.b, 200);
    EXPECT_LT(bottom.r, 60);
    EXPECT_EQ(At({0, 196}).g, 255) << "outline inside the top edge";
    // The card ends at y -200 and its shadow, moved down by 40, at about -240, so -220 shows
    // shadow alone. Half-transparent white over black gives 128 at most before blurring, hence the
    // loose range.
    Rgb shadow = At({0, -220});
    EXPECT_GT(shadow.r, 40) << "the shadow shows below the card";
    EXPECT_LT(shadow.r, 200);
}

// The white tint leaves the star's own gold unchanged. A sprite name that cannot be found draws a
// placeholder with strong red and blue and hardly any green.
TEST_F(RenderFixture, SvgSpriteIsTintedAndMissingSpriteShowsAPlaceholder) {
    Image& star = AddImage("star", {300, 300}, Color::White(), {-250, 0});
    star.shape = ImageShape::Sprite;
    star.sprite = "star";
    star.preserveAspect = true;
    Image& missing = AddImage("missing", {200, 200}, Color::White(), {250, 0});
    missing.shape = ImageShape::Sprite;
    missing.sprite = "no_such_sprite";
    Image& evil = AddImage("evil", {50, 50}, Color::White(), {0, 500});
    evil.shape = ImageShape::Sprite;
    evil.sprite = "../../etc/passwd";
    Render();
    Rgb gold = At({-250, 0});
    EXPECT_GT(gold.r, 200);
    EXPECT_GT(gold.g, 150);
    EXPECT_LT(gold.b, 120);
    Rgb ph = At({250, 0});
    EXPECT_GT(ph.r, 90);
    EXPECT_GT(ph.b, 90);
    EXPECT_LT(ph.g, 30);
    // A name that climbs out of the sprite directory must be reported as not existing, even if a
    // file is there.
    EXPECT_FALSE(sprites.Exists("../../etc/passwd"));
    star.color = Color::FromRgb(0x00FF00); // tint multiplies
    Render();
    EXPECT_LT(At({-250, 0}).r, 30);
    // Green survives because the tint's green is full, while the red that was above 200 is
    // multiplied by 0.
    EXPECT_GT(At({-250, 0}).g, 150);
    // A filled sprite is cut; a rotated one still draws.
    Image& bar = AddImage("bar", {300, 300}, Color::White(), {0, -400});
    bar.shape = ImageShape::Sprite;
    bar.sprite = "lock"; // a white body around the centre
    bar.fillAmount = 0.5f;
    Render();
    // The two points mirror each other about the bar's middle, and half a default fill keeps the
    // left one.
    EXPECT_GT(At({-60, -440}).r, 200);
    EXPECT_LT(At({60, -440}).r, 40);
    bar.fillAmount = 1;
    bar.Rect().SetLocalRotation(20);
    Render();
    // The turn is counterclockwise: x = -50 cos 20 + 90 sin 20 = -16 and y = -50 sin 20 - 90 cos
    // 20 = -102, added to the centre at (0, -400).
    EXPECT_GT(At({-16, -502}).r, 200); // local (-50, -90), turned by 20 degrees
}

TEST_F(RenderFixture, RichTextDrawsTaggedColour) {
    ASSERT_TRUE(fonts.Available()) << fonts.LastError();
    Text& t = Add("label", {900, 200}).AddComponent<Text>();
    t.text = "Go <color=#FF0000FF>RED</color> now";
    t.fontSize = 80;
    t.color = Color::White();
    Render();
    // The tag must override the label's white for its own word, while the words around it stay
    // white; the two counts check both sides.
    int red = Count([](Rgb p) { return p.r > 200 && p.g < 60 && p.b < 60; });
    int white = Count([](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; });
    EXPECT_GT(red, 50);
    EXPECT_GT(white, 50);
    // The red word has no green, so middling green values come from the edges of the white glyphs.
    int partial = Count([](Rgb p) { return p.g > 20 && p.g < 200; });
    EXPECT_GT(partial, 20) << "blended glyphs have soft edges";
}

TEST_F(RenderFixture, AccentedTextHasGlyphsAndWidth) {
    ASSERT_TRUE(fonts.Available());
    // A u32string holds one element per code point, so the loop tests whole letters and not UTF-8
    // bytes.
    const std::u32string letters = U"éñüßÈçÅøœ";
    for (char32_t cp : letters) {
        EXPECT_TRUE(fonts.HasGlyph(cp)) << std::hex << unsigned(cp);
        EXPECT_TRUE(fonts.HasGlyph(cp, true)) << std::hex << unsigned(cp);
    }
    // A loose lower bound, 12 units for each of five letters, that does not depend on exact font
    // metrics.
    EXPECT_GT(fonts.Measure("éñüßÈ", 40).x, 60);
    Text& t = Add("label", {900, 200}).AddComponent<Text>();
    t.text = "ÉÑÜ";
    t.fontSize = 100;
    Render();
    EXPECT_GT(Count([](Rgb p) { return p.r > 128; }), 300);
}

// Doubling the scale gives about four times the area. The check asks for three times, since thin
// strokes and turned edges shift the number of pixels above 128.
TEST_F(RenderFixture, ScaledAndRotatedTextStillDraws) {
    Text& t = Add("label", {600, 200}).AddComponent<Text>();
    t.text = "Wordwheel";
    t.fontSize = 60;
    Render();
    int plain = Count([](Rgb p) { return p.r > 128; });
    t.Rect().SetLocalRotation(30);
    t.Rect().SetLocalScale(2);
    Render();
    int big = Count([](Rgb p) { return p.r > 128; });
    EXPECT_GT(plain, 100);
    EXPECT_GT(big, plain * 3) << "twice the size covers about four times the pixels";
}

TEST_F(RenderFixture, MissingFontDrawsNothingAndDoesNotCrash) {
    // The directory is meant not to exist, so no system font can slip in and let the test pass by
    // accident.
    FontLibrary none({.searchDirs = {std::filesystem::temp_directory_path() / "ww-no-fonts-here"}});
    EXPECT_FALSE(none.Available());
    EXPECT_EQ(none.Get(false, 20), nullptr);
    // The message must name the font file, so that someone reading it knows what to install.
    EXPECT_NE(none.LastError().find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_EQ(none.Measure("abc", 20).x, 0);
    // The old renderer is released first, so that two of them never share one target.
    renderer.reset();
    renderer = std::make_unique<Renderer>(target->Get(), none, sprites);
    Text& t = Add("label", {600, 200}).AddComponent<Text>();
    t.text = "nothing";
    Render();
    // Text without a font must leave the frame completely black, and Render must still return
    // normally.
    EXPECT_EQ(Count([](Rgb p) { return p.r > 0; }), 0);
}

// The line is 40 wide, so it reaches 20 to each side and its round cap reaches x -320. Point
// (-310, 0) is within the cap, while (-150, 40) is twice the half-width away and stays black.
TEST_F(RenderFixture, LineRendererDrawsARoundJoinedPolyline) {
    LineRenderer& line = Add("trail", {10, 10}).AddComponent<LineRenderer>();
    line.points = {{-300, 0}, {0, 0}, {0, 300}};
    line.width = 40;
    line.startColor = Color::FromRgb(0xFF0000);
    line.endColor = Color::FromRgb(0x0000FF);
    Render();
    Rgb start = At({-290, 0}), end = At({0, 290});
    EXPECT_GT(start.r, 200);
    EXPECT_GT(end.b, 200);
    EXPECT_GT(At({-310, 0}).r, 100) << "round cap beyond the first point";
    EXPECT_EQ(At({-150, 40}).r, 0);
    EXPECT_EQ(At({-150, 40}).b, 0);
    // The point checked is the middle of the segment, with 192 canvas units to a world unit: 1.5 x
    // 192 = 288 and 1 x 192 = 192. Red and blue mix there, so their sum is tested.
    line.useWorldSpace = true;
    line.points = {{1, 1}, {2, 1}};
    Render();
    EXPECT_GT(At({288, 192}).r + At({288, 192}).b, 200);
}

// The same seed must give identical positions down to the last bit, which also relies on each run
// taking the same fixed time steps. A different seed must give different ones.
TEST_F(RenderFixture, ParticleBurstIsDeterministicAndStops) {
    auto run = [&](std::uint64_t seed) {
        Node& n = Add("fx", {10, 10});
        ParticleBurst& p = n.AddComponent<ParticleBurst>();
        p.seed = seed;
        p.burstCount = 20;
        p.lifetimeMin = 0.2f;
        p.lifetimeMax = 0.4f;
        p.particleShape = ParticleShape::Star;
        Render();
        p.Play();
        EXPECT_TRUE(p.IsPlaying());
        EXPECT_EQ(p.ParticleCount(), 20u);
        Render();
        // Taken after a single step, while all 20 particles are still alive: the shortest life is
        // 0.2 s.
        std::vector<Vec2> pos;
        for (auto& q : p.Particles())
            pos.push_back(q.position);
        EXPECT_GT(Count([](Rgb c) { return c.r > 0; }), 0);
        // Thirty frames are 0.5 s, longer than the longest life of 0.4 s, so the burst has to end
        // by itself.
        for (int i = 0; i < 30; ++i)
            Render();
        EXPECT_FALSE(p.IsPlaying());
        // Removes the finished node and ticks once, so the next run starts without an older one in
        // the scene.
        n.Destroy();
        Render();
        return pos;
    };
    auto a = run(7), b = run(7), c = run(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(RenderFixture, SavePngWritesTheFrame) {
    AddImage("dot", {400, 400}, Color::FromRgb(0x3A7BFF)).shape = ImageShape::Circle;
    Render();
    auto path = std::filesystem::temp_directory_path() / "ww_render_test_shot.png";
    std::string error;
    ASSERT_TRUE(RenderTarget::SavePng(target->Get(), 540, 960, path.string(), &error)) << error;
    // Reading the file back shows that it is a real PNG of the requested size, not merely that
    // something was written.
    SDL_Surface* back = IMG_Load(path.string().c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 540);
    EXPECT_EQ(back->h, 960);
    SDL_FreeSurface(back);
    std::filesystem::remove(path);
    // A path that cannot be opened must return false and fill in the error, instead of throwing or
    // crashing.
    EXPECT_FALSE(RenderTarget::SavePng(target->Get(), 540, 960, "/nonexistent-dir/x.png", &error));
    EXPECT_FALSE(error.empty());
    // A width of zero is refused with a null target, which is what the ASSERT in Resize looks for.
    EXPECT_EQ(RenderTarget::CreateSurface(0, 10, &error), nullptr);
}

// The failure must reach the caller with both the path and the reason in the text, whether it
// comes from writing or from opening.
TEST_F(RenderFixture, SavePngReportsAFullDiskAndNeverWaitsForAFifo) {
    Render();
    const auto fifo =
        std::filesystem::temp_directory_path() / ("ww_render_fifo_" + std::to_string(::getpid()));
    // mkfifo fails if the name already exists, so a leftover is removed first. The process id
    // keeps parallel runs apart.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<std::string, const char*> cases[] = {
        {"/dev/full", "No space left"}, // the file opens; only the writing fails
        {fifo.string(), "FIFO"},        // nobody reads it: opening must not wait for a reader
    };
    for (const auto& [path, reason] : cases) {
        std::string error;
        EXPECT_FALSE(RenderTarget::SavePng(target->Get(), 540, 960, path, &error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
    std::filesystem::remove(fifo);
}

TEST_F(RenderFixture, StatsCountBatchedDrawCallsAndCachedShapes) {
    // The pointers are used after the loop, so the test relies on components staying at the same
    // address while more nodes are added.
    std::vector<Image*> tiles;
    for (int i = 0; i < 50; ++i) {
        // Ten columns by five rows, 90 units apart, for tiles 60 wide, so none overlap. The row
        // uses integer division on purpose: i = 23 gives column 3, row 2.
        Image& tile = AddImage("tile" + std::to_string(i), {60, 60}, Color::White(),
                               {float(i % 10) * 90 - 400, float(i / 10) * 90});
        tile.shape = ImageShape::RoundedRect;
        tile.cornerRadius = 12;
        tiles.push_back(&tile);
    }
    Render();
    EXPECT_EQ(renderer->Stats().shapeRenders, 1) << "tiles of one size share one shape texture";
    Render();
    // The counter covers one frame. With the texture cached, the second frame has no shape left to
    // render.
    EXPECT_EQ(renderer->Stats().shapeRenders, 0);
    for (Image* t : tiles)
        t->Rect().SetLocalRotation(10);
    Render();
    EXPECT_EQ(renderer->Stats().drawCalls, 1) << "rotated shapes are geometry, batched into one call";
    // More than eight vertices a tile on average: rounded corners need more than the four of a
    // plain rectangle.
    EXPECT_GT(renderer->Stats().vertices, 50 * 8);
}

} // namespace

namespace {

// Builds a small screen of the UI pieces and saves it beside the test program, for people to look at
// the anti-aliasing and the text (not compared with anything).
struct TranslucentCase {
    // One shape to check. Sizes and radius are in canvas units, rotation is in degrees, and the
    // name appears in failure messages. An output width of 540 or 1080 means a scale of 0.5 or 1.
    // The radius stays 0 for circles, since the test works it out from the size.
    const char* name;
    ImageShape shape;
    Vec2 size;
    float radius, rotation;
    bool shadow, outline;
    int outputWidth;
};

// A translucent white shape over black: every pixel well inside must show the one interior colour
// (a double-covered row or column where the arcs meet the straight edges shows brighter, a gap darker),
// and no pixel anywhere may be brighter than the interior. The outline is white too, so with the card's
// alpha it looks the same as the fill: the band must not stack on top of it.
TEST_F(RenderFixture, TranslucentShapesAreCoveredOncePerPixel) {
    const TranslucentCase cases[] = {
        {"small card (cached)", ImageShape::RoundedRect, {150, 150}, 28, 0, false, false, 540},
        {"odd card (cached)", ImageShape::RoundedRect, {231, 97}, 31, 0, true, true, 540},
        {"large card", ImageShape::RoundedRect, {1000, 800}, 80, 0, false, false, 540},
        {"large framed card", ImageShape::RoundedRect, {1001, 803}, 77, 0, true, true, 540},
        {"rotated card", ImageShape::RoundedRect, {300, 200}, 40, 17, false, false, 540},
        {"rotated framed card", ImageShape::RoundedRect, {300, 200}, 40, -33, true, true, 540},
        {"card at full size (cached)", ImageShape::RoundedRect, {150, 150}, 28, 0, true, false, 1080},
        {"large card at full size", ImageShape::RoundedRect, {700, 500}, 90, 0, false, true, 1080},
        {"rotated card at full size", ImageShape::RoundedRect, {300, 170}, 50, 8, false, false, 1080},
        {"bubble (cached)", ImageShape::Circle, {150, 150}, 0, 0, false, false, 540},
        {"wheel disc", ImageShape::Circle, {901, 901}, 0, 0, false, false, 540},
        {"wheel disc with outline", ImageShape::Circle, {900, 900}, 0, 0, true, true, 540},
        {"rotated disc", ImageShape::Circle, {620, 620}, 0, 23, false, false, 1080},
        {"wheel disc at full size", ImageShape::Circle, {621, 621}, 0, 0, false, false, 1080},
    };
    const Color card = Color::White().WithAlpha(0.35f);
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Multiplying before dividing keeps the height exact: 540 gives 960 and 1080 gives 1920.
        Resize(tc.outputWidth, tc.outputWidth * 16 / 9);
        if (Node* old = scene.Root().Find("card"))
            old->Destroy();
        const Vec2 centre{13.3f, 7.7f}; // off the pixel grid
        Image& img = AddImage("card", tc.size, card, centre);
        img.shape = tc.shape;
        img.cornerRadius = tc.radius;
        img.Rect().SetLocalRotation(tc.rotation);
        // A black shadow on a black background stays black, so switching it on must not change a
        // single expected value.
        img.shadow.enabled = tc.shadow;
        img.shadow.color = Color::Black().WithAlpha(0.5f);
        if (tc.outline) {
            img.outlineWidth = 9;
            img.outlineColor = Color::White();
        }
        Render();
        const Viewport vp = scene.GetViewport();
        const float scale = vp.Scale();
        // Negative, because it turns an output point back into the shape's own unrotated axes.
        const float turn = -tc.rotation * PI / 180.f, cs = std::cos(turn), sn = std::sin(turn);
        const float hx = tc.size.x * 0.5f, hy = tc.size.y * 0.5f;
        const float radius = tc.shape == ImageShape::Circle ? hx : std::min({tc.radius, hx, hy});
        // Signed distance to the outline in output pixels (negative inside).
        auto distance = [&](int x, int y) {
            // Maps the pixel's centre back to the canvas and then makes it relative to the shape's
            // centre.
            Vec2 c = vp.WindowToCanvas({x + 0.5f, y + 0.5f}) - centre;
            Vec2 l{c.x * cs - c.y * sn, c.x * sn + c.y * cs};
            // The shape is treated as a smaller box with a border of the given radius around it.
            // At the centre of the 150 x 150 card with radius 28, both q values are 28 - 75 = -47,
            // so the distance is (-47 - 28) x 0.5 = -37.5 output pixels.
            float qx = std::fabs(l.x) - (hx - radius), qy = std::fabs(l.y) - (hy - radius);
            float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
            return (std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius) * scale;
        };
        // Other pixels are compared with this measured value and not with the ideal 89.25, so a
        // rounding step in the blend does not count as unevenness.
        const int interior = Split(target->PixelRgb(int(Out(centre).x), int(Out(centre).y))).r;
        EXPECT_NEAR(interior, 89, 1) << "white at 0.35 over black";
        int uneven = 0, brighter = 0, firstX = -1, firstY = -1, firstValue = 0;
        // Only the shape and its shadow can differ from the black clear colour.
        const Vec2 o = Out(centre);
        // Half the diagonal covers the shape at any rotation, and 40 more units make room for the
        // shadow. For the small card that is (106 + 40) x 0.5 = 73 pixels each way.
        const int reach = int((std::hypot(hx, hy) + 40.f) * scale);
        for (int y = std::max(0, int(o.y) - reach); y < std::min(target->Height(), int(o.y) + reach); ++y)
            for (int x = std::max(0, int(o.x) - reach); x < std::min(target->Width(), int(o.x) + reach);
                 ++x) {
                const int v = Split(target->PixelRgb(x, y)).r;
                // Being too bright is wrong anywhere. Being too dark counts only from 1.5 pixels
                // inside, because feathered edge pixels are meant to be darker. One level of
                // difference is allowed for rounding.
                const bool bad = v > interior + 1 || (distance(x, y) < -1.5f && std::abs(v - interior) > 1);
                uneven += bad;
                brighter += v > interior + 1;
                // A negative firstX means that none has been found yet, so only the first bad
                // pixel is kept for the message.
                if (bad && firstX < 0) {
                    firstX = x;
                    firstY = y;
                    firstValue = v;
                }
            }
        EXPECT_EQ(uneven, 0) << brighter << " brighter; first at " << firstX << "," << firstY << ": "
                             << firstValue << " against " << interior;
    }
}

// Glass cards and the wheel disc over the background gradient, saved whole and as 4x close-ups of a
// few corners, for looking at the edges.
TEST_F(RenderFixture, TranslucentShowcaseScreenshot) {
    // At this size one canvas unit is one output pixel, so the close-ups show edges at full
    // resolution.
    Resize(1080, 1920);
    Node& bg = scene.Root().AddChild("bg");
    bg.Rect().SetStretch();
    Image& bgi = bg.AddComponent<Image>();
    bgi.gradientTop = Color::FromRgb(0x6A8BE8);
    bgi.gradientBottom = Color::FromRgb(0xB59CE6);
    const Color glass = Color::White().WithAlpha(0.35f);
    // The explicit Image& return type matters: without it the lambda would return a copy, and
    // later changes to framed would not reach the scene.
    auto card = [&](Vec2 size, float radius, Vec2 pos, float rotation = 0) -> Image& {
        Image& img = AddImage("card", size, glass, pos);
        img.shape = ImageShape::RoundedRect;
        img.cornerRadius = radius;
        img.Rect().SetLocalRotation(rotation);
        return img;
    };
    for (int i = 0; i < 5; ++i)
        card({float(60 + i * 30), float(60 + i * 30)}, float(12 + i * 6), {float(i) * 200 - 420, 820});
    card({900, 420}, 60, {0, 450});
    Image& framed = card({420, 200}, 40, {-220, 60});
    framed.shadow.enabled = true;
    framed.outlineWidth = 8;
    framed.outlineColor = Color::White().WithAlpha(0.6f);
    card({300, 200}, 44, {260, 60}, 14);
    Image& disc = AddImage("wheel", {760, 760}, glass, {0, -480});
    disc.shape = ImageShape::Circle;
    Image& bubble = AddImage("bubble", {160, 160}, glass, {0, -480});
    bubble.shape = ImageShape::Circle;
    Render();
    std::string error;
    // The path is relative, so the pictures land in the directory the test is run from.
    EXPECT_TRUE(RenderTarget::SavePng(target->Get(), 1080, 1920, "translucent_showcase.png", &error))
        << error;
    // Close-ups: the top-left corner of the wide card, the rotated card, the disc on its left and at 45°.
    const SDL_Rect crops[] = {
        {70, 270, 120, 120}, {640, 790, 120, 120}, {150, 1320, 120, 120}, {211, 1111, 120, 120}};
    int k = 0;
    // The crops are output pixels with y down. The wide card's top-left corner is at (540 - 450,
    // 960 - 450 - 210) = (90, 300), inside the first crop. Moving or resizing a shape above means
    // working these out again.
    for (const SDL_Rect& c : crops) {
        SDL_Surface* zoom = SDL_CreateRGBSurfaceWithFormat(0, c.w * 4, c.h * 4, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(zoom, nullptr);
        SDL_Rect dst{0, 0, zoom->w, zoom->h};
        SDL_Rect src = c;
        // The stretch does no smoothing, so each source pixel becomes a plain 4 x 4 block and the
        // blended edge can be judged pixel by pixel.
        SDL_BlitScaled(target->Surface(), &src, zoom, &dst);
        EXPECT_EQ(IMG_SavePNG(zoom, ("translucent_closeup" + std::to_string(k++) + ".png").c_str()), 0);
        SDL_FreeSurface(zoom);
    }
}

// Lays out a whole game screen to look at, first at half size and then at full size. It fails only
// if a target cannot be made or a picture cannot be saved.
TEST_F(RenderFixture, ShowcaseScreenshot) {
    Node& bg = scene.Root().AddChild("bg");
    bg.Rect().SetStretch();
    Image& bgi = bg.AddComponent<Image>();
    bgi.gradientTop = Color::FromRgb(0x6A8BE8);
    bgi.gradientBottom = Color::FromRgb(0xB59CE6);

    // Adds a text node under the given parent and returns the component, so that a caller can
    // change more settings, as the wrapped line near the end does.
    auto label = [&](Node& parent, const std::string& s, int size, Color c, Vec2 box, Vec2 pos,
                     bool bold = true) {
        Text& t = Add("label", box, pos, &parent).AddComponent<Text>();
        t.text = s;
        t.fontSize = size;
        t.bold = bold;
        t.color = c;
        return &t;
    };
    label(scene.Root(), "Wordwheel", 110, Color::White(), {1000, 160}, {0, 800});

    // Top bar: coins and settings.
    Image& pill = AddImage("coins", {260, 90}, Color::FromRgba(0x00000040), {-330, 660});
    pill.shape = ImageShape::RoundedRect;
    // Half the height of 90, which makes the ends full semicircles; the play button and the
    // progress bar do the same.
    pill.cornerRadius = 45;
    // Children are placed from the pill's centre, so the coin stands at canvas x -330 - 85 = -415.
    Image& coin = AddImage("coin", {76, 76}, Color::White(), {-85, 0}, &pill.GetNode());
    coin.shape = ImageShape::Sprite;
    coin.sprite = "coin";
    label(pill.GetNode(), "1 250", 48, Color::White(), {150, 80}, {40, 0});
    Image& gear = AddImage("gear", {84, 84}, Color::White(), {420, 660});
    gear.shape = ImageShape::Sprite;
    gear.sprite = "gear";

    // The crossword board: tiles with letters and soft shadows.
    const char* word = "WHEEL";
    // The first three tiles are solid and get their letters; the last two stay translucent and
    // empty.
    for (int i = 0; i < 5; ++i) {
        Image& tile = AddImage("tile", {150, 150}, i < 3 ? Color::White() : Color::FromRgba(0xFFFFFF66),
                               {float(i - 2) * 170, 420});
        tile.shape = ImageShape::RoundedRect;
        tile.cornerRadius = 28;
        tile.shadow.enabled = true;
        tile.shadow.offset = {0, -10};
        tile.shadow.blur = 24;
        tile.shadow.color = Color::FromRgba(0x2A1F6040);
        if (i < 3)
            label(tile.GetNode(), std::string(1, word[i]), 96, Color::FromRgb(0x3B3566), {150, 150}, {});
    }
    Image& rot = AddImage("rotated", {150, 150}, Color::FromRgb(0xFFC83D), {0, 220});
    rot.shape = ImageShape::RoundedRect;
    rot.cornerRadius = 28;
    rot.outlineWidth = 6;
    rot.outlineColor = Color::FromRgb(0xE8A317);
    rot.Rect().SetLocalRotation(12);
    label(rot.GetNode(), "É", 96, Color::White(), {150, 150}, {});

    // The wheel: a translucent disc, letters, and a trail.
    Image& disc = AddImage("wheel", {620, 620}, Color::FromRgba(0xFFFFFF55), {0, -380});
    disc.shape = ImageShape::Circle;
    LineRenderer& trail = Add("trail", {10, 10}, {}, &disc.GetNode()).AddComponent<LineRenderer>();
    trail.width = 26;
    trail.color = Color::FromRgb(0xFF8A3D);
    const char* letters = "WHELÑ";
    std::vector<Vec2> spots;
    for (int i = 0; i < 5; ++i) {
        // Starts at the top and goes counterclockwise in steps of 72 degrees. The second letter is
        // at 162 degrees, about (-195, 63) from the disc's centre.
        float a = PI / 2 + 2 * PI * i / 5;
        Vec2 p{std::cos(a) * 205, std::sin(a) * 205};
        spots.push_back(p);
        // A colour of 0 has no alpha, so the last two bubbles are invisible and merely hold their
        // letters.
        Image& bubble = AddImage("letter", {150, 150}, i < 3 ? Color::FromRgb(0xFF8A3D) : Color::FromRgba(0),
                                 p, &disc.GetNode());
        bubble.shape = ImageShape::Circle;
        // In UTF-8 the last letter takes two bytes, so letters[4] alone would be half a character;
        // it is passed as a whole string instead.
        label(bubble.GetNode(), i == 4 ? "Ñ" : std::string(1, letters[i]), 92,
              i < 3 ? Color::White() : Color::FromRgb(0x3B3566), {150, 150}, {});
    }
    // The trail node sits at the disc's centre, as the bubbles' positions do, so the same spots
    // serve for both.
    trail.points = {spots[0], spots[1], spots[2]};
    // Later siblings draw on top, so as the first child the trail runs underneath the letters.
    trail.GetNode().SetSiblingIndex(0);
    Image& shuffle = AddImage("shuffle", {80, 80}, Color::FromRgb(0x6A5ACD), {0, 0}, &disc.GetNode());
    shuffle.shape = ImageShape::Sprite;
    shuffle.sprite = "shuffle";

    // Buttons and progress.
    Image& button = AddImage("play", {420, 130}, Color::FromRgb(0x3FBF7F), {0, -820});
    button.shape = ImageShape::RoundedRect;
    button.cornerRadius = 65;
    button.shadow.enabled = true;
    button.shadow.color = Color::FromRgba(0x1E5A3C60);
    label(button.GetNode(), "Play  <color=#FFE16BFF>Día 12</color>", 60, Color::White(), {400, 130}, {});
    Image& bar = AddImage("bar", {600, 36}, Color::FromRgba(0x00000033), {0, 80});
    bar.shape = ImageShape::RoundedRect;
    bar.cornerRadius = 18;
    Image& barFill = AddImage("fill", {600, 36}, Color::FromRgb(0xFFC83D), {}, &bar.GetNode());
    barFill.shape = ImageShape::RoundedRect;
    barFill.cornerRadius = 18;
    // Leaves 372 of the 600 units lit, counted from the left.
    barFill.fillAmount = 0.62f;
    Image& timer = AddImage("timer", {110, 110}, Color::FromRgb(0xF0506E), {420, 80});
    timer.shape = ImageShape::Circle;
    timer.fillMethod = FillMethod::Radial360;
    // Origin 2 is the top, and 0.7 of a full turn is 252 degrees clockwise.
    timer.fillOrigin = 2;
    timer.fillAmount = 0.7f;
    const char* icons[] = {"heart",    "star",   "lightbulb", "wand", "magnifier", "lock",  "check",
                           "calendar", "trophy", "piggy",     "gift", "back",      "close", "play"};
    // Two rows of seven. The integer division puts icons 0 to 6 at y -40 and icons 7 to 13 at
    // -120.
    for (int i = 0; i < 14; ++i) {
        Image& ic =
            AddImage(icons[i], {64, 64}, Color::White(), {float(i % 7) * 120 - 360, float(-40 - i / 7 * 80)});
        ic.shape = ImageShape::Sprite;
        ic.sprite = icons[i];
        ic.preserveAspect = true;
    }
    Text* small = label(scene.Root(), "Straße · Crème brûlée · Mañana · Über — a longer line that wraps", 34,
                        Color::FromRgb(0x2E2A52), {900, 100}, {0, -700}, false);
    small->wrap = true;
    ParticleBurst& fx = Add("fx", {10, 10}, {300, 420}).AddComponent<ParticleBurst>();
    fx.particleShape = ParticleShape::Star;
    fx.startColor = Color::FromRgb(0xFFE16B);
    fx.gravity = {0, -400};
    Render();
    fx.Play();
    // Six frames give the stars 0.1 s to spread before the picture is taken.
    for (int i = 0; i < 6; ++i)
        Render();
    std::string error;
    EXPECT_TRUE(RenderTarget::SavePng(target->Get(), 540, 960, "render_showcase.png", &error)) << error;
    // The scene is kept and only the output is rebuilt, so the second picture shows the same
    // layout at twice the size, one frame later.
    Resize(1080, 1920);
    Render();
    EXPECT_TRUE(RenderTarget::SavePng(target->Get(), 1080, 1920, "render_showcase_full.png", &error))
        << error;
}

} // namespace

// Drawing order and hit order must agree, so each sorting order is checked both ways. The panel
// reaches 100 units and the screen 200, so x 150 touches the screen alone.
TEST_F(RenderFixture, CanvasLayersDrawAndHitInSortingOrderAboveLaterSiblings) {
    // The popup layer is built first but sorts above the screen built after it.
    Node& popups = Add("popups", {1080, 1920});
    popups.AddComponent<Canvas>().sortingOrder = 5;
    AddImage("panel", {200, 200}, Color::FromRgb(0x00FF00), {}, &popups);
    AddImage("screen", {400, 400}, Color::FromRgb(0xFF0000));
    Render();
    EXPECT_EQ(At({0, 0}).g, 255);
    EXPECT_EQ(At({150, 0}).r, 255);
    EXPECT_EQ(scene.HitTest({0, 0}), scene.Find("popups/panel"));
    EXPECT_EQ(scene.HitTest({150, 0}), scene.Find("screen"));

    // Changed on the live component without rebuilding any nodes, so the order has to be worked
    // out afresh for the next frame and hit test.
    popups.GetComponent<Canvas>()->sortingOrder = -1; // below everything outside a canvas
    Render();
    EXPECT_EQ(At({0, 0}).r, 255);
    EXPECT_EQ(scene.HitTest({0, 0}), scene.Find("screen"));
}

// The card spans y -500 to 500 with arcs of radius 44, so the arc zones begin at 456 and -456.
// That puts 480, -470 and -490 inside them.
TEST_F(RenderFixture, LargeOpaqueGradientCardIsFilledDownToItsBottomArcs) {
    // Big enough for the geometry path; its straight middle goes out as opaque rectangle bands, which
    // must not cut off the triangles of the corner zones drawn with it.
    Image& card = AddImage("card", {900, 1000}, Color::White());
    card.shape = ImageShape::RoundedRect;
    card.cornerRadius = 44;
    card.gradientTop = Color::FromRgb(0x7682E8);
    card.gradientBottom = Color::FromRgb(0x464E9E);
    Render();
    for (float y : {480.f, 0.f, -470.f, -490.f}) { // top arc zone, middle, bottom arc zone
        Rgb c = At({0, y});
        // The darkest colour of the gradient, at the bottom, has blue 158 and red 70. Both limits
        // sit just below that, so a gap showing the black background fails.
        EXPECT_GT(c.b, 140) << "y " << y;
        EXPECT_GT(c.r, 60) << "y " << y;
    }
}
