#pragma once
#include <memory>
#include <string>

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Texture2D.h"
#include "engine/ui/Graphic.h"
#include "ui/ZQImage.h"
#include "ui/ZQText.h"

// A floating text of the battle (a pooled clone of "Prefabs/DamageText"): a
// printed damage number, the miss picture or a text label, moved and faded
// by its clips "DamageText" and "MIssText".
class DamageText : public engine::Component {
    ENGINE_COMPONENT(DamageText, engine::Component)
public:
    DamageText() = default;
    // A copy draws into an image of its own.
    DamageText(const DamageText& o);

    // Shows the printed number (1024 wide, pivot at its centre).
    engine::Handle<engine::RawImage> m_kImage;
    engine::Handle<ZQImage> m_kMissImage;
    engine::Handle<ZQText> mText;
    // Made on the first number and reused for every later one.
    std::shared_ptr<engine::Texture2D> m_kDestImage;

    // point: the anchored position in the floating-text layer.
    void SetText(engine::Vector2 point, double value, int mode);
    void SetMiss(engine::Vector2 point);
    void SetText(engine::Vector2 point, const std::string& text);

    // "Prefabs/DamageText".
    static void RegisterTemplate();

private:
    void Show(bool number, bool miss, bool label);
    void PlayClip(engine::Vector2 point, const std::string& clip);
};
