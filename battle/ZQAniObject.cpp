/*
 * Drives the clips of a skeleton actor: plain ones that just start, and timed ones that run
 * callbacks at set moments and hold the actor meanwhile. Create finds the skeleton the other
 * methods work on. A timed clip goes from SetAnimation into the IAnimation routine, which ends in
 * SetMove, so the actor falls back to its run clip. m_bPlayed is the hold, and m_nPlay numbers the
 * timed clips so that an old routine cannot release a newer clip's hold.
 */
#include "battle/ZQAniObject.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"

using engine::spine::SkeletonAnimation;
using ZQEnum::AnimState;

// Members missing from this list start at their defaults: no m_kSkeleton, no coroutine, m_bPlayed
// false and m_nPlay 0. A new member that copies should keep has to be added here.
ZQAniObject::ZQAniObject(const ZQAniObject& o)
    : ZQObject(o),
      m_gAttachDummy(o.m_gAttachDummy),
      m_kskeletonAnimation(o.m_kskeletonAnimation),
      CurrentAnimation(o.CurrentAnimation),
      _aniSpeed(o._aniSpeed) {}

void ZQAniObject::Create(const std::string& szskin, int id, double hp, double damage) {
    ZQObject::Create(szskin, id, hp, damage);
    SkeletonAnimation* anim = gameObject()->GetComponentInChildren<SkeletonAnimation>(true);
    m_kskeletonAnimation = anim;
    m_kSkeleton = anim ? anim->skeleton() : nullptr;
    if (m_kSkeleton) {
        m_kSkeleton->SetSkin(szskin);
        // A new skin alone leaves the slots with their old attachments; the setup pose makes them
        // take the new skin's.
        m_kSkeleton->SetSlotsToSetupPose();
    }
    auto* box = gameObject()->GetComponent<engine::BoxCollider2D>();
    if (!box) {
        box = gameObject()->AddComponent<engine::BoxCollider2D>();
        // Only a box made here is fitted; one that the object already has keeps its size. Both
        // become triggers.
        FitBox(*box);
    }
    box->isTrigger(true);
}

void ZQAniObject::FitBox(engine::BoxCollider2D& box) {
    engine::Renderer* r = nullptr;
    if (auto* anim = m_kskeletonAnimation.Get()) r = anim->GetComponent<engine::Renderer>();
    if (!r) r = gameObject()->GetComponentInChildren<engine::Renderer>(true);
    if (!r) return;
    const engine::Bounds b = r->bounds();
    const engine::Vector3 s = transform().lossyScale();
    // nothing drawn yet, or a flattened actor: the engine's unit box stays
    if (!(b.size.x > 0 && b.size.y > 0) || s.x == 0 || s.y == 0) return;
    // The bounds are in world units and the box size is local, so the scale is divided out: a
    // width of 2 at scale 0.5 gives 4. A mirrored actor has a negative scale, hence the absolute
    // value.
    box.size({b.size.x / std::fabs(s.x), b.size.y / std::fabs(s.y)});
    const engine::Vector3 c = transform().InverseTransformPoint(b.center);
    box.offset({c.x, c.y});
}

const char* ZQAniObject::ClipName(AnimState state) {
    switch (state) {
        case AnimState::run: return "run";
        case AnimState::attack01: return "attack01";
        case AnimState::attack02: return "attack02";
        case AnimState::hit: return "hit";
        case AnimState::die: return "die";
        case AnimState::skill01: return "skill01";
        case AnimState::skill02: return "skill02";
        case AnimState::skill03: return "skill03";
        case AnimState::skill04: return "skill04";
        case AnimState::skill05: return "skill05";
        case AnimState::attack03: return "attack03";
        case AnimState::attack04: return "attack04";
        case AnimState::idle:
        case AnimState::none: break;
    }
    return "idle";
}

// The state-based methods get their clip names through this virtual call, so a subclass can rename
// clips in one place.
std::string ZQAniObject::GetAniString(AnimState state) { return ClipName(state); }

bool ZQAniObject::HasClip(const std::string& name) {
    SkeletonAnimation* anim = m_kskeletonAnimation.Get();
    return anim && anim->skeleton()->Data()->FindAnimation(name) != nullptr;
}

bool ZQAniObject::PlayClip(const std::string& name, bool loop) {
    // This also proves that the skeleton handle is live, which the next line relies on.
    if (!HasClip(name)) return false;
    m_kskeletonAnimation->state()->SetAnimation(0, name, loop);
    return true;
}

void ZQAniObject::SetSkin(const std::string& szskin) {
    if (!m_kSkeleton) return;
    m_kSkeleton->SetSkin(szskin);
    m_kSkeleton->SetSlotsToSetupPose();
}

void ZQAniObject::SetMove() {
    if (m_bDieFlag) return;
    const std::string run = GetAniString(AnimState::run);
    if (!HasClip(run)) return;
    // A timed clip leaves its attack speed on the skeleton, so the run speed has to be set again
    // here.
    m_kskeletonAnimation->timeScale(GetRunTimeScale());
    PlayClip(run, true);
}

void ZQAniObject::SetIdle() { PlayClip(GetAniString(AnimState::idle), true); }

float ZQAniObject::SetAttack() {
    ClearDetect();
    return 0;
}

// Leaves m_bPlayed alone: a timed clip's callbacks still come at their times even when this
// replaces its picture on track 0.
void ZQAniObject::SetAnimation(const std::string& szAni, bool bloop) {
    if (SkeletonAnimation* anim = m_kskeletonAnimation.Get()) anim->state()->SetAnimation(0, szAni, bloop);
}

