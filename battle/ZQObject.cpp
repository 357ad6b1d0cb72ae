/*
 * Carries a battle actor from creation to removal. Create fills in the id, team, hit box and
 * anchors, which the position getters and the text and particle calls then read. Hit is the
 * centre: after its refusals it takes the attacker's damage, rolls HitChance, and either shows the
 * number and lowers HP or shows a miss. When HP runs out it calls SetDie, which has DelObject
 * remove the object after a delay. Hit's steps are largely virtual, so an actor type can replace
 * one and keep the sequence.
 */
#include "battle/ZQObject.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "battle/DamageBall.h"
#include "battle/ZQPoolManager.h"
#include "data/ZQGlobal.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "lib/ZQLib.h"
#include "lib/ZQMath.h"
#include "lib/ZQTOOL.h"

using engine::Vector3;

void ZQObject::Show(bool bflag) {
    if (auto* v = m_visible.Get()) v->SetActive(bflag);
}

std::string ZQObject::GetName() { return gameObject()->name(); }

void ZQObject::SetColor(engine::Color colour) { ZQLib::SetColorChild(gameObject(), colour); }

void ZQObject::DelObject() { engine::Destroy(gameObject(), 2.0f); }

// The flag goes up first, so that Hit refuses this actor as an attacker during the delay before it
// is removed.
void ZQObject::SetDie() {
    m_bDieFlag = true;
    DelObject();
}

void ZQObject::SetPos(Vector3 pos) { transform().position(pos); }

void ZQObject::SetYaw(float yaw) { transform().eulerAngles({0, yaw, 0}); }

float ZQObject::GetYaw() { return transform().eulerAngles().y; }

void ZQObject::SetBuffer(const engine::Bytes& bytes) {
    try {
        m_kJSon.SetData(bytes);
    } catch (const std::exception& e) {
        engine::Log::Warning("ZQObject " + gameObject()->name() + ": actor data refused: " + e.what());
    }
}

void ZQObject::SetMaxHP(double hp) { m_MaxHP = m_NowHP = hp; }

void ZQObject::UpdateHitHP(double damage) { m_NowHP = m_NowHP < damage ? 0 : m_NowHP - damage; }

void ZQObject::SetMaxMana(double mana) { m_MaxMana = m_NowMana = mana; }

double ZQObject::GetManaRate() {
    if (m_MaxMana == 0) return 0;
    return static_cast<float>(m_NowMana / m_MaxMana);
}

void ZQObject::Close() {
    if (auto* pooled = gameObject()->GetComponentInParent<Pool_Lifetime>()) pooled->Close();
    else gameObject()->SetActive(false);
}

void ZQObject::Create(const std::string& szskin, int id, double, double) {
    gameObject()->name(szskin);
    // Must be set before SetTeam, whose base form builds the team number from it: id 7 gives team
    // 1007.
    m_nID = id;
    m_bLoad = false;
    SetTeam();
    // below the actor's own object: a hit box on the root would switch the actor off
    m_gDamageBall = nullptr;
    for (const auto& child : gameObject()->children())
        if (auto* ball = child->GetComponentInChildren<DamageBall>(true)) {
            m_gDamageBall = ball;
            ball->gameObject()->SetActive(false);
            break;
        }
    // These names must match children of the actor. m_ShootDummy is not looked up here; while it
    // is unset, GetShootPos gives the actor's own position.
    m_HitDummy = ZQLib::FindChild(gameObject(), "HitDummy");
    m_TextDummy = ZQLib::FindChild(gameObject(), "TextDummy");
    m_AttackDist = ZQLib::FindChild(gameObject(), "AttackDist");
}

Vector3 ZQObject::GetHitPos() {
    // every actor template carries the anchor; without one the actor's own place stands in
    Vector3 p = m_HitDummy ? m_HitDummy->transform().position() : GetPosition();
    p.x -= 1.3f;
    return p;
}

Vector3 ZQObject::GetAttackPos() { return m_AttackDist ? m_AttackDist->transform().position() : GetPosition(); }

void ZQObject::CopyTransPos(Vector3 pos, float yaw) {
    if (!gameObject()->activeInHierarchy()) return;
    transform().position(pos);
    SetYaw(yaw);
    m_bCheckflag = true;
}

void ZQObject::SetTag(const std::string& tag) { ZQLib::SetObjectTag(gameObject(), tag); }

void ZQObject::SetDirection(Vector3 target) { SetYaw(ZQMath::GetLookYaw(GetPosition(), target)); }

void ZQObject::Rotate(Vector3 euler) { transform().eulerAngles(euler); }

void ZQObject::DoRotate(Vector3 euler, float seconds) { ZQTOOLLIB::ZQTOOL::DORotate(gameObject(), euler, seconds); }

// Hit 40 against avoid 60 gives 1 - 0.6 / 1 = 0.4, which stands, being above 0.1. Hit 100 against
// avoid 100 gives 0.5, raised to 0.96. Hit exactly 50 still has the lower floor.
double ZQObject::HitChance(double hitValue, double avoidValue) {
    const double h = hitValue / 100;
    const double a = avoidValue / 100;
    // nothing to weigh: the attack misses rather than rolling against 0/0
    if (h + a == 0) return 0;
    const double chance = 1 - a / (h + a);
    // Infinite values can give NaN here, and std::max would hand it back, because NaN compares
    // false with the floor.
    if (std::isnan(chance)) return 0;
    const double floor = h > 0.5 ? static_cast<double>(0.96f) : static_cast<double>(0.1f);
    return std::max(chance, floor);
}

