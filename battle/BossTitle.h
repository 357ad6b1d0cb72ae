#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "ui/ZQImage.h"

// A banner that shows for 2 s: the boss, clear and defeat banners of the
// game page and the banner of a show.
class BossTitle : public engine::Component {
    ENGINE_COMPONENT(BossTitle, engine::Component)
public:
    // Timings and distance of a slide-in that the game never plays.
    float Duration = 0.6f;
    float BkimageDuration2 = 0.5f;
    float Duration3 = 0.2f;
    float SpinDist = -100;
    // The banner's visible part.
    engine::Handle<engine::GameObject> m_bvisible;
    engine::Handle<ZQImage> m_kTitle;
    engine::Handle<ZQImage> m_kBkImage;
    engine::Vector2 m_vStartTitle;
    engine::Vector2 m_vEndTitle;
    bool bflag = false;

    void Awake() override;
    // Shows the banner and hides it 2 s later; every call keeps its own hide.
    void Begin();
    void Clear();

    // A banner named name under parent, hidden, with its title and backing.
    static BossTitle* Build(engine::GameObject& parent, const std::string& name);
};
