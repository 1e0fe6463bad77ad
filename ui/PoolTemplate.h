#pragma once
// A template that the scene builders set for the shared pools: a factory that builds one instance
// under a given parent, and the size of the template's rectangle (the reference size of the
// found-word animations). Unset templates build nothing.
#include <functional>

#include "platform/Math.h"

namespace ww {
class Node;
}

struct PoolTemplate {
    std::function<ww::Node&(ww::Node& parent)> create;
    ww::Vec2 size{100.f, 100.f};

    bool IsSet() const { return static_cast<bool>(create); }
};
