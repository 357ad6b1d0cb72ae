/*
 * MakeTexture stores the camera and callback, then starts IRun by name. IRun waits for the frame's
 * end, copies the camera's target texture and passes the trimmed picture on. Its object is
 * destroyed whether or not a picture came out.
 */
#include "lib/CaptrueObject.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "lib/ZQCapture.h"

void CaptrueObject::MakeTexture(engine::Camera* rdCam, ResultFuction func) {
    m_kCam = engine::Handle<engine::Camera>(rdCam);
    CBFunction = std::move(func);
    StartCoroutine("IRun");
}

engine::Routine CaptrueObject::IRun() {
    co_await engine::WaitForEndOfFrame();
    // The camera may have been destroyed during the wait, so the handle is resolved only now.
    engine::Camera* cam = m_kCam.Get();
    std::shared_ptr<engine::RenderTexture> target = cam ? cam->targetTexture() : nullptr;
    if (!target) {
        engine::Log::Warning(cam ? "CaptrueObject: the camera has no target texture; nothing captured"
                                 : "CaptrueObject: the camera is gone; nothing captured");
    } else {
        const engine::Color bg = cam->backgroundColor();
        auto previous = engine::RenderTexture::active();
        // ReadPixels reads the active render texture, so the target is active just for the read.
        engine::RenderTexture::active(target);
        const int w = target->width;
        engine::Texture2D shot(w, w, engine::TextureFormat::RGBA32, false);
        shot.ReadPixels({0, 0, static_cast<float>(w), static_cast<float>(w)}, 0, 0);
        engine::RenderTexture::active(previous);
        // The callback is not called when trimming yields no picture.
        if (auto picture = ZQCapture::Trim(shot, bg); picture && CBFunction) CBFunction(std::move(picture));
    }
    engine::Destroy(gameObject(), 0.01f);
}

ENGINE_METHODS(CaptrueObject, ENGINE_METHOD(CaptrueObject, IRun))
