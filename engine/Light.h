#pragma once
// A scene light. Headless it lights nothing; it carries its colour (alpha
// included) for the code that fades it.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Light : public Component {
    ENGINE_COMPONENT(Light, Component)
public:
    Color color() const { return color_; }
    void color(Color c) { color_ = c; }

private:
    Color color_ = Color::white();
};

}  // namespace engine
