#include "play/ExtraWord.h"

#include <gtest/gtest.h>

#include "app/HudBuilder.h" // expect: play may not include app/HudBuilder.h
#include "support/GameHarness.h"
#include "tests/core/CoreScene.h"
#include "tests/play/LetterObjManagerScene.h"
#include "tests/app/AppRun.h" // expect: play may not include tests/app/AppRun.h
#include "fuzz/FuzzCheck.h" // expect: play may not include fuzz/FuzzCheck.h
