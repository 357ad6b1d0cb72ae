#pragma once
#include <cstdint>
#include <string>

#include "battle/ZQAniObject.h"
#include "engine/Routine.h"

// A monster of the stage line-up: stands still, attacks the hero whenever
// its cooldown has passed and the hero is in reach, and pays on death.
class ZQMob : public ZQAniObject {
    ENGINE_COMPONENT(ZQMob, ZQAniObject)
public:
    enum class MOBSKILLTYPE : int32_t { NORMAL = 0, STUN = 1, AVOID = 2, HPREFRESH = 3 };

    // The last boss mob made; never cleared, absent once its object is gone.
    inline static engine::Handle<ZQMob> g_Boss;

    // Switched on at each NORMAL attack; optional.
    engine::Handle<engine::GameObject> m_gAttacEffect;
    float m_fSize = 1;
    double m_Damage = 0;
    // Seconds between two attack checks; 0 or less: the mob never attacks.
    float Cooltime = 0;
    // An accepted attack is under way, from its start to its hit step or
    // to its clip's end, whichever comes first.
    bool m_bAttacked = false;
    float m_fAvoid = 0;
    std::string m_szMissile;
    std::string m_szAttackEffect;
    MOBSKILLTYPE m_aType = MOBSKILLTYPE::NORMAL;
    // The AVOID kind's window in which hits are refused.
    bool m_bHitAvoid = false;

    // ---- overrides ----
    void SetDie() override;
    void SetPos(engine::Vector3 pos) override;
    double GetDamage() override { return m_Damage; }
    double GetHitValue() override { return 2.0 * m_fAvoid; }
    double GetAvoidValue() override { return m_fAvoid; }
    void Create(const std::string& szskin, int id, double hp, double damage) override;
    void SetTeam() override { NTeam = 1; }
    bool Hit(ZQObject* killer) override;
    void HitReAction(double damage, bool critical, bool critical2) override;
    void SetMove() override { SetIdle(); }
    float SetAttack() override;
    std::string GetAniString(ZQEnum::AnimState state) override;

    engine::Routine IDie();
    engine::Routine IAttack();
    engine::Routine IHitAovid(float fsec);

    // The object templates "Prefabs/<look>" of every mob and boss look.
    static void RegisterTemplates();

private:
    void AttackStart();
    void AttackHit();
    void PayOut();

    // Which attack the mark belongs to; a refused or finished attack never
    // clears the mark of another one.
    uint32_t m_nAttack = 0;
    uint32_t m_nAttackMark = 0;
};
