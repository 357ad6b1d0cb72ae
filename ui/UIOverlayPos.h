#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

// Keeps a UI element over a scene object as the camera moves.
class UIOverlayPos : public engine::Component {
    ENGINE_COMPONENT(UIOverlayPos, engine::Component)
public:
    enum class Anchor { TopLeft = 0, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    // Offset from the anchor, worked out each frame.
    float Xanchor = 0;
    float Yanchor = 0;
    // Which corner or edge of the element sits on the point.
    Anchor UIAnchor = Anchor::TopLeft;
    float Xoff = 0;
    float Yoff = 0;
    // Added to the target's world position.
    float Xcor = 0;
    float Ycor = 0;
    float Zcor = 0;
    float Xrot = 0, Yrot = 0, Zrot = 0;  // not used
    float Xsc = 1, Ysc = 1, Zsc = 1;     // not used
    // Glide toward the point instead of jumping.
    bool m_bFollow = false;
    float m_fSpeed = 10;
    engine::Handle<engine::GameObject> m_gTarget;
    // The anchored position worked out this frame.
    engine::Vector2 m_vPos;

    void Update() override;
    void SetAnchor();
    void OnAlways();
};
