#include "tools/editor/Test1.h"

#include "engine/DebugButtons.h"

void Test1::OnGUI() {
    static const struct {
        float y;
        const char* text;
    } kButtons[] = {{0, "가나다1"}, {100, "가나다2"}, {300, "가나다3"}};
    for (const auto& b : kButtons)
        if (engine::DebugButtons::Button({0, b.y, 100, 100}, "click"))
            if (auto* t = m_kText.Get()) {
                // emptied first, so the view lays out the new text from nothing
                t->text("");
                t->text(b.text);
            }
}

ENGINE_NO_METHODS(Test1)
