#pragma once
#include <string>

#include "engine/Component.h"

// Marks a translated text whose "@User" stands for the player's nickname.
class ChangeNameUI : public engine::Component {
    ENGINE_COMPONENT(ChangeNameUI, engine::Component)
public:
    // Every "@User" replaced by the nickname; empty text before there is a hero.
    std::string Change(const std::string& szText) const;
};
