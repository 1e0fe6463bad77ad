#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace ww {

// The bounds within which the game reads one JSON text, and the one reader every decoder of the game
// goes through (preferences, the saved record and the texts inside it, level grid files, the language
// table). Each decoder states its own numbers beside its format; they sit far above what a legitimate
// file holds and far below what would exhaust the stack, the memory or the patience of a player.
//
// - maxBytes: a longer text is refused before it is looked at.
// - maxDepth: containers (arrays and objects) nested inside one another. The parser itself does not
//   recurse, but copying, comparing and printing a value do, one stack frame per level: a record nested
//   5,000 deep overflows a sanitizer build's stack, 87,000 deep a release build's. A container that
//   would open deeper than maxDepth is not built: its whole content is skipped and it stands in the
//   result as a discarded value (`is_discarded()`), which every decoder refuses like any value of the
//   wrong kind, so the rest of the text still reads. 32 is the same for every decoder: the deepest
//   format of the game (the language table) is 5 deep.
// - maxValues: values built in all (scalars and containers), a bound on the memory of the result.
// - maxMembers: members of one object. The order-keeping JSON type finds a member by walking the
//   object, so reading costs up to maxValues x maxMembers steps; keeping objects small keeps that cheap.
// A text beyond maxBytes, maxValues or maxMembers, or that is not JSON, is refused whole.
struct JsonLimits {
    static constexpr int MAX_DEPTH = 32;

    std::size_t maxBytes = 0;
    std::size_t maxValues = 0;
    std::size_t maxMembers = 0;
    int maxDepth = MAX_DEPTH;
};

struct JsonReadResult {
    std::string error;          // why the text was refused; empty when it was read
    std::size_t deepValues = 0; // containers past maxDepth, each left as a discarded value
    bool Ok() const { return error.empty(); }
};

// Reads `text` into `out` within `limits`; never throws. On refusal `out` is a discarded value.
JsonReadResult ReadJson(std::string_view text, const JsonLimits& limits, nlohmann::json& out);
JsonReadResult ReadJson(std::string_view text, const JsonLimits& limits, nlohmann::ordered_json& out);

} // namespace ww
