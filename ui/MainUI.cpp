/*
 * Builds the UI root and refreshes the views below it. Build makes the object tree and loads the
 * shared clips; Start then switches on the listed objects and opens the first window. The refresh
 * methods search the tree afresh on each call, so views added later need no registration.
 */
#include "ui/MainUI.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/BaseUI.h"
#include "ui/ValueUI.h"
#include "ui/ZQShowUI.h"

MainUI* MainUI::Build() {
    auto* ui = engine::GameObject::Create("MainUI");
    engine::RectTransform::Of(ui);
    ui->AddComponent<engine::Canvas>();
    auto* main = ui->AddComponent<MainUI>();
    // In m_AniClip's index order; moving a name changes which clip a button or window plays.
    const char* clips[] = {"Clips/Down", "Clips/Up", "Clips/UpUI", "Clips/DownUI"};
    for (std::size_t i = 0; i < main->m_AniClip.size(); ++i)
        main->m_AniClip[i] = engine::Resources::Load<engine::AnimationClip>(clips[i]);
    engine::GameObject::Create("Visible", ui);
    // floating damage texts go under their own layer of the UI
    main->m_gTempUI = engine::Handle<engine::GameObject>(engine::CreateUIObject("TempUI", ui));
    return main;
}

void MainUI::Start() {
    for (auto& h : StartUI)
        if (auto* g = h.Get()) g->SetActive(true);
    if (auto* w = m_gStartOpen.Get()) w->Open();
}

void MainUI::UpdateAllUI(bool bshowflag) {
    for (auto* s : GetComponentsInChildren<ZQShowUI>(bshowflag)) s->UpdateData();
    // Searched for only after the switches have updated, so a search for active views sees the
    // state they left.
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
