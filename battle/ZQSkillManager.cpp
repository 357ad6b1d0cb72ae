#include "battle/ZQSkillManager.h"

ENGINE_NO_METHODS(ZQSkillManager)
