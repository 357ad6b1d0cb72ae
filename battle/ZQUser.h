#pragma once
#include <string>

#include "battle/SpineAttach.h"
#include "battle/ZQAniObject.h"

// A player's figure on the screens: never fights.
class ZQUser : public ZQAniObject {
    ENGINE_COMPONENT(ZQUser, ZQAniObject)
public:
    engine::Handle<SpineAttach> m_WeaponAttach;
    // Index of the weapon shown, in the inventory's weapon list.
    int SelectWeapon = 0;

    // The figure in the skin, with its weapon when the inventory has it, idling.
    void Create(const std::string& szskin, int id, double hp, double damage) override;
    void AttachWeapon(const std::string& szname);
};
