#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "lib/ZQCallbacks.h"

// Routes a video's sound to the audio source beside it.
class Videosetaudio : public engine::Component {
    ENGINE_COMPONENT(Videosetaudio, engine::Component)
public:
    // No video player exists headless, so there is nothing to route.
    void Start() override {}
};
