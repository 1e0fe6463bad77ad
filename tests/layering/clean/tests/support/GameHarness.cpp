#include "support/GameHarness.h"
#include "platform/SceneDump.h"
