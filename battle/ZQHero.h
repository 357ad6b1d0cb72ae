#pragma once
#include <vector>

#include "battle/ZQAniObject.h"
#include "ui/ZQManager.h"

// The player's fighter.
class ZQHero : public ZQAniObject {
    ENGINE_COMPONENT(ZQHero, ZQAniObject)
public:
    static ZQHero* Instance() { return s_instance.Get(); }

    // Basic attacks begun; skill records time their attack-count cooldowns by it.
    int m_AttackCount = 0;
    // Distance run in the current stage run.
    float m_fDist = 0;
    // The promotion grade the profile last gave; it hides the actor's grade
    // property until the hero takes its grade from the profile.
    int m_nGrade = 0;
    // Listeners added by AddEvent; nothing of the hero calls them.
    std::vector<ZQListener> UpdateDateFunc;

    void Awake() override { s_instance = engine::Handle<ZQHero>(this); }

    // Nothing when the visual part is already in the asked state; showing
    // runs again and ends every timed routine of the hero.
    void Show(bool bflag) override;
    // Adds a listener unless an equal one is there; there is no removal.
    void AddEvent(const ZQListener& action);

private:
    inline static engine::Handle<ZQHero> s_instance;
};
