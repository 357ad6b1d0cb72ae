/*
 * Runs a boss that gains levels instead of dying. Its full HP and damage grow with the level;
 * UpdateHitHP lifts the level at once for a hit that reaches the full HP, and SetDie answers empty
 * HP with a level and a refill. Create copies the show controller from the template and starts
 * IRun, which plays clips on that copy until Close destroys it. RegisterTemplates builds the
 * object these methods rely on, so its child and clip names must agree with theirs.
 */
#include "battle/ZQSimob.h"

#include <algorithm>
#include <cmath>

#include "engine/Animation.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Resources.h"
#include "engine/SkeletonAnimation.h"
#include "lib/ZQLib.h"
#include "lib/ZQWhole.h"

using engine::GameObject;

// The base version is not called, so the die flag stays down and the object is not removed. The
// level must rise first, because GetMaxHP depends on it; at kMaxLevel the HP is merely refilled.
void ZQSimob::SetDie() {
    NLevel(std::min(NLevel() + 1, kMaxLevel));
    SetMaxHP(GetMaxHP());
}

double ZQSimob::GetMaxHP() { return hp * Squared(); }

double ZQSimob::GetDamage() { return damage * Squared(); }

void ZQSimob::UpdateHitHP(double val) {
    // each level whose full HP the hit reaches is gained: the first level
    // left standing is the smallest L with hp x L^2 above the hit, found
    // without stepping one level at a time through a huge hit
    if (hp > 0 && val >= GetMaxHP()) {
        // With hp 100, a hit of 500 has a root of about 2.24 and gives 3, as 400 is reached and
        // 900 is not. A hit of exactly 400 also gives 3, since equal counts as reached.
        const double root = std::sqrt(val / hp);
        double next = std::floor(root) + 1;
        // the square root may be off by one either way at the edges
        while (next > 1 && hp * (next - 1) * (next - 1) > val) next -= 1;
        while (hp * next * next <= val && next < kMaxLevel) next += 1;
        // Capped while still a double, so a huge root is not converted to int. The max below keeps
        // the level from dropping.
        const double capped = std::min(next, static_cast<double>(kMaxLevel));
        NLevel(std::max(NLevel(), ZQWhole::ToInt(capped)));
    } else if (!(hp > 0)) {
        engine::Log::Warning("ZQSimob: hp per level must be above 0");
    }
    ZQAniObject::UpdateHitHP(val);
}

void ZQSimob::Close() {
    // Create makes a new show from the template, so a boss created again would hold two if the old
    // one stayed.
    if (PdAction* show = m_kPdAction.Get()) engine::Destroy(show->gameObject());
    m_kPdAction = nullptr;
    ZQAniObject::Close();
}

void ZQSimob::Create(const std::string& szskin, int id, double bossHp, double bossDamage) {
    ZQAniObject::Create(szskin, id, bossHp, bossDamage);
    SetMaxHP(bossHp);
    // under the boss, so that the show goes where the boss goes
    if (PdAction* t = m_kPrefab.Get()) {
        GameObject* show = engine::Instantiate(*t->gameObject(), gameObject());
        // the template's own controller rests switched off; its copy runs
        if (show) show->SetActive(true);
        m_kPdAction = engine::Handle<PdAction>(show ? show->GetComponent<PdAction>() : nullptr);
    }
    // The show must be in place by now, as IRun hands it to PdAction::Begin first.
    StartCoroutine("IRun");
    gameObject()->name("BossMob");
}

// Without the anchor this gives the world origin, where the base version gives the actor's own
// position.
engine::Vector3 ZQSimob::GetAttackPos() {
    GameObject* at = ZQLib::FindChild(gameObject(), "AttackDist");
    return at ? at->transform().position() : engine::Vector3{};
}

std::string ZQSimob::GetAniString(ZQEnum::AnimState state) {
    using ZQEnum::AnimState;
    switch (state) {
        case AnimState::attack01: return "attack01";
        case AnimState::attack02: return "attack02";
        // The clip list in RegisterTemplates has none for hit or die, so both use idle.
        case AnimState::hit:
        case AnimState::die: return "idle";
        case AnimState::skill01: return "skill01";
        case AnimState::skill02: return "skill02";
        case AnimState::skill03: return "skill03";
        case AnimState::skill04: return "skill04";
        case AnimState::skill05: return "skill05";
        default: return "appearance";
    }
}

