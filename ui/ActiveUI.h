#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/UnityEvent.h"

class BaseUI;

// Opens the window it carries when its object is shown during play (or runs
// the scene's actions instead) and closes it when the object goes.
class ActiveUI : public engine::Component {
    ENGINE_COMPONENT(ActiveUI, engine::Component)
public:
    engine::UnityEvent<> ClickFunction;

    void OnEnable() override;
    void OnDisable() override;
    engine::Routine IOpen();

private:
    // The first window on this object or below it on objects that are on
    // themselves: during the hide the hierarchy already counts as off.
    BaseUI* FirstWindow() const;
};
