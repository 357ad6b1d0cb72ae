#pragma once
#include "engine/Component.h"

// Makes every shown mesh under the object a shape rays meet, on the layer "Detect".
class AddMeshCollider : public engine::Component {
    ENGINE_COMPONENT(AddMeshCollider, engine::Component)
public:
    void Run();
};
