/*
 * Moves and stretches a panel by offsets from a layout saved once, so repeated showing does not
 * add up. OnShow and OnHide record the state in m_Show. OnDisable puts the saved layout back
 * without changing that state, and OnEnable applies it again.
 */
#include "ui/SkillPopEventUI.h"

#include "ui/ZQButton.h"

ENGINE_METHODS(SkillPopEventUI, ENGINE_METHOD(SkillPopEventUI, Init), ENGINE_METHOD(SkillPopEventUI, OnShow),
               ENGINE_METHOD(SkillPopEventUI, OnHide))

void SkillPopEventUI::Init() {
    // A later save could take the expanded positions for the compact ones.
    if (m_bOnce) return;
    if (auto* w = m_tWindow.Get()) m_vPos = w->anchoredPosition();
    if (auto* s = m_tScrollWindow.Get()) {
        m_vPos2 = s->anchoredPosition();
        m_vScale = s->sizeDelta();
    }
    if (auto* a = m_tAuto.Get()) m_vAutoPos = a->anchoredPosition();
    m_bOnce = true;
}

void SkillPopEventUI::OnShow() {
    Init();
    if (auto* w = m_tWindow.Get()) w->anchoredPosition({m_vPos.x, m_vPos.y + m_deltaY});
    if (auto* s = m_tScrollWindow.Get()) {
        // With m_deltaY at 500 the scroll window grows by 500 and drops by 250, so with a centred
        // pivot its top edge stays put.
        s->anchoredPosition({m_vPos2.x, m_vPos2.y - m_deltaY / 2});
        s->sizeDelta({m_vScale.x, m_vScale.y + m_deltaY});
    }
    m_Show = true;
    ShowGroups(true);
    if (auto* a = m_tAuto.Get()) a->anchoredPosition({a->anchoredPosition().x, m_AutoY});
}

void SkillPopEventUI::OnHide() {
    // saved first, so that hiding before any showing keeps the scene's layout
    Init();
    m_Show = false;
    Restore();
    ShowGroups(false);
}

void SkillPopEventUI::OnEnable() {
    if (!m_bOnce) return;
    if (m_Show) OnShow();
    else OnHide();
}

void SkillPopEventUI::OnDisable() {
    if (m_bOnce) Restore();
}

void SkillPopEventUI::Restore() {
    if (auto* w = m_tWindow.Get()) w->anchoredPosition(m_vPos);
    if (auto* s = m_tScrollWindow.Get()) {
        s->sizeDelta(m_vScale);
        s->anchoredPosition(m_vPos2);
    }
    if (auto* a = m_tAuto.Get()) a->anchoredPosition(m_vAutoPos);
}

void SkillPopEventUI::ShowGroups(bool expanded) {
    if (auto* g = m_gActiveskill1.Get()) g->SetActive(!expanded);
    if (auto* g = m_gActiveskill2.Get()) g->SetActive(expanded);
}
