#include "battle/ZQObject.h"

void ZQObject::Show(bool bflag) {
    if (auto* v = m_visible.Get()) v->SetActive(bflag);
}

void ZQObject::Create(const std::string& szskin, int id, double, double) {
    gameObject()->name(szskin);
    m_nID = id;
}

ENGINE_NO_METHODS(ZQObject)
