#pragma once
#include <vector>

#include "ui/ZQManager.h"

// The player profile taken from the login reply.
class ZQHeroManager : public ZQManager<ZQHeroManager> {
    ENGINE_COMPONENT(ZQHeroManager, ZQManager<ZQHeroManager>)
public:
    bool m_bLoaded = false;
    int AutoPlay = 0;
    // The account number ("_id" of the user record).
    int ID = 0;
    // Attendance day counter.
    int DayCount = 0;
    // The attendance cycle: 0 not yet reached, 1 claimable, 2 claimed.
    std::vector<int> DailyReward;
    // The selected skill loadout, 0 to 4.
    int SelectSkill = 0;

    // The daily reset (the server's day change).
    void TodayFunction();
};
