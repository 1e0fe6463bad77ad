#include "tools/Utf8.h"
#include "tests/tools/Fixtures.h"
#include "support/LogCapture.h" // expect: tools may not include support/LogCapture.h
