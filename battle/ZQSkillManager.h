#pragma once
#include "ui/ZQManager.h"

class ZQSkillManager : public ZQManager<ZQSkillManager> {
    ENGINE_COMPONENT(ZQSkillManager, ZQManager<ZQSkillManager>)
};
