#include "ui/PopupManager.h"

#include <SDL.h>

#include "core/GameManager.h"
#include "platform/Scene.h"
// #include "app/GameScene.h" (a comment, not an include)
