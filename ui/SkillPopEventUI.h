#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

class ZQButton;

// Switches the active-skill panel between its compact arrangement and one
// m_deltaY taller with the second skill group and the auto button raised.
class SkillPopEventUI : public engine::Component {
    ENGINE_COMPONENT(SkillPopEventUI, engine::Component)
public:
    // Shown when compact, and when expanded.
    engine::Handle<engine::GameObject> m_gActiveskill1;
    engine::Handle<engine::GameObject> m_gActiveskill2;
    // Moved up, and made taller, when expanded.
    engine::Handle<engine::RectTransform> m_tWindow;
    engine::Handle<engine::RectTransform> m_tScrollWindow;
    engine::Handle<ZQButton> m_bBtn;  // not used
    // The auto-play button, put at m_AutoY when expanded.
    engine::Handle<engine::RectTransform> m_tAuto;
    float m_AutoY = 100;
    float m_deltaY = 500;
    bool m_bOnce = false;
    // Saved once: window position, scroll window size and position, auto button position.
    engine::Vector2 m_vPos, m_vScale, m_vPos2, m_vAutoPos;
    // Expanded.
    bool m_Show = false;

    void Init();
    void OnShow();
    void OnHide();
    void OnEnable() override;
    void OnDisable() override;

private:
    void Restore();
    void ShowGroups(bool expanded);
};
