/*
 * A coroutine wakes every 2 seconds and hides all the children if m_bflag is set; each button
 * shows its child and sets that flag again. The flag starts true, so the first pass hides
 * everything.
 */
#include "tools/editor/SkillMake.h"

#include <string>
#include <vector>

#include "engine/DebugButtons.h"
#include "engine/GameObject.h"

void SkillMake::Start() { StartCoroutine("IRun"); }

engine::Routine SkillMake::IRun() {
    for (;;) {
        if (m_bflag) {
            m_bflag = false;
            for (const auto& child : gameObject()->children()) child->SetActive(false);
        }
        // The wait ignores clicks: a child shown 1.5 s into it is hidden 0.5 s later.
        co_await engine::WaitForSeconds(2);
    }
}

void SkillMake::OnGUI() {
    const auto& children = gameObject()->children();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (engine::DebugButtons::Button({0, 100.0f * static_cast<float>(i), 100, 100}, std::to_string(i))) {
            children[i]->SetActive(true);
            m_bflag = true;
        }
}

ENGINE_METHODS(SkillMake, ENGINE_METHOD(SkillMake, IRun))
