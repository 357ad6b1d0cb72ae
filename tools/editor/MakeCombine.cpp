/*
 * Collects the meshes that GetComponentsInChildren finds, pairs each with its object's world
 * matrix and gives the combined result to m_Mesh.
 */
#include "tools/editor/MakeCombine.h"

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"

void MakeCombine::Run() {
    engine::MeshFilter* into = m_Mesh.Get();
    if (!into) {
        engine::Log::Warning("MakeCombine: no mesh filter to give the combined mesh");
        return;
    }
    std::vector<engine::CombineInstance> parts;
    for (engine::MeshFilter* f : GetComponentsInChildren<engine::MeshFilter>())
        parts.push_back({f->sharedMesh(), engine::LocalToWorldMatrix(f->transform())});
    auto mesh = std::make_shared<engine::Mesh>();
    // A 16-bit index reaches only 65536 vertices, so the wider format is set before the parts are
    // combined.
    mesh->indexFormat = engine::IndexFormat::UInt32;
    mesh->CombineMeshes(parts);
    into->sharedMesh(std::move(mesh));
}

ENGINE_METHODS(MakeCombine, ENGINE_METHOD(MakeCombine, Run))
