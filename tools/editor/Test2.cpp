/*
 * A click copies m_str, turning typed backslash-n pairs into line breaks, and shows the copy.
 */
#include "tools/editor/Test2.h"

#include "engine/DebugButtons.h"

void Test2::OnGUI() {
    if (!engine::DebugButtons::Button({0, 0, 100, 100}, "click")) return;
    std::string out;
    for (std::size_t i = 0; i < m_str.size(); ++i) {
        // A backslash at the very end has no partner and is copied as it is.
        if (m_str[i] == '\\' && i + 1 < m_str.size() && m_str[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += m_str[i];
        }
    }
    if (auto* t = m_kText.Get()) t->text(out);
}

ENGINE_NO_METHODS(Test2)
