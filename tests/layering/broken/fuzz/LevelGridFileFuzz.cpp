#include "core/LevelDataJson.h"
#include "fuzz/FuzzCheck.h"
#include "play/WordNormalMode.h"
#include "bench/BenchServices.h" // expect: fuzz may not include bench/BenchServices.h
#include "tests/play/LetterObjManagerScene.h" // expect: fuzz may not include tests/play/LetterObjManagerScene.h
#include "../core/LevelData.h" // expect: fuzz may not include ../core/LevelData.h
