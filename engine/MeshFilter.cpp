#include "engine/MeshFilter.h"

#include "engine/GameObject.h"

namespace engine {

Matrix4x4 LocalToWorldMatrix(const Transform& t) {
    // the images of the unit axes give the columns (parents' scales and turns included)
    const Vector3 o = t.TransformPoint({});
    const Vector3 x = t.TransformPoint({1, 0, 0}) - o, y = t.TransformPoint({0, 1, 0}) - o,
                  z = t.TransformPoint({0, 0, 1}) - o;
    Matrix4x4 m;
    m.SetColumn(0, {x.x, x.y, x.z, 0});
    m.SetColumn(1, {y.x, y.y, y.z, 0});
    m.SetColumn(2, {z.x, z.y, z.z, 0});
    m.SetColumn(3, {o.x, o.y, o.z, 1});
    return m;
}

ENGINE_NO_METHODS(MeshFilter)

}  // namespace engine
