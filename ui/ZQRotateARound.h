#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UnityEvent.h"

// An orbit control: drags over this UI area swing the actor (a camera) round
// the target, two fingers or the wheel zoom, and a short press is a tap.
class ZQRotateARound : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
    ENGINE_COMPONENT(ZQRotateARound, engine::Component)
public:
    // A press shorter than this is a tap.
    static constexpr float kTapTime = 0.2f;

    float m_fStartTime = 0;
    engine::UnityEvent<> ClickFunction;
    float m_fDistMax = 100;
    engine::Handle<engine::GameObject> m_gTarget;
    std::string m_gTargetString;
    engine::Handle<engine::GameObject> m_gActor;
    std::string m_gActorString;
    float m_fSpeed = 10;
    float m_fYaw = 0;
    float m_fPitch = 0;  // degrees, within [-89, 89]
    float m_fDist = 0;
    float TouchZoomSpeed = 0.07f;
    float MouseZoomSpeed = 5;
    float m_fMaxDist = 23;
    float m_fMinDist = 1;
    engine::Vector2 m_vPos;
    engine::Vector3 m_vDir;

    void Start() override;
    void Update() override { UpdateData(); }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData&) override {}

    // The pointer in this area's coordinates, plus its anchored position.
    engine::Vector2 ConvertPos(const engine::PointerEventData& pointer) const;
    void DragFunction(engine::Vector2 direction, float distance);
    // Zooms, then places the actor on its orbit looking at the target.
    void UpdateData();
    // The orbit radius from where the two objects stand.
    void Create();
    void Zoom(float deltaMagnitudeDiff, float speed);
    void TouchZoom();

private:
    void ClampDist();
    // The press time at full precision: frame times add up with rounding.
    double pressTime_ = 0;
    static bool TwoFingers();
};
