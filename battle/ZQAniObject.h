#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "battle/ZQObject.h"
#include "data/ZQEnum.h"
#include "engine/Collider2D.h"
#include "engine/Skeleton.h"
#include "engine/SkeletonAnimation.h"
#include "lib/ZQCallbacks.h"

// An actor drawn by a skeleton: clips by state, skins, the hit flash and the
// timed clip every attack rests on. Every clip plays on track 0.
class ZQAniObject : public ZQObject {
    ENGINE_COMPONENT(ZQAniObject, ZQObject)
public:
    ZQAniObject() = default;
    // A copy is not mid-clip and finds its skeleton at its own Create.
    ZQAniObject(const ZQAniObject& o);

    engine::Handle<engine::GameObject> m_gAttachDummy;
    engine::Handle<engine::spine::SkeletonAnimation> m_kskeletonAnimation;
    std::shared_ptr<engine::spine::Skeleton> m_kSkeleton;
    // The clip last started by the timed clip routine.
    std::string CurrentAnimation;
    engine::Coroutine m_NowCoroutine;
    float _aniSpeed = 0;
    // A timed clip is playing; no new one starts meanwhile. Cleared when its
    // routine ends, whatever ends it.
    bool m_bPlayed = false;

    // ---- overrides ----
    void SetColor(engine::Color colour) override;
    void SetDie() override;
    void Create(const std::string& szskin, int id, double hp, double damage) override;
    void SetMove() override;
    float SetAttack() override;
    void SetStop() override {}
    void HitColor(engine::Color colour) override;

    // ---- virtual operations of this layer ----
    virtual float GetAttackTimeScale() { return 1; }
    virtual float GetRunTimeScale() { return 1; }
    virtual std::string GetAniString(ZQEnum::AnimState state);
    // The clip a state plays; "idle" for idle, none and anything else.
    static const char* ClipName(ZQEnum::AnimState state);
    virtual void SetSkin(const std::string& szskin);
    virtual void SetIdle();
    virtual void SetHit();

    bool IsPlay() const { return m_bPlayed; }
    // Track 0 plays the clip with the loop flag.
    void SetAnimation(const std::string& szAni, bool bloop);
    // The timed clip: played once, the start callback at the start time, the
    // event callback at the event time, the actor released the start time
    // before the clip's end. Returns the clip's length (0.5 s for a clip the
    // skeleton lacks), or 0 while another timed clip plays.
    float SetAnimation(const std::string& szAni, CallBackFunction startFunc, float startTime,
                       CallBackFunction eventFunc, float eventTime);
    float SetAnimation(ZQEnum::AnimState state, CallBackFunction startFunc, float startTime,
                       CallBackFunction eventFunc, float eventTime);
    void DieAni();
    void NextAni();
    engine::GameObject* GetAttachDummy() const { return m_gAttachDummy.Get(); }
    // Waits the seconds, then runs the callback.
    engine::Routine IEventFunc(CallBackFunction callback, float seconds);

protected:
    // The skeleton data holds the clip.
    bool HasClip(const std::string& name);
    // Track 0 plays the clip when the skeleton holds it.
    bool PlayClip(const std::string& name, bool loop);

private:
    engine::Routine IAnimation(std::string szAni, CallBackFunction startFunc, float startTime,
                               CallBackFunction eventFunc, float eventTime, float anitime, uint32_t play);
    engine::Routine IHitColor(engine::Color colour);
    // Gives a box trigger the size of what the actor draws.
    void FitBox(engine::BoxCollider2D& box);

    uint32_t m_nPlay = 0;  // which timed clip the flag belongs to
};
