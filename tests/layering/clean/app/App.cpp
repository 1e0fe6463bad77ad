#include "app/App.h"
#include "daily/CalendarScreenObj.h"
#include "play/WordNormalMode.h"
#include "versus/MatchManager.h"
