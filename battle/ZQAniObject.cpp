#include "battle/ZQAniObject.h"

void ZQAniObject::Create(const std::string& szskin, int id, double hp, double damage) {
    ZQObject::Create(szskin, id, hp, damage);
    SetSkin(szskin);
}

void ZQAniObject::SetSkin(const std::string& szskin) { m_szSkinName = szskin; }

void ZQAniObject::SetIdle() { SetAnimation("idle", true); }

void ZQAniObject::SetAnimation(const std::string& szAni, bool bloop) {
    m_szAnimation = szAni;
    m_bAnimationLoop = bloop;
}

ENGINE_NO_METHODS(ZQAniObject)
