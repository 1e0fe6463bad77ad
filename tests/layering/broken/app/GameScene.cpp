#include "app/GameScene.h"
#include "daily/CalendarScreenObj.h"
#include "versus/MatchManager.h"
#include "support/FakeHttpClient.h" // expect: app may not include support/FakeHttpClient.h
