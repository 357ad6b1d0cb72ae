#pragma once
// A trail as a recording stand-in: headless there is no trail to draw, so
// it only counts its clears for tests.
#include "engine/Component.h"

namespace engine {

class TrailRenderer : public Component {
    ENGINE_COMPONENT(TrailRenderer, Component)
public:
    // Removes the trail drawn so far.
    void Clear() { ++clears_; }
    int ClearCount() const { return clears_; }

private:
    int clears_ = 0;
};

}  // namespace engine
