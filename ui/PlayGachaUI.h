#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "ui/ZQImage.h"

// The reveal of one summoned item: the frame, then the circle, then the item.
class PlayGachaUI : public engine::Component {
    ENGINE_COMPONENT(PlayGachaUI, engine::Component)
public:
    using CallBack = std::function<void()>;

    float Waittime = 2;
    float WaitCircle = 0.4f;
    float WaitWeapon = 0.4f;
    float Duration = 1;
    engine::Vector2 vMax;
    engine::Vector2 vMin;
    CallBack CBCloseFunc;
    engine::Handle<engine::RectTransform> m_Target;
    engine::Handle<engine::GameObject> m_TargetCircle;
    engine::Handle<ZQImage> m_Item;

    void OnEnable() override;
    // Reveals item nItem and runs func when it is over (at once when the
    // reveal cannot show).
    void Begin(int nItem, CallBack func);
    engine::Routine IRun();

private:
    void HideParts();
};
