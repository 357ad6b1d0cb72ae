#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

// Switches a panel between its compact arrangement and one m_Height taller.
class LayoutUI : public engine::Component {
    ENGINE_COMPONENT(LayoutUI, engine::Component)
public:
    float m_Height = 0;
    // Shown only when compact.
    engine::Handle<engine::RectTransform> m_tTarget1;
    // Moved up when expanded.
    engine::Handle<engine::RectTransform> m_tTarget2;
    // Made taller when expanded.
    engine::Handle<engine::RectTransform> m_tScrollView;
    // Shown only when expanded.
    engine::Handle<engine::GameObject> m_gToggle;
    // Saved once: the scroll view's position and size, m_tTarget2's position.
    engine::Vector2 m_vPos, m_vSize, m_vTarget2Pos;
    bool m_bFlag = false;
    bool m_bOnce = false;

    void Start() override;
    void OnEnable() override { UpdateData(); }
    void OnChangeToggle();
    void Once();
    void UpdateData();
};
