#include "play/LetterObjManager.h"
#include "progression/GoldResource.h"
#include "../app/WheelBuilder.h" // expect: play may not include ../app/WheelBuilder.h
#include "daily/QuoteMode.h" // expect: play may not include daily/QuoteMode.h
