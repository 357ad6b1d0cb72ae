/*
 * Holds only the engine macro for a component without listed methods.
 */
#include "lib/Videosetaudio.h"

ENGINE_NO_METHODS(Videosetaudio)
