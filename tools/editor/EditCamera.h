#pragma once
#include "engine/Component.h"

// A camera marker the editor scenes carry; it does nothing of its own.
class EditCamera : public engine::Component {
    ENGINE_COMPONENT(EditCamera, engine::Component)
public:
    void SetEditCamera() {}
};
