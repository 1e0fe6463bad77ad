#include "daily/CalendarScreenObj.h"
#include "play/WordNormalMode.h"
#include "versus/MatchManager.h" // expect: daily may not include versus/MatchManager.h
