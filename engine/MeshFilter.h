#pragma once
// The mesh an object shows, as a recording stand-in: headless nothing is
// drawn; the mesh is kept for tools that combine or cast against it.
#include <memory>

#include "engine/Component.h"
#include "engine/Matrix4x4.h"
#include "engine/Mesh.h"

namespace engine {

class Transform;

class MeshFilter : public Component {
    ENGINE_COMPONENT(MeshFilter, Component)
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void sharedMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
    // Same mesh; the editor's copy-on-write instance is not needed headless.
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void mesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }

private:
    std::shared_ptr<Mesh> mesh_;
};

// The matrix taking the object's local points to world points.
Matrix4x4 LocalToWorldMatrix(const Transform& t);

}  // namespace engine
