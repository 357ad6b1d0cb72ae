/*
 * One second after Start, works out a camera height from the UI surface, applies it to this object
 * and publishes it in ZQGlobal.
 */
#include "ui/FixCameraUI.h"

#include "data/ZQGlobal.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "lib/ZQWhole.h"
#include "ui/UISurface.h"

ENGINE_METHODS(FixCameraUI, ENGINE_METHOD(FixCameraUI, Fixfunc))

void FixCameraUI::Start() { Invoke("Fixfunc", 1.0f); }

void FixCameraUI::Fixfunc() {
    const int H = ZQWhole::ToInt(UISurface::RootHeight());
    if (H == 0) {
        // no surface to measure: a height of 0 would put the camera at infinity
        engine::Log::Warning("FixCameraUI: no UI surface, camera height left at " +
                             std::to_string(ZQGlobal::CameraHeight));
        return;
    }
    // With ScreenY 1920, a surface height of 2400 and the default fields this gives 0.3 + (1 -
    // 0.8) * 1 = 0.5.
    const float y =
        m_fPos + (1.0f - static_cast<float>(ZQGlobal::ScreenY) / static_cast<float>(H)) * m_fDelta;
    ZQGlobal::CameraHeight = y;
    engine::Vector3 p = transform().localPosition();
    p.y = y;
    transform().localPosition(p);
    // Stores the whole local position, with x and z unchanged.
    ZQGlobal::CameraStartPos = p;
}
