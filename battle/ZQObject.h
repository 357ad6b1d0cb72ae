#pragma once
#include <string>
#include <vector>

#include "data/ZQEnum.h"
#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "lib/ZQCallbacks.h"
#include "lib/ZQJSon.h"

class DamageBall;

// Base of every battle actor: team, HP and mana, the actors it has hit, the
// anchors over which its numbers and effects appear, and the one entry
// through which every attack lands on it (Hit).
class ZQObject : public engine::Component {
    ENGINE_COMPONENT(ZQObject, engine::Component)
public:
    // The selected actor; nothing in the game sets it.
    inline static engine::Handle<ZQObject> g_kSelectObject;

    // Hit effects and the aim point.
    engine::Handle<engine::GameObject> m_HitDummy;
    engine::Handle<engine::GameObject> m_ShootDummy;
    // Damage numbers and miss texts.
    engine::Handle<engine::GameObject> m_TextDummy;
    // The attack point; optional.
    engine::Handle<engine::GameObject> m_AttackDist;
    // Particle played on this actor when a hit lands on it.
    std::string m_szHit;
    std::string m_szDie;
    bool m_bBoss = false;
    // The last damage roll was critical (second level).
    bool m_bCriDamage = false;
    bool m_bCriDamage2 = false;
    int m_nWeaponSkill = 0;
    int m_nNowSkill = 0;
    std::string m_szSkin;
    engine::Handle<ZQObject> m_gTarget;
    // The visual part that Show switches on and off.
    engine::Handle<engine::GameObject> m_visible;
    int m_nSelectWeaponType = 0;
    ZQEnum::GameLayer m_nLayer = ZQEnum::GameLayer::Detect;
    float Range = 0;
    int _grade = 0;
    engine::Handle<engine::GameObject> m_gInfoView;
    bool m_bLoad = false;
    bool m_bDieFlag = false;
    engine::Vector3 m_vPrePos;
    float m_fPrevYaw = 0;
    ZQJSon m_kJSon;
    int _nLevel = 1;
    int m_nRankPoint = 0;
    // The id given at creation; for the hero the player's account number,
    // which every request sends as "IDX".
    int m_nID = 0;
    int m_nRest = 0;
    // The last attacker that got past the refusals of Hit.
    engine::Handle<ZQObject> m_gKiller;
    bool m_bTeamSetting = false;
    // Actors of one team number never hit each other.
    int NTeam = 0;
    int nTeam = -1;
    engine::Vector3 vStartPos;
    bool m_bCheckflag = false;
    double m_MaxHP = 0;
    double m_NowHP = 0;
    double m_MaxMana = 0;
    double m_NowMana = 0;
    // The actor's own hit box.
    engine::Handle<DamageBall> m_gDamageBall;
    // Every actor this one's attacks reached since the last ClearDetect;
    // one may stand in it more than once.
    std::vector<engine::Handle<ZQObject>> m_kDetected;
    // Plays "Stun"; optional.
    engine::Handle<engine::Animation> m_Ani;

