/*
 * Gives CDontDestroyOnLoad an empty table of operations callable by name.
 */
#include "lib/CDontDestroyOnLoad.h"

ENGINE_NO_METHODS(CDontDestroyOnLoad)
