#pragma once
#include "engine/GameObject.h"

// The UI surface (canvas) that holds an object, looked for on the object and
// its ancestors.
namespace UISurface {

// Its height in canvas units; 0 when there is none.
float HeightAbove(const engine::GameObject* g);
// Its size; zero when there is none.
engine::Vector2 SizeAbove(const engine::GameObject* g);
// The height of the surface that holds the UI root, 0 without either.
float RootHeight();

}  // namespace UISurface
