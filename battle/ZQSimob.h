#pragma once
#include <string>

#include "battle/PdAction.h"
#include "battle/ZQAniObject.h"
#include "engine/Routine.h"

// The score boss of the score dungeon: it cannot be killed; each time its HP
// runs out it rises a level with full HP, HP and damage growing with the
// square of the level.
class ZQSimob : public ZQAniObject {
    ENGINE_COMPONENT(ZQSimob, ZQAniObject)
public:
    // Past this a score (level x 1000) would not fit its 32 bits.
    static constexpr int kMaxLevel = 2000000;
    // The show clips "simob0" (the entrance) to "simob5" on its template.
    static constexpr int kShowClips = 6;

    // HP and damage per level squared.
    double hp = 1000;
    double damage = 100;
    // Template of the show controller, and its copy under the boss.
    engine::Handle<PdAction> m_kPrefab;
    engine::Handle<PdAction> m_kPdAction;

    // The score boss made last; absent once its object is gone.
    static ZQSimob* Instance() { return s_instance.Get(); }

    void Awake() override {
        s_instance = engine::Handle<ZQSimob>(this);
        NTeam = 1;
    }
    // The line-up's team, like every mob.
    void SetTeam() override { NTeam = 1; }

    void SetDie() override;
    double GetMaxHP() override;
    void UpdateHitHP(double val) override;
    double GetDamage() override;
    void Close() override;
    void Create(const std::string& szskin, int id, double hp, double damage) override;
    engine::Vector3 GetAttackPos() override;
    std::string GetAniString(ZQEnum::AnimState state) override;
    void SetHit() override {}
    // Level x 1000 plus the HP left in thousandths.
    int GetScore() const;
    void SetStartAni();
    // The shows, one after the other, for as long as the boss stands.
    engine::Routine IRun();

    static void RegisterTemplates();

private:
    double Squared() const { return static_cast<double>(NLevel()) * static_cast<double>(NLevel()); }
    inline static engine::Handle<ZQSimob> s_instance;
};
