/*
 * Start creates the actor with its skin, and the buttons then pass clip names from a fixed table
 * to it. The handle is resolved at each use, so without an actor a click does nothing.
 */
#include "tools/editor/SpineTool.h"

#include "engine/DebugButtons.h"

void SpineTool::Start() {
    if (ZQAniObject* a = m_gSpine.Get()) a->Create("skin1", 0, 100, 100);
}

void SpineTool::OnGUI() {
    static const struct {
        const char* label;
        const char* clip;
        // Tops are 200 apart, the button height, so the buttons touch without overlapping.
        float y;
    } kButtons[] = {{"idle", "idle", 20},
                    {"Attack1", "attack01", 220},
                    {"Attack2", "attack02", 420},
                    {"run", "run", 620},
                    {"hit", "hit", 820}};
    for (const auto& b : kButtons)
        if (engine::DebugButtons::Button({0, b.y, 300, 200}, b.label))
            if (ZQAniObject* a = m_gSpine.Get()) a->SetAnimation(b.clip, false);
}

ENGINE_NO_METHODS(SpineTool)
