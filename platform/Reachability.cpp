/*
 * Decides whether a network is present by fixed precedence: the offline switch, then the override,
 * then a scan of the machine's interfaces. The scan's result is not cached, so an answer can
 * change between calls.
 */
#include "platform/Reachability.h"

#include <atomic>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace ww {
namespace {

std::atomic<bool> offlineFlag{false};
std::atomic<int> overrideValue{-1}; // -1: none; otherwise the enum's value

bool HasNonLoopbackInterfaceUp() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        // A failed query counts as having no network.
        return false;
    }
    bool found = false;
    for (const ifaddrs* it = list; it != nullptr && !found; it = it->ifa_next) {
        // getifaddrs may list an interface without an address, so this must precede reading the
        // family.
        if (it->ifa_addr == nullptr) {
            continue;
        }
        const int family = it->ifa_addr->sa_family;
        const unsigned flags = it->ifa_flags;
        found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(list);
    return found;
}

} // namespace

NetworkReachability Reachability::Current() {
    if (offlineFlag) {
        return NetworkReachability::NotReachable;
    }
    // Read once into a local, so a concurrent reset to -1 cannot fall between the test and the
    // cast.
    if (const int value = overrideValue; value >= 0) {
        return static_cast<NetworkReachability>(value);
    }
    return HasNonLoopbackInterfaceUp() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                       : NetworkReachability::NotReachable;
}

void Reachability::SetOffline(bool offline) {
    offlineFlag = offline;
}

bool Reachability::IsOffline() {
    return offlineFlag;
}

void Reachability::SetOverride(std::optional<NetworkReachability> value) {
    overrideValue = value ? static_cast<int>(*value) : -1;
}

} // namespace ww
