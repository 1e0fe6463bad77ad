#include "tools/LevelGenerator.h"
#include "Utf8.h"
#include "platform/Log.h" // expect: tools may not include platform/Log.h
