/*
 * Shows a banner for a limited time by switching a child object on and off, leaving the
 * component's own object alone. Begin shows the child and schedules Clear by name, so that name
 * must stay registered below.
 */
#include "battle/BossTitle.h"

#include <string>

#include "engine/ui/RectTransform.h"

void BossTitle::Awake() {
    if (auto* v = m_bvisible.Get()) v->SetActive(false);
}

void BossTitle::Begin() {
    bflag = true;
    if (auto* v = m_bvisible.Get()) v->SetActive(true);
    // Earlier calls are not cancelled: with Begin at 0 s and again at 1.5 s, the first hide still
    // comes at 2 s.
    Invoke("Clear", 2.0f);
}

void BossTitle::Clear() {
    if (auto* v = m_bvisible.Get()) v->SetActive(false);
}

BossTitle* BossTitle::Build(engine::GameObject& parent, const std::string& name) {
    engine::GameObject* root = engine::CreateUIObject(name, &parent);
    auto* title = root->AddComponent<BossTitle>();
    engine::GameObject* visible = engine::CreateUIObject("Visible", root);
    engine::GameObject* bk = engine::CreateUIObject("BkImage", visible);
    title->m_kBkImage = engine::Handle<ZQImage>(bk->AddComponent<ZQImage>());
    engine::GameObject* text = engine::CreateUIObject("Title", visible);
    title->m_kTitle = engine::Handle<ZQImage>(text->AddComponent<ZQImage>());
    title->m_bvisible = engine::Handle<engine::GameObject>(visible);
    // a banner built at run time woke before it had its visible part
    visible->SetActive(false);
    return title;
}

ENGINE_METHODS(BossTitle, ENGINE_METHOD(BossTitle, Begin), ENGINE_METHOD(BossTitle, Clear))
