#pragma once
// Links the feature suggestions to the play screen's features: the booster buttons (a small lock badge
// is their locked look, the popup points at them and a press on one closes its suggestion), the
// extra-words button and the piggy bank. A missing feature leaves its entry as it is: the suggestion
// then shows its text alone.
struct SceneContext;
class SuggestManager;

class SuggestLinks {
public:
    static void Link(SceneContext& context, SuggestManager& suggestions);
};
