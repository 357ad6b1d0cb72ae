#include "engine/Light.h"

namespace engine {

ENGINE_NO_METHODS(Light)

}  // namespace engine
