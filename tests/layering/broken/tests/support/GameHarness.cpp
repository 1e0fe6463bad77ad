#include "support/GameHarness.h"
#include "platform/Scene.h"
#include "ui/RandomUtility.h" // expect: support may not include ui/RandomUtility.h
#include "app/SceneDump.h" // expect: support may not include app/SceneDump.h
#include "tests/core/CoreScene.h" // expect: support may not include tests/core/CoreScene.h
