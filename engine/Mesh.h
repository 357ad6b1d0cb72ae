#pragma once
// A mesh: named vertices and triangles. Headless nothing draws it; it is
// carried around, combined and cast against.
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Matrix4x4.h"

namespace engine {

enum class IndexFormat { UInt16, UInt32 };

struct Mesh;

// One part of a combined mesh: a mesh and where it goes.
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    Matrix4x4 transform = Matrix4x4::identity();
};

struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    // 16-bit indices hold at most 65535 vertices.
    IndexFormat indexFormat = IndexFormat::UInt16;

    // Replaces this mesh by the parts, each vertex moved by its part's matrix
    // and each part's triangles renumbered after the vertices before it. A
    // part without a mesh adds nothing; a part whose triangles name a vertex
    // it does not have is left out (logged). Refused (logged, mesh unchanged)
    // when the vertices would not fit the index format.
    bool CombineMeshes(const std::vector<CombineInstance>& parts);
};

// The matrix applied to a point (w = 1).
Vector3 MultiplyPoint(const Matrix4x4& m, Vector3 p);

}  // namespace engine
