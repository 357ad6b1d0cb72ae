/*
 * Registers both handlers in the method table, though their bodies are empty.
 */
#include "ui/Coinfinfo.h"

ENGINE_METHODS(Coinfinfo, ENGINE_METHOD(Coinfinfo, OnGold), ENGINE_METHOD(Coinfinfo, OnGem))
