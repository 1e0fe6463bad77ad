#pragma once
#include <SDL.h>
#include <vector>

#include "platform/Math.h"
  #  include "core/GameManager.h" // expect: platform may not include core/GameManager.h
