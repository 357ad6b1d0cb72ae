#pragma once
// Images and raw images show the picture resources of engine/Sprite.h.
#include "engine/Sprite.h"
