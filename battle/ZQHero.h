#pragma once
#include <vector>

#include "battle/ZQObject.h"
#include "ui/ZQManager.h"

// The player's fighter.
class ZQHero : public ZQObject {
    ENGINE_COMPONENT(ZQHero, ZQObject)
public:
    static ZQHero* Instance() { return s_instance.Get(); }

    // Basic attacks begun; skill records time their attack-count cooldowns by it.
    int m_AttackCount = 0;
    // Distance run in the current stage run.
    float m_fDist = 0;
    int m_nGrade = 0;
    // Listeners added by AddEvent; nothing of the hero calls them.
    std::vector<ZQListener> UpdateDateFunc;

    void Awake() override { s_instance = engine::Handle<ZQHero>(this); }

    // Nothing when the visual part is already in the asked state.
    void Show(bool bflag) override;
    // Adds a listener unless an equal one is there; there is no removal.
    void AddEvent(const ZQListener& action);
    // 100 + the MobGold relic, option and the LUK stat, item 147's power and
    // the weapons' third holding power.
    double GetAddGold() const override;
    // 100 + the AddExp option and the accessories' third holding power.
    double GetAddExp() const override;

private:
    inline static engine::Handle<ZQHero> s_instance;
};
