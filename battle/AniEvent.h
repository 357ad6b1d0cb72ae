#pragma once
#include "engine/Component.h"

// An animation event of effect clips: the clip's end closes the pooled
// object it plays on.
class AniEvent : public engine::Component {
    ENGINE_COMPONENT(AniEvent, engine::Component)
public:
    // Closes the nearest pooled part on this object or its ancestors; without
    // one this object switches off.
    void OnEndEvent();
};
