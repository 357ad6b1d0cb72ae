/*
 * Looks up the object named by GlobalValue once in Start, then copies its position, and optionally
 * its rotation, in each FixedUpdate.
 */
#include "lib/PostionLink.h"

#include "data/ZQGlobal.h"

void PostionLink::Start() {
    if (!GlobalValue.empty()) m_LinkPostion = engine::Handle<engine::GameObject>(ZQGlobal::FindObject(GlobalValue));
}

void PostionLink::FixedUpdate() {
    auto* link = m_LinkPostion.Get();
    if (!link) return;
    transform().position(link->transform().position());
    if (m_bRotate) transform().rotation(link->transform().rotation());
}

ENGINE_NO_METHODS(PostionLink)
