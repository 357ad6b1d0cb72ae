#pragma once
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/ui/Graphic.h"

// Wires a camera into a picture on the UI through a render texture of its own.
class RenderTextureUI : public engine::Component {
    ENGINE_COMPONENT(RenderTextureUI, engine::Component)
public:
    engine::Handle<engine::RawImage> m_kTexture;
    engine::Handle<engine::Camera> m_kCamera;

    void Start() override;
};
