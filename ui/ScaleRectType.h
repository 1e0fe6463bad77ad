#pragma once
// How a UIScaleRect fits itself: inside the reference rectangle, covering it, or to the screen width.
enum class ScaleRectType { None = 0, Max_Value = 1, Only_Width_Screen = 2 };
