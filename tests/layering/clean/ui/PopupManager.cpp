#include "ui/PopupManager.h"

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "platform/Scene.h"
// #include "app/GameScene.h" (a comment, not an include)
