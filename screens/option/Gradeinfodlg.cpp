/*
 * Writes one line of text per option kind into a single label, refreshed with the window.
 */
#include "screens/option/Gradeinfodlg.h"

#include <string>

#include "lib/ZQLib.h"
#include "ui/ViewBuilder.h"

void Gradeinfodlg::UpdateData() {
    std::string lines;
    for (int i = 1; i <= kKinds; ++i) {
        // Keys run from optpower1 to optpower10. With no localizer set the key itself is shown, so
        // a line is still there.
        const std::string key = "optpower" + std::to_string(i);
        lines += (ZQLib::g_Localize ? ZQLib::g_Localize(key) : key) + "\n";
    }
    if (ZQText* t = m_kText.Get()) t->text(lines);
    WindowUI<Gradeinfodlg>::UpdateData();
}

void Gradeinfodlg::BuildView(engine::GameObject& root) {
    ViewBuilder<Gradeinfodlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "옵션 정보");
    view.Label("Text").Bind(&Gradeinfodlg::m_kText);
    view.Button("CloseBtn", "닫기").Click("OnExit");
}

ENGINE_NO_METHODS(Gradeinfodlg)
