#include "engine/TrailRenderer.h"

namespace engine {

ENGINE_NO_METHODS(TrailRenderer)

}  // namespace engine
