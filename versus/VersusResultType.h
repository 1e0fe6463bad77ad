#pragma once
// The outcome of a finished versus match, from the player's side.
enum class VersusResultType { Win = 0, Draw = 1, Lose = 2 };
