#pragma once
#include "ui/ZQSingleton.h"

// The UI root of the game scene.
class MainUI : public ZQSingleton<MainUI> {
    ENGINE_COMPONENT(MainUI, ZQSingleton<MainUI>)
};
