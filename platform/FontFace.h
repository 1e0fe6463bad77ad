#pragma once

namespace ww {

// Which face a text is drawn in: the plain regular and bold faces for long texts, or the game's own
// display face for tiles, titles and buttons.
enum class FontFace { Regular, Bold, Display };

} // namespace ww
