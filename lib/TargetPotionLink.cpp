/*
 * Looks up the object named by GlobalValue once in Start, then writes this object's position, and
 * optionally its rotation, onto it in each Update.
 */
#include "lib/TargetPotionLink.h"

#include "data/ZQGlobal.h"

void TargetPotionLink::Start() {
    if (!GlobalValue.empty()) m_LinkPostion = engine::Handle<engine::GameObject>(ZQGlobal::FindObject(GlobalValue));
}

void TargetPotionLink::Update() {
    auto* link = m_LinkPostion.Get();
    if (!link) return;
    link->transform().position(transform().position());
    if (m_bRotate) link->transform().rotation(transform().rotation());
}

ENGINE_NO_METHODS(TargetPotionLink)
