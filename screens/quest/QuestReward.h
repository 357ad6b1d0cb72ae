#pragma once
#include "data/SLOTITEM.h"
#include "engine/GameObject.h"

// The one claim rule of a quest record, shared by the quest row's button and
// the quest window's claim-all: what may be claimed, what it pays, and the
// state it leaves.
class QuestReward {
public:
    // Claimable now: a daily, repeating or achievement record marked
    // claimable (NUsed 1); never a repeating quest without a goal, nor an
    // achievement already at its level cap.
    static bool IsClaimable(const ZQStruct::SLOTITEM& quest);
    // Claims one step: a daily quest once, a repeating quest for every whole
    // goal its progress covers, an achievement one level (it stays claimable
    // while its progress reaches the next goal). The reward is paid through
    // the coin manager and flies from coinFrom when given. False, logged,
    // when the record is not claimable; then nothing is paid.
    static bool Claim(ZQStruct::SLOTITEM& quest, engine::GameObject* coinFrom = nullptr);
};
