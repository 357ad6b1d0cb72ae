#include "tools/editor/ParticleEdit.h"

ENGINE_NO_METHODS(ParticleEdit)
