#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/SpineAttach.h"
#include "battle/ZQAniObject.h"
#include "data/SLOTITEM.h"
#include "ui/ZQManager.h"

// The player's fighter.
class ZQHero : public ZQAniObject {
    ENGINE_COMPONENT(ZQHero, ZQAniObject)
public:
    static ZQHero* Instance() { return s_instance.Get(); }

    // Invincible: attacks on the hero are refused.
    bool m_Musuk = false;
    // The skill the player tapped, cast by the next attack turn.
    std::shared_ptr<ZQStruct::SLOTITEM> m_nNextSkill;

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
    // Slash offsets of the second and the first swing.
    engine::Vector3 Plus{0.5f, 0.5f, 0};
    engine::Vector3 Plus2{0.5f, 0.5f, 0};
    float m_fCooltime = 1;
    // Attack turns suspended.
    bool m_bStopAttack = false;
    float m_fHittime = 0.3f;

    void Awake() override {
        s_instance = engine::Handle<ZQHero>(this);
        NTeam = 1;
    }

    // ---- stats ----
    // The LEVEL currency, truncated; the setter is the actor's own.
    int NLevel() const override;
    using ZQAniObject::NLevel;
    int GetGrade() override;
    double GetDamage() override;
    double GetMaxHP() override;
    double GetMaxMana() override;
    double GetHPRefresh() override;
    double GetManaRefresh() override;
    double GetCriRate() override;
    double GetCriAttack() override;
    double GetHitValue() override;
    double GetAvoidValue() override;
    // One attack's damage with its critical rolls.
    double GetTotalDamage() override;
    double GetCriRate2();
    // From 0.7 with no attack speed up to Game_App.Test1 at full speed.
    float GetAttackTimeScale() override;
    float GetRunTimeScale() override { return 1; }
    // What the stage loop divides an attack turn by.
    float GetAttackSpeedDelay();
    float GetAttackSpeed() { return 1; }
    float GetSpeed();
    float GetCooltime();
    float HitTime() override { return m_fHittime; }

    // ---- fighting ----
    // Refused while invincible.
    bool Hit(ZQObject* killer) override;
    void HitReAction(double damage, bool critical, bool critical2) override;
    void SetHit() override;
    void SetDie() override;
    // The hero's object stays.
    void DelObject() override {}
    // The tapped skill, else in automatic mode the first usable loadout
    // skill, else a basic swing; the seconds of the turn.
    float AttackPlay();
    // The first loadout skill automatic casting may use now; null when none.
    std::shared_ptr<ZQStruct::SLOTITEM> NextSkill();
    // Queues the tapped skill unless mana or its cooldown forbids it.
    void SetSkill(const std::shared_ptr<ZQStruct::SLOTITEM>& skill);
    // One of the two swings at random; the clip's length.
    float SetAttack() override;
    void Detect(ZQObject* target);
    float SetSkillAttack(ZQEnum::AnimState state, CallBackFunction eventFunc, float eventTime);
    void Run();
    // Dashes 2 forward, strikes the mobs that were in reach 1 and comes back.
    void RushRun();
    // Restores HP or mana by factor of the current value, capped at the maximum.
    void RefreshPower(ZQEnum::SKILLPOWER kind, double factor);
    // Revives and refills the hero for a stage run.
    void ResetPower();
    void SetMusuk(float seconds);
    void clearMusuk() { m_Musuk = false; }
    void StopAttack(float seconds);
    void ResetStopAttack() { m_bStopAttack = false; }
    // HP and mana back once a second, never past their maxima.
    engine::Routine IRefresh();

    // The effects, the body in the skin with the account number, and with
    // weapons in the inventory the promotion look and the equipped weapon;
    // hp and damage are not used.
    void Create(const std::string& szskin, int id, double hp, double damage) override;
    // Nothing when the visual part is already in the asked state; showing
    // ends every timed routine of the hero and starts regeneration.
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
