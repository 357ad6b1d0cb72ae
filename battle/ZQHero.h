#pragma once
#include <string>
#include <vector>

#include "battle/SpineAttach.h"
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

    // Puts the weapon picture on the hero's skeleton.
    engine::Handle<SpineAttach> m_WeaponAttach;

    void Awake() override { s_instance = engine::Handle<ZQHero>(this); }

    // The effects, the body in the skin with the account number, and with
    // weapons in the inventory the promotion look and the equipped weapon;
    // hp and damage are not used.
    void Create(const std::string& szskin, int id, double hp, double damage) override;
    // Nothing when the visual part is already in the asked state; showing
    // runs again and ends every timed routine of the hero.
    void Show(bool bflag) override;
    // The skin "skin" and the grade.
    void SetGrade(int grade);
    // A skin change keeps the equipped weapon.
    void SetSkin(const std::string& szskin) override;
    void AttachWeapon(const std::string& szname);
    // Adds a listener unless an equal one is there; there is no removal.
    void AddEvent(const ZQListener& action);
    // 100 + the MobGold relic, option and the LUK stat, item 147's power and
    // the weapons' third holding power.
    double GetAddGold() override;
    // 100 + the AddExp option and the accessories' third holding power.
    double GetAddExp() override;

    // The name of the weapon at ZQHeroManager.SelectWeapon; empty when there is none.
    static std::string SelectedWeaponName();

private:
    inline static engine::Handle<ZQHero> s_instance;
};
