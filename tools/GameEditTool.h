#pragma once
#include "data/ZQEnum.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "ui/ZQSingleton.h"

// Developer settings. SuperUser is operator mode: false at the start of
// every scene that holds this object, set only by the operator tool's page.
class GameEditTool : public ZQSingleton<GameEditTool> {
    ENGINE_COMPONENT(GameEditTool, ZQSingleton<GameEditTool>)
public:
    engine::Handle<engine::GameObject> m_UI;
    // The skill record Run plays (64: skill2).
    int32_t Item = 64;
    float TimeScale = 1;
    engine::Vector2 Delta{3, 3};
    bool SuperUser = false;
    double TestValue = 10000;
    ZQEnum::GITEM ITEMEVALUE = ZQEnum::GITEM::GEM;
    int32_t cnt = 0;

    void Start() override;
    // Plays the record of Item as a skill.
    void Run();

    // Operator mode as the rest of the game reads it; off without the object.
    static bool IsSuperUser() {
        auto* t = Instance();
        return t && t->SuperUser;
    }
};
