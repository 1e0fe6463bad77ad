#pragma once
// Why a selection ended in the wrong-word step. Every selection that does not newly reveal a board word
// ends there (with the same sound and event), but the player should be able to tell these apart: the
// preview strip and the board read it to choose their feedback. It changes nothing in the judging.
enum class SelectionOutcome {
    Wrong = 0,          // neither a board word nor an extra word (also an empty selection)
    AlreadyFound = 1,   // a board word that is already on the board
    NewExtraWord = 2,   // an extra word collected just now
    KnownExtraWord = 3, // an extra word collected before
};
