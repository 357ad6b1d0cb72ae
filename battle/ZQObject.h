#pragma once
#include "engine/Component.h"

// Base of every battle actor.
class ZQObject : public engine::Component {
    ENGINE_COMPONENT(ZQObject, engine::Component)
public:
    double m_fMaxHP = 0;
    double m_fHP = 0;
    double m_fMaxMana = 0;
    double m_fMana = 0;

    int NLevel() const { return _level; }
    void NLevel(int v) { _level = v; }

    // Current over maximum health; 0 without a maximum.
    float GetHPRate() const { return m_fMaxHP == 0 ? 0.0f : static_cast<float>(m_fHP / m_fMaxHP); }
    // Current over maximum mana, in single precision; 0 without a maximum.
    float GetManaRate() const { return m_fMaxMana == 0 ? 0.0f : static_cast<float>(m_fMana / m_fMaxMana); }
    double GetMana() const { return m_fMana; }

    inline static engine::Handle<ZQObject> g_kSelectObject;

protected:
    int _level = 0;
};
