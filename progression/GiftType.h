#pragma once
// How the reward popup presents what was won: THEME shows no gift picture, OTHER shows the gift
// picture with a bounce.
enum class GiftType { THEME = 0, OTHER = 1 };
