#pragma once
#include <string>
#include <vector>

#include "battle/ZQObject.h"
#include "ui/ZQManager.h"

// The opponents of the running stage run.
class ZQMobManager : public ZQManager<ZQMobManager> {
    ENGINE_COMPONENT(ZQMobManager, ZQManager<ZQMobManager>)
public:
    // Id given to the next actor made.
    int m_nCount = 0;
    // Length of the running line-up in the hero's distance units.
    float m_MapDist = 0;
    // The line-up in the order made; the dead stay listed until the next one.
    std::vector<engine::Handle<ZQObject>> m_kMoblist;

    // Listed actors whose object exists and that are not marked dead.
    int GetMobCount() const;
    // Living over listed; 1 while nothing is listed.
    float GetMobRate() const;
    // "living/listed".
    std::string MobCountString() const;
    // "no longer living/listed".
    std::string MobCountString2() const;
};
