#include "app/GameScene.h"
#include "support/RecordingUrlOpener.h"
#include "tools/LevelGenerator.h"
