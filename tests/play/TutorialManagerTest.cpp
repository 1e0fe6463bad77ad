// The tutorial's paths over the wheel letters and the hand's smoothing.
#include "play/TutorialManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LetterTextBase.h"
#include "core/WordData.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "support/GameHarness.h"

namespace {

// Wheel letters with labels, in wheel order.
struct Letters {
    // Must stay declared before h: members are initialised in this order, and constructing h runs
    // the build callback that pushes into this vector. The index in it is the wheel index the
    // expected paths use.
    std::vector<LetterTextBase*> letters;
    GameHarness h;
    explicit Letters(const std::vector<std::string>& labels)
        : h([this, labels] {
              GameHarnessOptions o;
              o.build = [this, labels](ww::Scene&, ww::Node& root) {
                  for (std::size_t i = 0; i < labels.size(); ++i) {
                      ww::Node& n = root.AddChild("letter" + std::to_string(i));
                      auto& letter = n.AddComponent<LetterTextBase>();
                      letter.letterText = &n.AddComponent<ww::Text>();
                      letter.SetLetter(labels[i]);
                      letters.push_back(&letter);
                  }
              };
              return o;
          }()) {}
    // The wheel indexes of each path.
    std::vector<std::vector<int>> Paths(const std::vector<std::string>& words) {
        // BuildPaths takes plain pointers, so owned keeps the words alive until the paths have
        // been turned into indexes.
        std::vector<std::unique_ptr<WordData>> owned;
        std::vector<WordData*> datas;
        for (const auto& w : words) {
            owned.push_back(std::make_unique<WordData>(w, false, 0, 0));
            datas.push_back(owned.back().get());
        }
        std::vector<std::vector<int>> out;
        // A path holds letter pointers, not characters, so two wheel letters with the same label
        // still map to different indexes. A word without any match gives an empty entry, not a
        // missing one.
        for (const auto& path : TutorialManager::BuildPaths(letters, datas)) {
            std::vector<int> indexes;
            for (auto* l : path)
                for (std::size_t i = 0; i < letters.size(); ++i)
                    if (letters[i] == l)
                        indexes.push_back(static_cast<int>(i));
            out.push_back(indexes);
        }
        return out;
    }
};

} // namespace

TEST(TutorialManager, EachWordTakesTheFirstFreeMatchingWheelLetterForEachOfItsCharacters) {
    // For TREE on E, T, E, R: T takes 1, R takes 3, the first E takes 0, and the second E finds 0
    // used and takes 2.
    struct Case {
        std::vector<std::string> wheel;
        std::string word;
        std::vector<int> path;
    } cases[] = {
        {{"W", "O", "D", "N"}, "DOWN", {2, 1, 0, 3}},
        {{"E", "T", "E", "R"}, "TREE", {1, 3, 0, 2}}, // two E on the wheel: one each
        {{"E", "T", "R"}, "TREE", {1, 2, 0}},         // the second E has none left: the path ends there
        {{"C", "A", "T"}, "cat", {0, 1, 2}},          // case does not matter
        {{"Ñ", "A", "O"}, "año", {1, 0, 2}},          // letters beyond ASCII
        {{"C", "A", "T"}, "DOG", {}},                 // nothing to show
    };
    for (const auto& c : cases) {
        Letters l(c.wheel);
        EXPECT_EQ(l.Paths({c.word}), (std::vector<std::vector<int>>{c.path})) << c.word;
    }
}

TEST(TutorialManager, EveryWordGetsItsOwnPathInLevelOrder) {
    Letters l({"W", "O", "D", "N"});
    // Letters are used up within one word only: W at index 0 and N at index 3 appear in all three
    // paths.
    EXPECT_EQ(l.Paths({"DOWN", "WON", "NOW"}),
              (std::vector<std::vector<int>>{{2, 1, 0, 3}, {0, 1, 3}, {3, 1, 0}}));
}

TEST(TutorialManager, SmoothingReachesTheTargetWithoutPassingIt) {
    // The velocity lives outside the loop because every call continues from the speed the previous
    // one left; starting at zero means the hand sets off from rest.
    ww::Vec2 velocity{}, at{0, 0};
    const ww::Vec2 target{1.f, -0.5f};
    float lastDistance = ww::Vec2::Distance(at, target);
    int frames = 0;
    // The cap of 600 frames, ten seconds at 1/60 s each, lets a hand that never arrives fail the
    // frame count below instead of looping forever.
    while (ww::Vec2::Distance(at, target) >= TutorialManager::REACH_DISTANCE && frames < 600) {
        at = TutorialManager::SmoothDamp(at, target, velocity, 0.3f, 1.f / 60.f);
        const float d = ww::Vec2::Distance(at, target);
        EXPECT_LE(d, lastDistance + 1e-6f) << "frame " << frames;
        // The distance check alone would miss a small overshoot that ends nearer on the far side,
        // so x is also held to the target, with a little room for float rounding.
        EXPECT_LE(at.x, target.x + 1e-6f);
        lastDistance = d;
        ++frames;
    }
    EXPECT_LT(frames, 60) << "a letter is reached well within a second";
    EXPECT_GT(frames, 5) << "it glides rather than jumps";
    // The comparison is exact: with a zero time step the position must come back unchanged, even
    // though velocity still holds what the glide left in it.
    EXPECT_EQ(TutorialManager::SmoothDamp(at, target, velocity, 0.3f, 0.f), at) << "no time, no move";
}
