#pragma once
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "lib/ZQCallbacks.h"

// The short-lived helper of one capture: after the frame is drawn it reads
// the camera's picture, trims it to what differs from the background and
// hands it on; then it removes its object.
class CaptrueObject : public engine::Component {
    ENGINE_COMPONENT(CaptrueObject, engine::Component)
public:
    ResultFuction CBFunction;
    engine::Handle<engine::Camera> m_kCam;

    void MakeTexture(engine::Camera* rdCam, ResultFuction func);
    engine::Routine IRun();
};