    // ---- virtual operations, in slot order ----
    virtual int m_nGrade() const { return _grade; }
    virtual void m_nGrade(int v) { _grade = v; }
    virtual int GetGrade() { return m_nGrade(); }
    virtual void Show(bool bflag);
    virtual bool IsDrone() { return false; }
    virtual std::string GetName();
    virtual void SetColor(engine::Color colour);
    virtual void TakeMapBlock(int, int, int) {}
    virtual void MultiMapDie() {}
    // The object goes 2 s later.
    virtual void DelObject();
    virtual void SetDie();
    virtual int GetRoomNumber() { return 0; }
    virtual int NLevel() const { return _nLevel; }
    virtual void NLevel(int v) { _nLevel = v; }
    virtual void SetPos(engine::Vector3 pos);
    virtual void SetYaw(float yaw);
    virtual float GetYaw();
    virtual void CopyObject(ZQObject*) {}
    virtual void SetBuffer(const engine::Bytes& bytes);
    // The maximum and the current HP both.
    virtual void SetMaxHP(double hp);
    virtual double GetMaxHP() { return m_MaxHP; }
    virtual void UpdateHitHP(double damage);
    virtual void SetMaxMana(double mana);
    virtual double GetMaxMana() { return m_MaxMana; }
    virtual double GetHP() { return m_NowHP; }
    virtual double GetTotalDamage() { return GetDamage(); }
    virtual double GetDamage() { return 0; }
    virtual double GetHPRefresh() { return 0; }
    virtual double GetManaRefresh() { return 0; }
    virtual double GetCriRate() { return 0; }
    virtual double GetCriAttack() { return 0; }
    virtual double GetMana() { return m_NowMana; }
    // Current over maximum, in single precision; 0 without a maximum.
    virtual double GetManaRate();
    virtual double GetHitValue() { return 100; }
    virtual double GetAvoidValue() { return 0; }
    virtual double GetAddGold() { return 0; }
    virtual double GetAddExp() { return 0; }
    virtual void HpEvent() {}
    virtual void UpdatePower() {}
    // Back to its pool when pooled, else off.
    virtual void Close();
    virtual void Create(const std::string& szskin, int id, double hp, double damage);
    // Where missiles and hit boxes aim: the hit anchor, 1.3 short in x.
    virtual engine::Vector3 GetHitPos();
    virtual engine::Vector3 GetAttackPos();
    virtual void DeleteFile() {}
    virtual bool LoadJSon() { return true; }
    virtual void CopyTransPos(engine::Vector3 pos, float yaw);
    virtual void ConvertHPBlock() {}
    virtual void SetTag(const std::string& tag);
    virtual void SetDirection(engine::Vector3 target);
    virtual void SetEnemyBar(bool) {}
    virtual void SetTeam() { NTeam = m_nID + 1000; }
    virtual void Rotate(engine::Vector3 euler);
    virtual bool IsEnemy() { return false; }
    virtual bool IsHeroTeam() { return false; }
    virtual void MakeBuild() {}
    virtual void OnClick() {}
    virtual void SetMusukBar(int) {}
    virtual void DoRotate(engine::Vector3 euler, float seconds);
    // An attack of killer on this actor; true only when it landed and this
    // actor lives on.
    virtual bool Hit(ZQObject* killer);
    virtual void HitReAction(double damage, bool critical, bool critical2);
    virtual bool IsUser() { return true; }
    virtual void SetMove() {}
    virtual float SetAttack() { return 0; }
    virtual void SkillBegin(int) {}
    virtual void SetStop() {}
    virtual bool IsMoveStop() { return true; }
    virtual void AIAttack(bool, ZQObject*) {}
    virtual void AIAttackPos(bool, engine::Vector3) {}
    virtual void Stop() { SetStop(); }
    virtual void Play() {}
    virtual float HitTime() { return 0.4f; }
    virtual void ClearDetect() { m_kDetected.clear(); }
    virtual void StunMove();
    virtual void HitColor(engine::Color) {}

    // ---- the rest ----
    engine::Vector3 GetPosition() const;
    // World x: the distance along the run.
    float GetDist() const;
    engine::Vector3 GetShootPos() const;
    void UpdateMana(double amount);
    // Current over maximum; 0 without a maximum.
    float GetHPRate() const { return m_MaxHP == 0 ? 0.0f : static_cast<float>(m_NowHP / m_MaxHP); }
    void AddHitter(ZQObject* obj) { m_kDetected.emplace_back(obj); }
    bool IsHitter(const ZQObject* obj) const;
    bool IsLoad() const { return m_bLoad; }
    bool IsDie() const { return m_bDieFlag; }
    void SetTarget(ZQObject* obj) { m_gTarget = obj; }
    ZQObject* GetTarget() const { return m_gTarget.Get(); }
    void DontInfoView();
    void SetRotate(engine::Vector3 euler);
    float GetPosX() const { return GetPosition().x; }
    float GetPosY() const { return GetPosition().y; }
    float GetPosZ() const { return GetPosition().z; }
    void MsgText(const std::string&) {}
    void SetTeamColorBar(bool) {}
    // Whether the actor moved or turned since the last call.
    bool IsMoved();
    // The start position, taken from where the actor stands while unset.
    engine::Vector3 VStartPos();
    // Turns toward the target at 200 degrees a second, then runs the callback.
    engine::Routine TurnFucntion(engine::Vector3 target, CallBackFunction callback);

    // The chance that an attack of hit value against avoid value lands:
    // 1 - a / (h + a) of the values over 100, at least 0.96 for a hit value
    // above 50 and 0.1 otherwise; 0 when both are 0.
    static double HitChance(double hitValue, double avoidValue);

    void OnDestroy() override { DeleteFile(); }
};
