#include "ui/MainUI.h"

#include "engine/Log.h"
#include "ui/BaseUI.h"
#include "ui/ValueUI.h"
#include "ui/ZQShowUI.h"

void MainUI::Start() {
    for (auto& h : StartUI)
        if (auto* g = h.Get()) g->SetActive(true);
    if (auto* w = m_gStartOpen.Get()) w->Open();
}

void MainUI::UpdateAllUI(bool bshowflag) {
    for (auto* s : GetComponentsInChildren<ZQShowUI>(bshowflag)) s->UpdateData();
    for (auto* v : GetComponentsInChildren<ValueUI>(bshowflag)) v->UpdateData();
}

void MainUI::UpdateShowUI() {
    for (auto* s : GetComponentsInChildren<ZQShowUI>()) s->UpdateData();
}

void MainUI::UpdateValuedUI() {
    for (auto* v : GetComponentsInChildren<ValueUI>()) v->UpdateData();
}

void MainUI::OnPressDown() { engine::Log::Info("OnPressDown()"); }

void MainUI::OnPressUp() { engine::Log::Info("OnPressUp()"); }

ENGINE_METHODS(MainUI, ENGINE_METHOD(MainUI, LoadUI), ENGINE_METHOD(MainUI, OnPressDown),
               ENGINE_METHOD(MainUI, OnPressUp), ENGINE_METHOD(MainUI, UpdateAllUI))
