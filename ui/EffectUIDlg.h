#pragma once
#include "ui/WindowUI.h"

// An overlay whose views all show and hide together.
template <class T>
class EffectUIDlg : public WindowUI<T> {
    ENGINE_ABSTRACT_COMPONENT(EffectUIDlg, WindowUI<T>)
public:
    void SetShow(bool bflag) override {
        for (auto& v : this->m_visible)
            if (auto* g = v.Get()) g->SetActive(bflag);
    }
};