float ZQAniObject::SetAnimation(const std::string& szAni, CallBackFunction startFunc, float startTime,
                                CallBackFunction eventFunc, float eventTime) {
    if (m_bPlayed) return 0;
    // Set before the routine starts, so that a callback asking for another timed clip is refused
    // with 0.
    m_bPlayed = true;
    float anitime = 0.5f;
    if (SkeletonAnimation* anim = m_kskeletonAnimation.Get())
        if (auto clip = anim->skeleton()->Data()->FindAnimation(szAni)) anitime = clip->Duration();
    const uint32_t play = ++m_nPlay;
    m_NowCoroutine = engine::Runtime::StartRoutine(
        *this, IAnimation(szAni, std::move(startFunc), startTime, std::move(eventFunc), eventTime, anitime, play),
        "IAnimation");
    // refused (the actor is off): nothing plays, so nothing holds the actor
    if (!m_NowCoroutine.IsRunning() && m_nPlay == play) {
        m_bPlayed = false;
        return 0;
    }
    return anitime;
}

float ZQAniObject::SetAnimation(AnimState state, CallBackFunction startFunc, float startTime,
                                CallBackFunction eventFunc, float eventTime) {
    return SetAnimation(GetAniString(state), std::move(startFunc), startTime, std::move(eventFunc), eventTime);
}

namespace {

// Releases the actor when the clip routine ends for any reason: its last
// step, a stop, a deactivation or the object's end.
struct PlayedRelease {
    engine::Handle<ZQAniObject> actor;
    uint32_t play;
    // Points into the actor, so it may be read only after the handle has shown that the actor
    // still exists.
    uint32_t* current;
    ~PlayedRelease() {
        // If clip 3 has released the actor and clip 4 starts before routine 3 ends, m_nPlay is 4
        // and the flag stays with clip 4.
        if (ZQAniObject* a = actor.Get(); a && *current == play) a->m_bPlayed = false;
    }
};

}  // namespace

// The name and callbacks are taken by value because the routine outlives the call that started it.
engine::Routine ZQAniObject::IAnimation(std::string szAni, CallBackFunction startFunc, float startTime,
                                        CallBackFunction eventFunc, float eventTime, float anitime, uint32_t play) {
    PlayedRelease release{engine::Handle<ZQAniObject>(this), play, &m_nPlay};
    // Without the clip the picture stays as it is, but the waits and callbacks below still run.
    if (HasClip(szAni)) {
        SkeletonAnimation* anim = m_kskeletonAnimation.Get();
        anim->state()->SetAnimation(0, szAni, false);
        anim->loop(false);
        anim->timeScale(szAni == "run" || szAni == "idle" ? 1.0f : GetAttackTimeScale());
    }
    CurrentAnimation = szAni;
    co_await engine::WaitForSeconds(startTime);
    if (startFunc) startFunc();
    co_await engine::WaitForSeconds(eventTime - startTime);
    if (eventFunc) eventFunc();
    // With start 0.2, event 0.5 and length 1.0 the waits are 0.2, 0.3 and 0.3, so the release
    // comes at 0.8.
    co_await engine::WaitForSeconds(anitime - eventTime - startTime);
    // Cleared before SetMove, so an override that starts a timed clip there is not refused.
    m_bPlayed = false;
    SetMove();
    co_await engine::NextFrame{};
}

void ZQAniObject::SetDie() {
    // With the flag set first, a pending NextAni or the end of a timed clip cannot replace the die
    // clip with idle or run.
    m_bDieFlag = true;
    DelObject();
    DieAni();
}

void ZQAniObject::DieAni() { PlayClip(GetAniString(AnimState::die), false); }

void ZQAniObject::SetHit() {
    // Without a hit clip nothing was interrupted, so no return to idle is scheduled.
    if (PlayClip(GetAniString(AnimState::hit), false)) Invoke("NextAni", 0.5f);
}

void ZQAniObject::NextAni() {
    if (!m_bDieFlag) SetIdle();
}

void ZQAniObject::SetColor(engine::Color colour) {
    if (m_kSkeleton) m_kSkeleton->SetColor(colour);
}

void ZQAniObject::HitColor(engine::Color colour) {
    if (gameObject()->activeInHierarchy()) StartCoroutine(IHitColor(colour));
}

engine::Routine ZQAniObject::IHitColor(engine::Color colour) {
    SkeletonAnimation* anim = m_kskeletonAnimation.Get();
    engine::Handle<engine::MeshRenderer> renderer(anim ? anim->GetComponent<engine::MeshRenderer>() : nullptr);
    if (!renderer) co_return;
    engine::MaterialPropertyBlock block;
    block.SetColor("_Black", colour);
    // A property block changes this renderer alone, not the material it shares with others.
    renderer->SetPropertyBlock(block);
    co_await engine::WaitForSeconds(0.3f);
    block.SetColor("_Black", engine::Color::black());
    // The renderer can be destroyed during the wait, so the handle is resolved again.
    if (auto* r = renderer.Get()) r->SetPropertyBlock(block);
}

engine::Routine ZQAniObject::IEventFunc(CallBackFunction callback, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (callback) callback();
}

// SetHit invokes NextAni by its name as a string, so a rename has to change both places.
ENGINE_METHODS(ZQAniObject, ENGINE_METHOD(ZQAniObject, NextAni), ENGINE_METHOD(ZQAniObject, SetIdle),
               ENGINE_METHOD(ZQAniObject, SetHit), ENGINE_METHOD(ZQAniObject, DieAni),
               ENGINE_METHOD(ZQAniObject, SetMove))
