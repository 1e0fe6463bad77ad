#pragma once

#include <optional>

namespace ww {

enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

// Whether the machine could reach a network at all: some interface other than loopback is up. It says
// nothing about whether a given server answers. The offline switch (`--offline`) makes the game
// believe it has no network; tests can fix the answer.
class Reachability {
public:
    static NetworkReachability Current();
    static void SetOffline(bool offline);
    static bool IsOffline();
    // Consulted after the offline switch; nullopt asks the machine again.
    static void SetOverride(std::optional<NetworkReachability> value);
};

} // namespace ww
