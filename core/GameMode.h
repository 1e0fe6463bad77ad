#pragma once
// The ways to play. A level set's mode number in LevelData is this value minus 1 (classic 0, daily 1).
enum class GameMode { NONE = 0, NORMAL = 1, DAILY = 2, MULTIPLAYER = 3 };
