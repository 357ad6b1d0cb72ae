#include "tools/preview/ToolHero.h"

void ToolHero::Awake() { ZQHero::Awake(); }

void ToolHero::Create(const std::string& szskin, int id, double hp, double damage) {
    m_szDie = "DieEffect_1";
    m_szHit = "HIt_2";
    // the actor base only: the animated layer would look for a skeleton
    ZQObject::Create(szskin, id, hp, damage);
    UpdatePower();
}

void ToolHero::Show(bool bflag) {
    if (auto* v = m_visible.Get()) v->SetActive(bflag);
}

ENGINE_NO_METHODS(ToolHero)
