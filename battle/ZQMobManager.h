#pragma once
#include <string>
#include <vector>

#include "battle/ZQObject.h"
#include "data/STAGEDATA.h"
#include "data/ZQEnum.h"
#include "ui/ZQManager.h"

// The opponents of the running stage run: the line-up built from the stage
// row and the targeting queries. Distances are along x from the hero; the
// queries give the first match in line-up order.
class ZQMobManager : public ZQManager<ZQMobManager> {
    ENGINE_COMPONENT(ZQMobManager, ZQManager<ZQMobManager>)
public:
    // Id given to the next actor made.
    int m_nCount = 0;
    // Length of the running line-up in the hero's distance units.
    float m_MapDist = 0;
    engine::Handle<engine::GameObject> m_gMob;  // not used
    // The line-up in the order made; the dead stay listed until the next one.
    std::vector<engine::Handle<ZQObject>> m_kMoblist;
    // The running stage's row.
    ZQStruct::STAGEDATA m_sdata;

    // Replaces the line-up by that of the stage.
    void Begin(int stage, ZQEnum::STAGETYPE ntype);
    // Destroys every listed actor still there and empties the list.
    void Close();
    void CreateMob();
    void MakeMob(bool bBoss, float pos, const std::string& mobprab, const std::string& skin, const std::string& szhit,
                 const std::string& szdie, float avoidvalue, float fCooltime, double hp, double Damage, float fsize,
                 float fz);
    // The score boss at the world origin, under the profile's object.
    void Makedunguin3(bool bBoss, float pos, const std::string& mobprab, const std::string& skin,
                      const std::string& szhit, const std::string& szdie, float fCooltime, double hp, double Damage,
                      float fsize, float fz);

    engine::GameObject* FindBoss() const;
    // The first actor with HP whose attack point is less than fval ahead of
    // the hero (behind counts too).
    ZQObject* Find(float fval) const;
    // Listed actors whose object exists and that are not marked dead.
    int GetMobCount() const;
    // Living over listed; 1 while nothing is listed.
    float GetMobRate() const;
    // "living/listed".
    std::string MobCountString() const;
    // "no longer living/listed".
    std::string MobCountString2() const;
    // Living actors ahead within range; at least 1.
    int GetRangeMobCount(float range) const;
    // Living actors ahead within the minimum range plus range.
    std::vector<ZQObject*> FindRange(float range) const;
    // Of the first tcnt living actors, those within the mob spacing times
    // tcnt times their size.
    std::vector<ZQObject*> FindRangeOrder(int tcnt) const;

private:
    static bool IsLiving(ZQObject* obj);
    // dx of the actor's own position from the hero.
    static float Dx(const ZQObject* obj);
};
