#pragma once
// The nine placements of content inside a rectangle, shared by text and layout groups.
namespace ww {

enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

} // namespace ww
