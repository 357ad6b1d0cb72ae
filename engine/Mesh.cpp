/*
 * Merges placed meshes into one by moving their points and shifting their triangle indices,
 * gathering the result in local vectors that replace the mesh's own only at the end.
 */
#include "engine/Mesh.h"

#include <string>

#include "engine/Log.h"

namespace engine {

// The bottom row is not read and nothing is divided by w, so the matrix has to be affine.
Vector3 MultiplyPoint(const Matrix4x4& m, Vector3 p) {
    return {m.m[0][0] * p.x + m.m[0][1] * p.y + m.m[0][2] * p.z + m.m[0][3],
            m.m[1][0] * p.x + m.m[1][1] * p.y + m.m[1][2] * p.z + m.m[1][3],
            m.m[2][0] * p.x + m.m[2][1] * p.y + m.m[2][2] * p.z + m.m[2][3]};
}

bool Mesh::CombineMeshes(const std::vector<CombineInstance>& parts) {
    std::vector<Vector3> verts;
    std::vector<int> tris;
    for (const auto& part : parts) {
        if (!part.mesh) continue;
        const auto n = part.mesh->vertices.size();
        bool sound = true;
        // Checked before anything is added, so a part left out does not shift the base of later
        // ones.
        for (int t : part.mesh->triangles)
            if (t < 0 || static_cast<std::size_t>(t) >= n) sound = false;
        if (!sound) {
            Log::Warning("Mesh.CombineMeshes: '" + part.mesh->name + "' names a vertex it does not have; left out");
            continue;
        }
        // With 4 vertices already gathered, this part's index 2 becomes 6.
        const int base = static_cast<int>(verts.size());
        for (const Vector3& v : part.mesh->vertices) verts.push_back(MultiplyPoint(part.transform, v));
        for (int t : part.mesh->triangles) tris.push_back(base + t);
    }
    if (indexFormat == IndexFormat::UInt16 && verts.size() > 65535) {
        Log::Warning("Mesh.CombineMeshes: " + std::to_string(verts.size()) + " vertices do not fit 16-bit indices on '" +
                     name + "'");
        return false;
    }
    vertices = std::move(verts);
    triangles = std::move(tris);
    return true;
}

}  // namespace engine
