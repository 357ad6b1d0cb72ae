#pragma once
#include "engine/Component.h"

// The summon screen.
class GachaDlg : public engine::Component {
    ENGINE_COMPONENT(GachaDlg, engine::Component)
public:
    static GachaDlg* Instance() { return s_instance.Get(); }

    void Awake() override { s_instance = engine::Handle<GachaDlg>(this); }

    // The summon kind shown: 0 weapons, 1 accessories, 2 relics, 3 skill cards.
    int m_nType() const { return _nType; }
    void m_nType(int v) { _nType = v; }
    // The kind as the value views read it.
    int nType() const { return _nType; }

private:
    int _nType = 0;
    inline static engine::Handle<GachaDlg> s_instance;
};
