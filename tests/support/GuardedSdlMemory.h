#pragma once
// Puts every large block SDL allocates (texture and surface pixels, vertex buffers) right against an
// unmapped page, so that a read past its end stops the program at that read instead of silently
// reading a neighbour's bytes. A diagnostic for the benchmarks and the drawing tests: WW_GUARD_PAGES=1
// guards the end of each block, WW_GUARD_PAGES=before its start. Small blocks keep the ordinary heap.
// Installed before SDL allocates anything (a block SDL had before goes back to the ordinary heap).

#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <mutex>
#include <unordered_map>

namespace ww::bench {

namespace guarded {
struct Block {
    void* base = nullptr;
    std::size_t mapped = 0;
    std::size_t size = 0;
};
constexpr std::size_t LARGE = 4096;
inline bool guardBefore = false; // the unmapped page before the block instead of after it
inline std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
inline std::unordered_map<void*, Block>& Blocks() {
    static auto* blocks = new std::unordered_map<void*, Block>();
    return *blocks;
}
inline void* Allocate(std::size_t n) {
    if (n < LARGE)
        return std::malloc(n);
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t dataPages = (n + page - 1) / page;
    const std::size_t mapped = (dataPages + 1) * page;
    void* base = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED)
        return nullptr;
    void* p = nullptr;
    if (guardBefore) {
        mprotect(base, page, PROT_NONE);
        p = static_cast<char*>(base) + page;
    } else {
        char* guard = static_cast<char*>(base) + dataPages * page;
        mprotect(guard, page, PROT_NONE);
        // 16-byte aligned, as malloc's blocks are, ending at most 15 bytes before the guard.
        p = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(guard - n) & ~std::uintptr_t(15));
    }
    std::lock_guard lock(Mutex());
    Blocks()[p] = {base, mapped, n};
    return p;
}
// The size of a guarded block, or 0 when it is not one.
inline std::size_t Release(void* p) {
    std::lock_guard lock(Mutex());
    auto it = Blocks().find(p);
    if (it == Blocks().end())
        return 0;
    const std::size_t size = it->second.size;
    munmap(it->second.base, it->second.mapped);
    Blocks().erase(it);
    return size;
}
inline std::size_t SizeOf(void* p) {
    std::lock_guard lock(Mutex());
    auto it = Blocks().find(p);
    return it == Blocks().end() ? 0 : it->second.size;
}
inline void* SdlMalloc(size_t n) { return Allocate(n); }
inline void* SdlCalloc(size_t count, size_t size) {
    const std::size_t n = count * size;
    if (size != 0 && n / size != count)
        return nullptr;
    if (n < LARGE)
        return std::calloc(count, size);
    return Allocate(n); // fresh mappings are zeroed
}
inline void SdlFree(void* p) {
    if (p && Release(p) == 0)
        std::free(p);
}
inline void* SdlRealloc(void* p, size_t n) {
    if (!p)
        return Allocate(n);
    std::size_t old = SizeOf(p);
    const bool guardedOld = old != 0;
    if (!guardedOld && n < LARGE)
        return std::realloc(p, n);
    if (!guardedOld)
        old = malloc_usable_size(p);
    void* q = Allocate(n);
    if (!q)
        return nullptr;
    std::memcpy(q, p, old < n ? old : n);
    SdlFree(p);
    return q;
}
} // namespace guarded

// Installs the guarded allocator when WW_GUARD_PAGES is set (and not 0); true when installed.
inline bool GuardSdlMemoryIfAsked() {
    const char* env = std::getenv("WW_GUARD_PAGES");
    if (!env || !*env || *env == '0')
        return false;
    guarded::guardBefore = std::strcmp(env, "before") == 0;
    return SDL_SetMemoryFunctions(guarded::SdlMalloc, guarded::SdlCalloc, guarded::SdlRealloc, guarded::SdlFree) == 0;
}

} // namespace ww::bench
