#include "data/ZQInvenManager.h"

#include "data/ZQGlobal.h"

// What the reset can do before the item tables exist: the daily quests
// (items 237 to 242), the third dungeon's daily entries (item 162) and the
// two boosters (378, 379) whose expiry day has come. The ticket grant, the
// shop-limit resets and the window refreshes come with the tables.
void ZQInvenManager::TodayFunction() {
    for (int id = 237; id <= 242; ++id)
        if (auto* quest = GetItem(id)) {
            quest->NUsed(0);
            quest->NCount(0);
        }
    if (auto* dungeon = GetItem(162)) dungeon->NCount(0);
    if (auto* booster = GetItem(378); booster && booster->NLevel() - ZQGlobal::DAYCOUNT <= 0) {
        for (int id : {378, 379})
            if (auto* b = GetItem(id)) {
                b->NUsed(0);
                b->NCount(0);
            }
    }
}

ENGINE_NO_METHODS(ZQInvenManager)
