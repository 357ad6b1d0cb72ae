#include "battle/ZQSkillManager.h"

float ZQSkillManager::Play(ZQStruct::SLOTITEM*) { return 0; }

bool ZQSkillManager::IsAllowSkill(int) { return true; }

double ZQSkillManager::GetRunSkill(ZQEnum::SKILLPOWER) { return 0; }

ENGINE_NO_METHODS(ZQSkillManager)
