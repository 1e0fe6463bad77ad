#pragma once
// Stacks the active children from top to bottom (see LinearLayoutGroup).
#include "platform/LinearLayoutGroup.h"

namespace ww {

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

} // namespace ww
