#include "battle/ZQObject.h"

void ZQObject::Show(bool bflag) {
    if (auto* v = m_visible.Get()) v->SetActive(bflag);
}

ENGINE_NO_METHODS(ZQObject)
