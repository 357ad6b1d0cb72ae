#pragma once
// A mesh: named vertices and triangles. Headless nothing draws it; it is
// only carried around.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
};

}  // namespace engine
