/*
 * Plays a clip on one skeleton and queues a looping "appearance" behind it. Update requests a clip
 * when m_nAnimation differs from m_nPrev, while the button in OnGUI requests the first attack
 * directly and leaves both fields alone. Both go through SetAnimation, which maps the number to a
 * clip name and looks it up in the skeleton data before playing it.
 */
#include "tools/preview/SpineAniTool.h"

#include "engine/DebugButtons.h"
#include "engine/Log.h"
#include "engine/SkeletonData.h"

namespace {
constexpr float kMissing = 0.5f;
constexpr const char* kAfter = "appearance";
constexpr const char* kNoClip = "애니메이션 없음";
}  // namespace

std::string SpineAniTool::GetAniString(int32_t state) {
    switch (state) {
        case 1: return "attack01";
        case 2: return "attack02";
        case 3: return "attack03";
        case 4: return "attack04";
        default: return kAfter;
    }
}

void SpineAniTool::Start() {
    if (auto* s = m_kskeletonAnimation.Get()) m_kSkeleton = s->skeleton();
}

void SpineAniTool::Update() {
    if (m_nAnimation == m_nPrev) return;
    SetAnimation(m_nAnimation);
    // Stored even when the clip was missing, so a bad value is logged once and not on every frame.
    m_nPrev = m_nAnimation;
}

float SpineAniTool::SetAnimation(int32_t state) {
    const std::string clip = GetAniString(state);
    auto* anim = m_kskeletonAnimation.Get();
    // Until Start has cached a skeleton, the component's own is used. With neither, data stays
    // null and the clip counts as missing.
    std::shared_ptr<engine::spine::SkeletonData> data =
        m_kSkeleton ? m_kSkeleton->Data() : anim && anim->skeleton() ? anim->skeleton()->Data() : nullptr;
    auto found = data ? data->FindAnimation(clip) : nullptr;
    if (!found || !anim || !anim->state()) {
        engine::Log::Info(std::string(kNoClip) + clip);
        return kMissing;
    }
    // State 0 has no clip of its own: GetAniString gives "appearance" for it, played here as a
    // loop. Attack clips play once.
    const bool run = state == static_cast<int32_t>(AnimState::run);
    anim->state()->SetAnimation(0, clip, run);
    anim->loop(run);
    // The requested clip is already playing at this point; without "appearance" nothing is queued
    // behind it.
    if (!data->FindAnimation(kAfter)) {
        engine::Log::Info(std::string(kNoClip) + kAfter);
        return kMissing;
    }
    anim->state()->AddAnimation(0, kAfter, true, 0);
    return found->Duration();
}

void SpineAniTool::OnGUI() {
    if (!engine::DebugButtons::Button({0, 0, 100, 100}, "click")) return;
    SetAnimation(static_cast<int32_t>(AnimState::attack01));
    if (auto* legacy = m_kAnimation.Get()) legacy->Play("simob1");
}

ENGINE_METHODS(SpineAniTool, ENGINE_METHOD(SpineAniTool, SetAnimation))
