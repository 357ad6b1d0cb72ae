#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"

// Base of every battle actor.
class ZQObject : public engine::Component {
    ENGINE_COMPONENT(ZQObject, engine::Component)
public:
    // The id given at creation; for the hero the player's account number,
    // which every request sends as "IDX".
    int m_nID = 0;
    double m_fMaxHP = 0;
    double m_fHP = 0;
    double m_fMaxMana = 0;
    double m_fMana = 0;
    bool m_bDieFlag = false;
    bool m_bBoss = false;
    // The particle effect played on this actor when a hit lands, and its death effect.
    std::string m_szHit;
    std::string m_szDie;
    // The visual part that Show switches on and off.
    engine::Handle<engine::GameObject> m_visible;
    // The last attacker that got through to this actor.
    engine::Handle<ZQObject> m_gKiller;

    virtual int NLevel() const { return _level; }
    virtual void NLevel(int v) { _level = v; }

    // Current over maximum health; 0 without a maximum.
    float GetHPRate() const { return m_fMaxHP == 0 ? 0.0f : static_cast<float>(m_fHP / m_fMaxHP); }
    // Current over maximum mana, in single precision; 0 without a maximum.
    float GetManaRate() const { return m_fMaxMana == 0 ? 0.0f : static_cast<float>(m_fMana / m_fMaxMana); }
    double GetMana() const { return m_fMana; }
    // Combat values; each actor kind gives its own, these are the plain actor's.
    virtual double GetMaxHP() const { return m_fMaxHP; }
    virtual double GetDamage() const { return 0; }
    virtual double GetHPRefresh() const { return 0; }
    virtual double GetManaRefresh() const { return 0; }
    virtual double GetCriRate() const { return 0; }
    virtual double GetCriAttack() const { return 0; }
    virtual double GetHitValue() const { return 100; }
    virtual double GetAvoidValue() const { return 0; }
    // Gold and experience bonuses in percent of the base.
    virtual double GetAddGold() const { return 0; }
    virtual double GetAddExp() const { return 0; }

    // Switches the visual part on or off.
    virtual void Show(bool bflag);
    // The actor's object takes the skin's name and the actor the id; what
    // hp and damage mean is the subclass's.
    virtual void Create(const std::string& szskin, int id, double hp, double damage);
    virtual void UpdatePower() {}

    inline static engine::Handle<ZQObject> g_kSelectObject;

protected:
    int _level = 1;
};
