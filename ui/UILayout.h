#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

// A designers' layout left on a scene object. At run time it only brings
// back the picture it captured, by name, and then removes itself.
class UILayout : public engine::Component {
    ENGINE_COMPONENT(UILayout, engine::Component)
public:
    static constexpr float DeltaSize = 3.0f;
    static constexpr float ScreenX = 1080.0f;
    static constexpr float ScreenY = 1920.0f;

    engine::Vector2 Pos;
    engine::Vector2 Size;
    float Opacity = 0;
    // The picture of the image on the same object.
    std::string szImage;

    // The design layout (tools only), capturing the picture's name.
    void Run();

    void Start() override;
};
