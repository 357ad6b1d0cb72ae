#pragma once
#include <string>

#include "battle/ZQAniObject.h"

// A display figure of a player: the skin of the player's grade holding the
// player's weapon.
class ZQUser : public ZQAniObject {
    ENGINE_COMPONENT(ZQUser, ZQAniObject)
public:
    // Index of the weapon to show in the inventory's weapon list.
    int SelectWeapon = 0;

    // The effects, the figure in the skin, the weapon at SelectWeapon when
    // the list has it, then idle; hp and damage are not used.
    void Create(const std::string& szskin, int id, double hp, double damage) override;
    void AttachWeapon(const std::string& szname);
};
