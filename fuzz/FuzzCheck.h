#pragma once
// What every fuzz target shares: the input as text, and the check of an invariant. A broken
// invariant prints what was expected and aborts, which libFuzzer reports like a crash and keeps the
// input of (crash-<hash> in the artifact folder), so a wrong answer is found the same way as a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

[[noreturn]] inline void Broken(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, what);
    std::abort();
}

} // namespace fuzz

#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            ::fuzz::Broken(#condition, __FILE__, __LINE__);                                                  \
    } while (false)