int ZQSimob::GetScore() const {
    const int level = std::clamp(NLevel(), 0, kMaxLevel);
    const float rate = m_MaxHP != 0 ? static_cast<float>(m_NowHP) / static_cast<float>(m_MaxHP) : 0.0f;
    // Level 7 with a quarter of its HP left scores 7 x 1000 + 250 = 7250. A rate that is not
    // finite counts as 0, because NaN would pass through clamp.
    const float part = std::isfinite(rate) ? std::clamp(rate, 0.0f, 1.0f) * 1000.0f : 0.0f;
    return level * 1000 + ZQWhole::ToInt(part);
}

void ZQSimob::SetStartAni() {
    if (auto* anim = m_Ani.Get()) anim->Play("simob0");
    SetIdle();
}

engine::Routine ZQSimob::IRun() {
    PdAction::Begin(m_kPdAction.Get(), this);
    co_await engine::WaitForSeconds(2);
    auto play = [this](const std::string& clip) {
        // Fetched anew for each clip, since Close may destroy the show during a wait.
        PdAction* show = m_kPdAction.Get();
        return show ? show->SetAni(clip) : 0.0f;
    };
    co_await engine::WaitForSeconds(play("simob0"));
    for (;;) {
        const int r = engine::Device::RandomRange(1, 5);
        // If SetAni returns 2.5, the next clip follows after 5.5 s. Without a show the wait is
        // still 3 s, so the loop does not spin.
        co_await engine::WaitForSeconds(play("simob" + std::to_string(r)) + 3);
    }
}

void ZQSimob::RegisterTemplates() {
    static const char* const kLooks[] = {"Simob_RiftLord"};
    for (const char* look : kLooks) {
        const std::string name = look;
        engine::Templates::Register("Prefabs/" + name, [name](GameObject& root) {
            root.AddComponent<ZQSimob>();
            auto* body = GameObject::Create("Body", &root);
            engine::spine::SkeletonAnimation::AddToGameObject(
                body, engine::Resources::Load<engine::spine::SkeletonDataAsset>("Spine/" + name));
            // ZQObject::Create searches for HitDummy, TextDummy and AttackDist by these names.
            GameObject::Create("HitDummy", &root)->transform().localPosition({0, 1.5f, 0});
            GameObject::Create("TextDummy", &root)->transform().localPosition({0, 3, 0});
            GameObject::Create("AttackDist", &root)->transform().localPosition({-1.5f, 0, 0});
            GameObject::Create("HPbar", &root)->transform().localPosition({0, 3.4f, 0});
            // the show controller Create copies: its clips drive the boss's clips,
            // who is shown and the banner
            auto* production = GameObject::Create("Production", &root);
            production->SetActive(false);
            auto* show = production->AddComponent<PdAction>();
            show->m_aniString = {"appearance", "idle",    "attack01", "attack02", "skill01",
                                 "skill02",    "skill03", "skill04",  "skill05"};
            show->m_Hero = true;
            show->m_BossMob = true;
            auto* player = production->AddComponent<engine::Animation>();
            for (int i = 0; i < kShowClips; ++i) {
                const std::string clip = "simob" + std::to_string(i);
                // A missing clip costs a warning; the others are still added.
                if (auto c = engine::Resources::Load<engine::AnimationClip>("Clips/" + clip)) player->AddClip(c, clip);
                else engine::Log::Warning("ZQSimob: no show clip " + clip);
            }
            root.GetComponent<ZQSimob>()->m_kPrefab = engine::Handle<PdAction>(show);
        });
    }
}

namespace {

[[maybe_unused]] const bool kTemplates = [] {
    ZQSimob::RegisterTemplates();
    return true;
}();

}  // namespace

// Create starts IRun through a string, so renaming it means changing that string as well.
ENGINE_METHODS(ZQSimob, ENGINE_METHOD(ZQSimob, SetStartAni), ENGINE_METHOD(ZQSimob, IRun))
