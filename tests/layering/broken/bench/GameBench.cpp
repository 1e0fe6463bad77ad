#include "app/GameScene.h"
#include "bench/BenchServices.h"
#include "support/RecordingUrlOpener.h"
#include "tools/Language.h"
#include "tests/play/LetterObjManagerScene.h" // expect: bench may not include tests/play/LetterObjManagerScene.h
#include "fuzz/FuzzCheck.h" // expect: bench may not include fuzz/FuzzCheck.h
