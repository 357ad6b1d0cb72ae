/*
 * Switches linked objects in two stages on enabling and reverses part of that on disabling.
 * OnEnable sets the link lists at once; IRun follows after kDelay, opens and closes the other
 * entries and records in m_nFlag which m_gDactiveToggle entries were showing. OnDisable uses that
 * record to restore them; m_gActive and m_gDactive are not put back.
 */
#include "ui/ZQObjectLink.h"

#include "ui/BaseUI.h"

namespace {
void SetAll(const ZQObjectLink::Objects& list, bool on) {
    for (const auto& h : list)
        if (auto* g = h.Get()) g->SetActive(on);
}
}  // namespace

void ZQObjectLink::Show(engine::GameObject* gg, bool flag) {
    if (!gg) return;
    if (auto* window = gg->GetComponent<BaseUI>()) {
        if (flag) window->Open();
        else window->Close();
        return;
    }
    gg->SetActive(flag);
}

void ZQObjectLink::OnEnable() {
    SetAll(m_gLink, true);
    SetAll(m_gDisLink, false);
    Run();
}

void ZQObjectLink::Run() { StartCoroutine("IRun"); }

engine::Routine ZQObjectLink::IRun() {
    co_await engine::WaitForSeconds(kDelay);
    // the old record goes first: a disable set off by the windows below
    // restores nothing of it
    m_nFlag.emplace(m_gDactiveToggle.size(), TYPE::NONE);
    for (const auto& h : m_gActive) Show(h.Get(), true);
    for (const auto& h : m_gDactive) Show(h.Get(), false);
    std::vector<TYPE> flags(m_gDactiveToggle.size(), TYPE::NONE);
    // All entries are recorded before any is hidden, since hiding a parent would make its child
    // read as not showing. Entries already hidden through m_gDactive count as NONE and are not
    // restored.
    for (std::size_t k = 0; k < m_gDactiveToggle.size(); ++k)
        if (auto* g = m_gDactiveToggle[k].Get()) flags[k] = g->activeInHierarchy() ? TYPE::TRUE : TYPE::NONE;
    m_nFlag = flags;
    for (std::size_t k = 0; k < flags.size() && k < m_gDactiveToggle.size(); ++k)
        if (flags[k] != TYPE::NONE) Show(m_gDactiveToggle[k].Get(), false);
    for (const auto& h : m_gActiveToggle) Show(h.Get(), true);
}

void ZQObjectLink::OnDisable() {
    SetAll(m_gLink, false);
    SetAll(m_gDisLink, true);
    // Disabled before the first delay ran out: the toggle lists were never touched.
    if (!m_nFlag) return;
    // what was showing comes back; a list that grew since has no record
    const auto& flags = *m_nFlag;
    for (std::size_t k = 0; k < m_gDactiveToggle.size() && k < flags.size(); ++k)
        if (flags[k] != TYPE::NONE) Show(m_gDactiveToggle[k].Get(), flags[k] == TYPE::TRUE);
    for (const auto& h : m_gActiveToggle) Show(h.Get(), false);
}

ENGINE_METHODS(ZQObjectLink, ENGINE_METHOD(ZQObjectLink, Run), ENGINE_METHOD(ZQObjectLink, IRun))
