/*
 * Switches two groups of objects by whether a value view reads "1". Awake hides both; enabling,
 * starting and, with m_bAutoUpdated, a polling routine then call UpdateData, which shows one group
 * and hides the other. While there is no GamePlay instance UpdateData changes nothing, so the
 * groups keep their last state.
 */
#include "ui/ZQShowUI.h"

#include "battle/GamePlay.h"
#include "data/ZQGlobal.h"
#include "engine/Runtime.h"
#include "ui/ValueUI.h"

namespace {

void SetAll(const std::vector<engine::Handle<engine::GameObject>>& group, bool on) {
    for (const auto& h : group)
        if (engine::GameObject* g = h.Get()) g->SetActive(on);
}

}  // namespace

void ZQShowUI::Awake() { AllFalse(); }

void ZQShowUI::OnEnable() {
    if (m_bAutoUpdated) {
        StopCoroutine("IRun");
        StartCoroutine("IRun");
    }
    UpdateData();
}

void ZQShowUI::Start() {
    if (m_bAutoUpdated) {
        // the first enabling started one already: one poller per switch
        StopCoroutine("IRun");
        StartCoroutine("IRun");
    }
    UpdateData();
}

engine::Routine ZQShowUI::IRun() {
    for (;;) {
        // Until the game has started the loop only waits, then checks again after m_fDelay.
        if (ZQGlobal::g_bGameStart) UpdateData();
        co_await engine::WaitForSeconds(m_fDelay);
    }
}

bool ZQShowUI::GetValue() {
    if (!m_gValueUI) m_gValueUI = GetComponent<ValueUI>();
    ValueUI* view = m_gValueUI.Get();
    // Without a view the value counts as not "1", so UpdateData shows the m_gShowfalse group.
    if (!view) return false;
    // a view with a display of its own stays in step
    view->UpdateData();
    return view->GetValue() == "1";
}

void ZQShowUI::UpdateData() {
    if (!GamePlay::Instance()) return;
    if (GetValue()) {
        SetAll(m_gShowtrue, true);
        SetAll(m_gShowfalse, false);
        // Polls can see "1" again within the 0.1 s delay; the flag schedules the removal just
        // once.
        if (m_bFirstUse && !m_bLeaving) {
            m_bLeaving = true;
            engine::Destroy(this, 0.1f);
        }
    } else {
        SetAll(m_gShowtrue, false);
        SetAll(m_gShowfalse, true);
    }
}

void ZQShowUI::AllFalse() {
    SetAll(m_gShowtrue, false);
    SetAll(m_gShowfalse, false);
}

ENGINE_METHODS(ZQShowUI, ENGINE_METHOD(ZQShowUI, UpdateData), ENGINE_METHOD(ZQShowUI, AllFalse),
               ENGINE_METHOD(ZQShowUI, IRun))
