#include "ui/PopupManager.h"
#include "support/GameHarness.h"
#include "tests/core/CoreScene.h"
#include "tests/ui/PopupScene.h"
