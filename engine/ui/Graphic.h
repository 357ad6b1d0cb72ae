#pragma once
// Drawn UI controls. Nothing is rendered headless; a graphic keeps what it
// would draw, its colour, and whether it takes pointer hits (raycastTarget:
// an enabled graphic on an active object, hit inside its rect).
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Canvas;

class Graphic : public Component {
    ENGINE_ABSTRACT_COMPONENT(Graphic, Component)
public:
    Color color() const { return color_; }
    void color(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void raycastTarget(bool on) { raycastTarget_ = on; }

    // The object's rect (added when missing).
    RectTransform* rectTransform() const { return RectTransform::Of(gameObject()); }
    // The nearest canvas above.
    Canvas* canvas() const;

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

class Image : public Graphic {
    ENGINE_COMPONENT(Image, Graphic)
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void sprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    Type type() const { return type_; }
    void type(Type t) { type_ = t; }
    // The shown part of a filled image, 0..1 (a value outside is clamped).
    float fillAmount() const { return fillAmount_; }
    void fillAmount(float v);
    FillMethod fillMethod() const { return fillMethod_; }
    void fillMethod(FillMethod m) { fillMethod_ = m; }
    // The side or corner the fill grows from; its meaning follows the method.
    int fillOrigin() const { return fillOrigin_; }
    void fillOrigin(int o) { fillOrigin_ = o; }
    // Sizes the rect to the sprite's pixel size (anchors closed on anchorMin).
    void SetNativeSize();

private:
    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
};

class RawImage : public Graphic {
    ENGINE_COMPONENT(RawImage, Graphic)
public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void texture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }

private:
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
