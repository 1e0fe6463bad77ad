#pragma once
// The four boosters; booster buttons and their stocks are indexed by type - 1.
enum class BoosterType { NONE = 0, HINT = 1, SHUFFLE = 2, MAGIC = 3, MAGNIFIER = 4 };
