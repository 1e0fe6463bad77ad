#pragma once
// Lines the active children up from left to right (see LinearLayoutGroup).
#include "platform/LinearLayoutGroup.h"

namespace ww {

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

} // namespace ww
