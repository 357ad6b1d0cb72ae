#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

// Show-and-hide tester: a debug button per child shows it until the next
// 2 s step of the hiding routine.
class SkillMake : public engine::Component {
    ENGINE_COMPONENT(SkillMake, engine::Component)
public:
    bool m_bflag = true;

    void Start() override;
    void OnGUI() override;
    engine::Routine IRun();
};
