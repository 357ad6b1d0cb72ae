#pragma once
#include "engine/Component.h"

// Camera captures are taken in the editor; headless this does nothing.
class TakeCamera : public engine::Component {
    ENGINE_COMPONENT(TakeCamera, engine::Component)
public:
    void TakeCam() {}
};
