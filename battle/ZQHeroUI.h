#pragma once
#include <string>

#include "battle/SpineAttach.h"
#include "battle/ZQAniObject.h"

// The hero drawn on a screen (power saving, the user dialog): never fights.
class ZQHeroUI : public ZQAniObject {
    ENGINE_COMPONENT(ZQHeroUI, ZQAniObject)
public:
    engine::Handle<SpineAttach> m_WeaponAttach;

    // Idling; with weapons in the inventory, the selected one in hand, running.
    void Create(const std::string& szskin, int id, double hp, double damage) override;
    void AttachWeapon(const std::string& szname);
    // The grade's skin in its setup pose: the hand holds what the skin holds.
    // A grade outside 1 to 7 keeps the current skin.
    void SetGrade(int grade);
};
