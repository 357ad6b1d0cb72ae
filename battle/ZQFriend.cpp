/*
 * Registers the companion with an empty method table.
 */
#include "battle/ZQFriend.h"

ENGINE_NO_METHODS(ZQFriend)
