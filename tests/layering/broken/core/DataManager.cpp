#include "core/DataManager.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "ui/Popup.h" // expect: core may not include ui/Popup.h
#include "tests/core/CoreScene.h" // expect: core may not include tests/core/CoreScene.h
// #include "app/GameScene.h" (a comment, not an include)
#include "fuzz/FuzzCheck.h" // expect: core may not include fuzz/FuzzCheck.h
