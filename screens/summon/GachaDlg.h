#pragma once
#include "ui/PopupWindow.h"

// The summon screen.
class GachaDlg : public PopupWindow<GachaDlg> {
    ENGINE_COMPONENT(GachaDlg, PopupWindow<GachaDlg>)
public:
    // The summon kind shown: 0 weapons, 1 accessories, 2 relics, 3 skill cards.
    int m_nType() const { return _nType; }
    void m_nType(int v) { _nType = v; }
    // The kind as the value views read it.
    int nType() const { return _nType; }

    // Escape does nothing on the summon screen.
    void OnExit() override {}

private:
    int _nType = 0;
};
