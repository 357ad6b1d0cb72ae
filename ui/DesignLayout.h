#pragma once
#include "engine/GameObject.h"
#include "engine/Math.h"

// The designers' layout: a box given on the 360 x 640 grid (top left, y down)
// placed three times larger on the 1080 x 1920 screen (centre, y up).
namespace ZQDesignLayout {

// Places g's box: local position, scale 1 and size; with bCentreAnchors both
// anchors go to the middle first. The offsets of g's ancestors up to, not
// including, the one holding the UI root are taken off. False (and nothing
// changed) when the width is 0 or less.
bool Place(engine::GameObject& g, engine::Vector2 pos, engine::Vector2 size, bool bCentreAnchors);

}  // namespace ZQDesignLayout
