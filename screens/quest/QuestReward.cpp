/*
 * Decides whether a quest record can be claimed, pays its reward and moves the record to its next
 * state. The payment comes before the state change, so a refused payment leaves the record
 * claimable.
 */
#include "screens/quest/QuestReward.h"

#include <cmath>
#include <string>

#include "data/ZQCoinManager.h"
#include "data/ZQEnum.h"
#include "data/ZQInvenManager.h"
#include "engine/Log.h"
#include "net/FirebaseManager.h"

namespace {

namespace Kind = ZQStruct::ItemKind;

std::string Name(const ZQStruct::SLOTITEM& q) { return "quest " + std::to_string(q.NItem()); }

// A cap of 0, or a record without a row, means no limit. With a cap of 5, level 4 may still be
// claimed and level 5 not.
bool AtLevelCap(const ZQStruct::SLOTITEM& q) {
    const int cap = q.ItemData() ? q.ItemData()->MaxLevel : 0;
    return cap > 0 && q.NLevel() >= cap;
}

}  // namespace

// A repeating quest needs a goal above 0 because Claim takes the remainder of its progress by that
// goal, and a remainder by 0 is not a number.
bool QuestReward::IsClaimable(const ZQStruct::SLOTITEM& quest) {
    const ZQStruct::GITEMDATA* row = quest.ItemData();
    if (!row || quest.NUsed() != 1) return false;
    if (row->IsKind(Kind::DayQuest)) return true;
    if (row->IsKind(Kind::LoofQuest)) return quest.MaxCount() > 0;
    if (row->IsKind(Kind::Quest)) return !AtLevelCap(quest);
    return false;
}

bool QuestReward::Claim(ZQStruct::SLOTITEM& quest, engine::GameObject* coinFrom) {
    const ZQStruct::GITEMDATA* row = quest.ItemData();
    if (!IsClaimable(quest)) {
        if (!row) engine::Log::Warning(Name(quest) + ": no item row, nothing to claim");
        else if (quest.NUsed() != 1)
            engine::Log::Info(Name(quest) + ": not claimable (state " + std::to_string(quest.NUsed()) + ")");
        else if (row->IsKind(Kind::LoofQuest))
            engine::Log::Warning(Name(quest) + ": a repeating quest without a goal is not claimable");
        else if (row->IsKind(Kind::Quest)) engine::Log::Info(Name(quest) + ": at its level cap, nothing left to claim");
        else engine::Log::Warning(Name(quest) + ": \"" + row->type + "\" is no quest");
        return false;
    }
    auto* coins = ZQCoinManager::Instance();
    if (!coins) {
        engine::Log::Error(Name(quest) + ": no coin manager, the claim waits");
        return false;
    }
    // the price is read now: a repeating quest pays for every whole goal
    const double reward = quest.NPrice();
    // A negative reward would take coins away, and an infinite or undefined one would spoil the
    // balance.
    if (!std::isfinite(reward) || reward < 0) {
        engine::Log::Warning(Name(quest) + ": reward " + std::to_string(reward) + " refused");
        return false;
    }
    const auto coin = static_cast<ZQEnum::COIN>(row->CoinType);
    // Returning here leaves level, progress and state untouched, so the quest can be claimed
    // later.
    if (!coins->AddCoin(coin, reward, nullptr, nullptr, coinFrom)) {
        engine::Log::Warning(Name(quest) + ": reward currency " + std::to_string(row->CoinType) + " has no record");
        return false;
    }

    if (row->IsKind(Kind::DayQuest)) {
        // State 2 marks the daily quest as taken; the first record of the daily view then counts
        // it, unless it is that record itself.
        quest.NUsed(2);
        auto* inven = ZQInvenManager::Instance();
        // the all-done quest counts the others
        if (inven && !inven->DayQuest.empty() && inven->DayQuest[0].get() != &quest)
            inven->DayQuest[0]->NCount(inven->DayQuest[0]->NCount() + 1);
    } else if (row->IsKind(Kind::Quest)) {
        // Both are read before the level rises, to tell afterwards whether the level and the goal
        // really moved.
        const int level = quest.NLevel();
        const int goal = quest.MaxCount();
        quest.NLevel(level + 1);
        FirebaseManager::LogEvent("Play_Achievement_Quest", row->m_szTitle, "1");
        // a level or a goal that cannot rise ends the claims
        const bool raised = quest.NLevel() > level && quest.MaxCount() > goal;
        // If the goal went from 10 to 20, a progress of 25 keeps the record at 1 and claimable
        // again, while 15 sets it to 0.
        if (!raised || AtLevelCap(quest) || quest.NCount() < quest.MaxCount()) quest.NUsed(0);
    } else {
        // The goal is read before the level changes, so the remainder uses the goal that was paid.
        // Progress 23 with goal 10 leaves 3 towards the next round.
        const double goal = quest.MaxCount();
        quest.NUsed(0);
        quest.NLevel(quest.NLevel() + 1);
        quest.NCount(std::fmod(quest.NCount(), goal));
        FirebaseManager::LogEvent("Play_Repetition_Quest", row->m_szTitle, "1");
    }
    quest.UpdateUI();
    return true;
}
