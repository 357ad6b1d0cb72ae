/*
 * Switches a target on and off together with itself; a non-empty GlobalValue replaces the wired
 * target at Start, and an empty handle is skipped.
 */
#include "ui/ActiveObject.h"

#include "data/ZQGlobal.h"

void ActiveObject::Start() {
    if (!GlobalValue.empty()) m_gTarget = engine::Handle<engine::GameObject>(ZQGlobal::FindObject(GlobalValue));
}

void ActiveObject::OnEnable() {
    if (auto* g = m_gTarget.Get()) g->SetActive(true);
}

void ActiveObject::OnDisable() {
    if (auto* g = m_gTarget.Get()) g->SetActive(false);
}

ENGINE_NO_METHODS(ActiveObject)
