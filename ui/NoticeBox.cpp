/*
 * Fills and opens a notice box that has two alternative layouts. Show switches off the views of
 * all kinds, switches on the one whose index is nType, writes the texts into both layouts and
 * opens the window. BuildView puts the views in the slots that those indexes refer to.
 */
#include "ui/NoticeBox.h"

#include "engine/Log.h"
#include "engine/ui/Graphic.h"
#include "ui/ViewBuilder.h"

namespace {

void Put(const engine::Handle<engine::Text>& h, const std::string& s) {
    if (auto* t = h.Get()) t->text(s);
}

}  // namespace

void NoticeBox::Show(int nType, const std::string& szTitle, const std::string& szText, const std::string& szDate,
                     int Reward, CBClose cbfun) {
    for (auto& v : m_View)
        if (auto* g = v.Get()) g->SetActive(false);
    // A kind outside the list is only logged: the box still opens, with its close button but none
    // of the kind views.
    if (nType >= 0 && static_cast<std::size_t>(nType) < m_View.size()) {
        if (auto* g = m_View[static_cast<std::size_t>(nType)].Get()) g->SetActive(true);
    } else {
        engine::Log::Warning("NoticeBox: no view for notice kind " + std::to_string(nType));
    }
    CloseFuction = std::move(cbfun);
    // Both layouts get the same texts, so no branch on nType is needed; the reward has a label
    // just in the second one.
    Put(m_kTitle, szTitle);
    Put(m_kTitle2, szTitle);
    Put(m_kText, szText);
    Put(m_kText2, szText);
    Put(m_kDate, szDate);
    Put(m_kDate2, szDate);
    Put(m_kGem, std::to_string(Reward));
    Open();
}

void NoticeBox::BuildView(engine::GameObject& root) {
    ViewBuilder<NoticeBox> v(root);
    auto view = v.Image("View", 1000, 1400).Visible();
    auto kind0 = view.Node("Kind0").Into(&NoticeBox::m_View, 0);
    kind0.Label("Title").Bind(&NoticeBox::m_kTitle);
    kind0.Label("Text").Bind(&NoticeBox::m_kText);
    kind0.Label("Date").Bind(&NoticeBox::m_kDate);
    auto kind1 = view.Node("Kind1").Into(&NoticeBox::m_View, 1);
    kind1.Label("Title").Bind(&NoticeBox::m_kTitle2);
    kind1.Label("Text").Bind(&NoticeBox::m_kText2);
    kind1.Label("Date").Bind(&NoticeBox::m_kDate2);
    kind1.Label("Gem").Bind(&NoticeBox::m_kGem);
    view.Button("CloseBtn", "닫기").Click("Close");
}

ENGINE_NO_METHODS(NoticeBox)
