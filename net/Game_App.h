#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

// Scene registry and tuning values of the game scene, and the app timers.
class Game_App : public engine::Component {
    ENGINE_COMPONENT(Game_App, engine::Component)
public:
    static Game_App* Instance() { return instance.Get(); }
    // The operator tool's scene: the game's own timers stay off, so that
    // loading a player there writes nothing of theirs.
    static bool IsManagerTool() {
        auto* app = Instance();
        return app && app->ManagerTool;
    }

    bool ManagerTool = false;
    float HeroStartEffect1 = 0.15f;
    float HeroStartEffect2 = 0.15f;
    float HeroHitEffect1 = 0.45f;
    float HeroHitEffect2 = 0.45f;
    float MobStartEffect1 = 0.1f;
    float MobHitEffect1 = 0.4f;
    float Test1 = 0.01f;
    float Test4 = 0.1f;
    engine::Handle<engine::GameObject> m_gUIDir;
    engine::Handle<engine::GameObject> Canvas_Window;
    engine::Handle<engine::GameObject> m_gvisible;
    engine::Handle<engine::GameObject> m_gTutoBackgroundUI;

    // Values of the scene that nothing reads.
    float HeroAttackSpeed = 0.9f;
    float m_fTuboSpeed = 0.5f;
    float m_fTuboRate = 1.3f;
    float Test2 = 0.1f, Test3 = 0.1f, Test5 = 0.1f, Test6 = 0.1f, Test7 = 0.1f;
    float Test8 = 0.5f, Test9 = 0.5f;
    float FlagTime = 2;

    void Awake() override;
    void Start() override;

    // The game scene's object, over the UI root ui (its "Visible" shown at
    // wake), with the scene's tuning values.
    static Game_App* BuildGame(engine::GameObject& ui);

    // Counts the ad-summon waits and the auto-skill time down every second.
    engine::Routine ITimer();
    // Asks for unread mail every minute.
    engine::Routine IMailCheck();

private:
    void TimerTick();
    inline static engine::Handle<Game_App> instance;
};