// False covers a refusal, a miss and a kill alike, so a caller that must tell them apart has to
// look at the actor's state.
bool ZQObject::Hit(ZQObject* killer) {
    if (ZQGlobal::g_GameStop) return false;
    if (!killer || killer->m_bDieFlag) return false;
    // Written as a negated test so that NaN also counts as no HP.
    if (!(GetHP() > 0)) return false;
    if (NTeam == killer->NTeam) return false;

    // Recorded before the roll, so an attack that misses also puts this actor in the attacker's
    // list.
    killer->AddHitter(this);
    m_gKiller = killer;
    // Must come before the critical flags are read, since they describe the last damage roll.
    const double damage = killer->GetTotalDamage();
    const double chance = HitChance(killer->GetHitValue(), GetAvoidValue());
    if (ZQGlobal::IsRate(static_cast<float>(chance))) {
        HitReAction(damage, killer->m_bCriDamage, killer->m_bCriDamage2);
        UpdateHitHP(damage);
        if (!(GetHP() > 0)) {
            SetDie();
            return false;
        }
        return true;
    }
    if (auto* pool = ZQPoolManager::Instance()) pool->RunAvoidDamageText(m_TextDummy.Get(), 2.0f, "DamageText");
    HitColor({1, 235.0f / 255.0f, 4.0f / 255.0f, 1});
    return false;
}

void ZQObject::HitReAction(double damage, bool critical, bool critical2) {
    auto* pool = ZQPoolManager::Instance();
    if (!pool) return;
    // critical2 counts only together with critical: true and true give 2, false and true give 0.
    const int mode = critical ? (critical2 ? 2 : 1) : 0;
    pool->RunDamageText(m_TextDummy.Get(), damage, mode, 5.0f, "DamageText");
    pool->RunParticle(m_HitDummy.Get(), {0, 0, -0.8f}, Vector3::one(), m_szHit, 2.0f, nullptr);
}

void ZQObject::StunMove() {
    if (auto* ani = m_Ani.Get()) ani->Play("Stun");
}

Vector3 ZQObject::GetPosition() const { return transform().position(); }

float ZQObject::GetDist() const { return transform().position().x; }

Vector3 ZQObject::GetShootPos() const { return m_ShootDummy ? m_ShootDummy->transform().position() : GetPosition(); }

void ZQObject::UpdateMana(double amount) { m_NowMana = m_NowMana < amount ? 0 : m_NowMana - amount; }

// Null is turned away first, because the handle of a destroyed actor also yields null and would
// match it.
bool ZQObject::IsHitter(const ZQObject* obj) const {
    if (!obj) return false;
    return std::any_of(m_kDetected.begin(), m_kDetected.end(), [obj](const auto& h) { return h.Get() == obj; });
}

void ZQObject::DontInfoView() {
    if (auto* v = m_gInfoView.Get()) v->SetActive(false);
}

void ZQObject::SetRotate(Vector3 euler) { transform().eulerAngles(euler); }

// Shifts under 0.00001 units count as standing still, while yaw is compared exactly. The stored
// place changes only when true is returned, so slow drift adds up until it is reported.
bool ZQObject::IsMoved() {
    const Vector3 pos = GetPosition();
    const Vector3 d = pos - m_vPrePos;
    const float yaw = GetYaw();
    if (Vector3::Dot(d, d) < 1e-10f && yaw == m_fPrevYaw) return false;
    m_vPrePos = pos;
    m_fPrevYaw = yaw;
    return true;
}

Vector3 ZQObject::VStartPos() {
    if (Vector3::Dot(vStartPos, vStartPos) < 1e-10f) vStartPos = GetPosition();
    return vStartPos;
}

engine::Routine ZQObject::TurnFucntion(Vector3 target, CallBackFunction callback) {
    Vector3 vRot = transform().eulerAngles();
    const Vector3 pos = GetPosition();
    // Measured once, so a target that moves later is not followed. Yaw 0 faces +z; a target
    // straight along +x gives 90.
    const float yaw = std::atan2(target.x - pos.x, target.z - pos.z) * ZQMath::Rad2Deg;
    const float fdist = ZQMath::GetAngleDist(vRot.y, yaw);
    const int fdir = ZQMath::GetAngleDir(vRot.y, yaw);
    float turned = 0;
    for (;;) {
        const float step = 200.0f * engine::Time::deltaTime();
        turned += step;
        vRot.y += step * static_cast<float>(fdir);
        // The step that would pass the target angle is not applied, so the turn ends up to one
        // step short: at 0.02 s a frame, a step is 4 degrees and a turn of 90 stops at 88.
        if (turned > std::fabs(fdist)) break;
        Rotate(vRot);
        co_await engine::NextFrame{};
    }
    if (callback) callback();
}

ENGINE_METHODS(ZQObject, ENGINE_METHOD(ZQObject, DontInfoView), ENGINE_METHOD(ZQObject, MsgText),
               ENGINE_METHOD(ZQObject, SetTeamColorBar), ENGINE_METHOD(ZQObject, ClearDetect),
               ENGINE_METHOD(ZQObject, StunMove), ENGINE_METHOD(ZQObject, DelObject), ENGINE_METHOD(ZQObject, SetDie),
               ENGINE_METHOD(ZQObject, Close))
