#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

// A design-import aid: places an element from half-scale design
// coordinates in the editor and removes itself as soon as the game runs.
class AutoImage : public engine::Component {
    ENGINE_COMPONENT(AutoImage, engine::Component)
public:
    enum class UITYPE { NONE = 0, SPRITE = 1, BUTTON = 2, RAWIMAGE = 3, TEXT = 4 };

    int ScreenX = 0, ScreenY = 0, JeplineX = 0, JeplineY = 0;  // not used
    // Half-scale design units of a 1920 x 1080 landscape reference, from its top left.
    float Startx = 0, Starty = 0, Width = 0, Height = 0, RealWidth = 0, RealHeight = 0;
    engine::Color Color = engine::Color::white();
    UITYPE UIType = UITYPE::SPRITE;
    std::shared_ptr<engine::Sprite> m_kSprite;

    void Awake() override;
    // Editor command.
    void DoFixPostion();
};
