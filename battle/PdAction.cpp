/*
 * Applies an animated show to the scene. Begin binds the mob, the banner and the animation player
 * and unlocks Update, which returns early until then; SetAni starts a clip. That clip writes the
 * animated fields, and Update turns them into mob clips, visibility, banner calls and camera
 * shake. Clips and banner start on a change, so the previous values are stored after the
 * comparison.
 */
#include "battle/PdAction.h"

#include <algorithm>

#include "battle/CameraShake.h"
#include "battle/ZQHero.h"
#include "data/ZQGlobal.h"
#include "engine/Runtime.h"
#include "lib/ZQMath.h"
#include "ui/NoticeMessage.h"

void PdAction::Begin(PdAction* action, ZQAniObject* kMob) {
    if (action) action->Begin(kMob);
}

void PdAction::Begin(ZQAniObject* kMob) {
    // A banner found once is kept; a failed lookup is tried again at the next Begin.
    if (!m_gTitle)
        if (engine::GameObject* banner = ZQGlobal::FindObject("BossTitle"))
            m_gTitle = engine::Handle<BossTitle>(banner->GetComponent<BossTitle>());
    m_kAnimation = engine::Handle<engine::Animation>(GetComponent<engine::Animation>());
    m_kAniObject = engine::Handle<ZQAniObject>(kMob);
    m_bBegin = true;
}

float PdAction::SetAni(const std::string& szAni) {
    // Forgetting the last index lets the new show start with the same mob clip the previous one
    // ended on.
    PrveAniNumber = -1;
    NoticeMessage::Show(szAni + "실행!");
    auto* anim = GetComponent<engine::Animation>();
    if (!anim) return 0;
    if (!anim->Play(szAni)) return 0;
    const auto clip = anim->GetClip(szAni);
    return clip ? clip->length : 0.0f;
}

void PdAction::Close() { engine::Destroy(m_gBoss.Get()); }

void PdAction::Update() {
    if (!m_bBegin) return;
    ZQAniObject* mob = m_kAniObject.Get();
    // -1 leaves PrveAniNumber untouched, so the sequence 2, -1, 2 plays clip 2 only once unless
    // ResetAction runs in between.
    if (Ani >= 0) {
        if (Ani != PrveAniNumber && mob && static_cast<std::size_t>(Ani) < m_aniString.size())
            mob->SetAnimation(m_aniString[static_cast<std::size_t>(Ani)], false);
        PrveAniNumber = Ani;
    }
    if (ZQHero* hero = ZQHero::Instance()) hero->Show(m_Hero);
    if (mob) mob->Show(m_BossMob);
    if (BossTitle* title = m_gTitle.Get()) {
        if (!m_Title)
            title->Clear();
        else if (!m_pTitleflag)
            title->Begin();
    }
    m_pTitleflag = m_Title;
    ApplyCamera();
}

void PdAction::ApplyCamera() {
    engine::GameObject* cam = m_gCamera.Get();
    const float now = engine::Time::time();
    // The rest position is taken only on the frame shaking starts; later frames would read an
    // already displaced camera. Its height is set to 0.3, whatever the camera had.
    if (m_CameraPlay && !m_pCameraflag && cam) {
        const engine::Vector3 p = cam->transform().position();
        SaveCameraStartPos = {p.x, 0.3f, p.z};
    }
    if (m_CameraPlay) {
        // Progress through the current jolt: with CamLooptime 0.2 and a start at 10.0, time 10.1
        // gives 0.5. Past 1, a new offset is drawn and the clock restarts.
        const float a = (now - m_fStart) / CamLooptime;
        if (a > 1) {
            m_vShake = CameraShake::RandomShake();
            m_fStart = now;
            if (cam) cam->transform().position(SaveCameraStartPos);
        }
        const float s = std::clamp(ZQMath::GetCycle(a), 0.0f, 1.0f);
        if (cam) cam->transform().position(SaveCameraStartPos + m_vShake * (CamSize * s));
    } else if (m_pCameraflag && cam) {
        cam->transform().position(SaveCameraStartPos);
    }
    m_pCameraflag = m_CameraPlay;
}

ENGINE_FIELDS(PdAction, ENGINE_FIELD(PdAction, Ani), ENGINE_FIELD(PdAction, m_Hero), ENGINE_FIELD(PdAction, m_BossMob),
              ENGINE_FIELD(PdAction, m_Title), ENGINE_FIELD(PdAction, m_CameraPlay))
ENGINE_METHODS(PdAction, ENGINE_METHOD(PdAction, ResetAction), ENGINE_METHOD(PdAction, Close),
               ENGINE_METHOD(PdAction, IsPlay))
