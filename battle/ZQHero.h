#pragma once
#include "battle/ZQObject.h"

// The player's fighter.
class ZQHero : public ZQObject {
    ENGINE_COMPONENT(ZQHero, ZQObject)
public:
    static ZQHero* Instance() { return s_instance.Get(); }

    // The player's account number; 0 until the login reply creates the hero.
    int m_nID = 0;
    int m_AttackCount = 0;
    float m_fDist = 0;
    int m_nGrade = 0;

    void Awake() override { s_instance = engine::Handle<ZQHero>(this); }

private:
    inline static engine::Handle<ZQHero> s_instance;
};
