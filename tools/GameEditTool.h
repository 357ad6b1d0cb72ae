#pragma once
#include "ui/ZQSingleton.h"

// Developer settings; SuperUser is operator mode.
class GameEditTool : public ZQSingleton<GameEditTool> {
    ENGINE_COMPONENT(GameEditTool, ZQSingleton<GameEditTool>)
public:
    bool SuperUser = false;

    // Operator mode as the rest of the game reads it.
    static bool IsSuperUser() {
        auto* t = Instance();
        return t && t->SuperUser;
    }
};
