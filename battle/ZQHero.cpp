#include "battle/ZQHero.h"

void ZQHero::Show(bool bflag) {
    auto* v = m_visible.Get();
    if (!v || v->activeSelf() == bflag) return;
    v->SetActive(bflag);
    if (!bflag) return;
    SetMove();
    StopAllCoroutines();
}

void ZQHero::AddEvent(const ZQListener& action) {
    for (auto& l : UpdateDateFunc)
        if (l == action) return;
    UpdateDateFunc.push_back(action);
}

ENGINE_NO_METHODS(ZQHero)
