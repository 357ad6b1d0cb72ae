/*
 * Declares that ParticleEdit has no methods to call by name.
 */
#include "tools/ParticleEdit.h"

ENGINE_NO_METHODS(ParticleEdit)
