/*
 * Toggles a panel between two layouts computed from one saved set of measurements. OnChangeToggle
 * saves them through Once, flips m_bFlag and lets UpdateData place the views. Until that first
 * toggle UpdateData does nothing, so OnEnable leaves the layout alone.
 */
#include "ui/LayoutUI.h"

ENGINE_METHODS(LayoutUI, ENGINE_METHOD(LayoutUI, OnChangeToggle), ENGINE_METHOD(LayoutUI, Once),
               ENGINE_METHOD(LayoutUI, UpdateData))

namespace {

void Show(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

}  // namespace

void LayoutUI::Start() { Show(m_gToggle.Get(), false); }

void LayoutUI::OnChangeToggle() {
    // Runs before the views are first moved, so the compact values are what gets saved.
    Once();
    m_bFlag = !m_bFlag;
    UpdateData();
}

void LayoutUI::Once() {
    if (m_bOnce) return;
    if (auto* t = m_tTarget2.Get()) m_vTarget2Pos = t->anchoredPosition();
    if (auto* s = m_tScrollView.Get()) {
        m_vPos = s->anchoredPosition();
        m_vSize = s->sizeDelta();
    }
    m_bOnce = true;
}

void LayoutUI::UpdateData() {
    if (!m_bOnce) return;
    auto* target2 = m_tTarget2.Get();
    auto* scroll = m_tScrollView.Get();
    Show(m_gToggle.Get(), m_bFlag);
    if (auto* t = m_tTarget1.Get()) t->gameObject()->SetActive(!m_bFlag);
    if (m_bFlag) {
        if (target2) target2->anchoredPosition({m_vTarget2Pos.x, m_vTarget2Pos.y + m_Height});
        if (scroll) {
            scroll->sizeDelta({m_vSize.x, m_vSize.y + m_Height});
            // Half the added height down: with a centred pivot and m_Height 100, a view 400 tall
            // at y 0 becomes 500 tall at y -50, and its top edge stays at 200.
            scroll->anchoredPosition({m_vPos.x, m_vPos.y - m_Height / 2});
        }
    } else {
        if (target2) target2->anchoredPosition(m_vTarget2Pos);
        if (scroll) {
            scroll->sizeDelta(m_vSize);
            scroll->anchoredPosition(m_vPos);
        }
    }
}
