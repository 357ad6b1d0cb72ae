#pragma once
#include "engine/Component.h"

// Meshes are made by hand in the editor; headless this does nothing.
class MakeMesh : public engine::Component {
    ENGINE_COMPONENT(MakeMesh, engine::Component)
public:
    void Run() {}
};
