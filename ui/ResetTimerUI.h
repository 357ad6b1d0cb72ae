#pragma once
#include "engine/Component.h"
#include "engine/Format.h"
#include "engine/Routine.h"

// The time left until the daily reset at the next local midnight.
class ResetTimerUI : public engine::Component {
    ENGINE_COMPONENT(ResetTimerUI, engine::Component)
public:
    // Starts the countdown afresh each time the object is switched on.
    void OnEnable() override;
    engine::Routine IRun();

    // The start of the day after the device's local now.
    static engine::DateTime NextMidnight();
};
