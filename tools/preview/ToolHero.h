#pragma once
#include <string>

#include "battle/ZQHero.h"

// A hero for preview scenes: no skeleton, skin, grade or weapon set-up.
class ToolHero : public ZQHero {
    ENGINE_COMPONENT(ToolHero, ZQHero)
public:
    // Registers itself as the hero, team 1.
    void Awake() override;
    // Names, id, team, damage box and anchors only; hp and damage are not used.
    void Create(const std::string& szskin, int id, double hp, double damage) override;
    // Only switches the visible part; no run starts.
    void Show(bool bflag) override;
};
