#pragma once
#include "engine/Component.h"
#include "engine/MeshFilter.h"

// Bakes the meshes under the object into one mesh (32-bit indices), each
// placed where its object stands.
class MakeCombine : public engine::Component {
    ENGINE_COMPONENT(MakeCombine, engine::Component)
public:
    engine::Handle<engine::MeshFilter> m_Mesh;

    void Run();
};
