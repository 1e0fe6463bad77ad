#pragma once
#include "core/GameManager.h"
#include "support/LogCapture.h"
#include "tests/support/GameHarness.h"
#include "play/LetterObj.h" // expect: core may not include play/LetterObj.h
#include "tests/play/LetterObjManagerScene.h" // expect: core may not include tests/play/LetterObjManagerScene.h
