/*
 * Writes Size to the main camera on each Update, replacing any other value.
 */
#include "ui/CameraCtlUI.h"

#include "engine/Camera.h"

ENGINE_NO_METHODS(CameraCtlUI)

void CameraCtlUI::Update() {
    if (engine::Camera* cam = engine::Camera::main()) cam->orthographicSize(Size);
}
