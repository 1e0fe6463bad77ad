#include"versus/MatchManager.h"
#include"daily/CalendarScreenObj.h" // expect: versus may not include daily/CalendarScreenObj.h
#include <app/GameScene.h> // expect: versus may not include app/GameScene.h
