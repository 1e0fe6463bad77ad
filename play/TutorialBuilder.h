#pragma once
// Adds the first level's tutorial to the play screen: the pointing hand over the wheel (it takes no
// touches), its manager, and the links from the classic mode (start, next word) and the wheel (finger
// down and up, the selection in progress). Where the hand stands comes from the wheel letters at run
// time, so it fits whatever place the layout gives the wheel. The booster buttons are switched off and on
// through TutorialManager::visibleBoosterButtons, which the scene's assembly fills.
struct SceneContext;
struct ClassicParts;
class TutorialManager;

class TutorialBuilder {
public:
    static constexpr float HAND_SIZE = 170; // canvas px: a little more than a 136 px wheel tile

    static TutorialManager& AddTutorial(SceneContext& context, ClassicParts& classic);
};
