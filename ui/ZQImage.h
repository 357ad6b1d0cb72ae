#pragma once
#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Graphic.h"

// The game's image control: pictures by item id or by name.
class ZQImage : public engine::Image {
    ENGINE_COMPONENT(ZQImage, engine::Image)
public:
    static constexpr float DeltaSize = 3.0f;
    static constexpr float ScreenX = 1080.0f;
    static constexpr float ScreenY = 1920.0f;

    // Design layout (tools only): top-left corner and size on the 360 x 640 grid.
    engine::Vector2 Pos;
    engine::Vector2 Size;
    float Opacity = 0;

    // The item's icon; id 0 clears the picture.
    void SetImageByID(int32_t ItemID);
    // The named picture; with bImageSize the control takes its pixel size.
    void SetImage(const std::string& szfile, bool bImageSize);

    void _Apply(engine::GameObject* object);
    void Apply();
    // Lays the parent out with these settings, then fills it.
    void ParentApply();
    void FixImage() {}
};
