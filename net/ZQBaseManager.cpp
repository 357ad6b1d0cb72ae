/*
 * Registers Create by name, so the message "Create" reaches managers.
 */
#include "net/ZQBaseManager.h"

ENGINE_METHODS(ZQBaseManager, ENGINE_METHOD(ZQBaseManager, Create))
