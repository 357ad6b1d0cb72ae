/*
 * Holds a line's points in one vector and checks every index against its size, so a bad index logs
 * on write and reads as zero.
 */
#include "engine/LineRenderer.h"

#include <string>

#include "engine/Log.h"

namespace engine {

// Cast to size_t, -1 would ask for an enormous vector, so negative counts become 0.
void LineRenderer::positionCount(int n) { points_.resize(static_cast<std::size_t>(n < 0 ? 0 : n)); }

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer.SetPosition: no point " + std::to_string(index) + " on '" + name() + "'");
        return;
    }
    points_[static_cast<std::size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return points_[static_cast<std::size_t>(index)];
}

ENGINE_NO_METHODS(LineRenderer)

}  // namespace engine
