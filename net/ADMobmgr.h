#pragma once
#include <vector>

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "ui/ViewTree.h"
#include "ui/ZQSingleton.h"

// Times the ad monster: a figure with a button that shows now and then on a
// normal stage while an ad is ready, and pays gold for watching it.
class ADMobmgr : public ZQSingleton<ADMobmgr> {
    ENGINE_COMPONENT(ADMobmgr, ZQSingleton<ADMobmgr>)
public:
    // Seconds between two checks, and how long the monster stays.
    float m_fsec = 300;
    float m_fsec2 = 40;
    engine::Handle<engine::GameObject> m_gvisible;
    engine::Handle<engine::GameObject> m_gBtn;
    engine::Handle<engine::Animation> m_kAni;
    // Checks since the monster last showed.
    int m_Cnt = 0;

    // Restarts the timing (the game page opens).
    void Begin();
    // Hides the monster; the timing runs on from a new count.
    void Hide();
    engine::Routine IRun();
    // The monster is out.
    bool IsShown() const;

    static void BuildView(engine::GameObject& root);

private:
    void Show(bool on);
};
