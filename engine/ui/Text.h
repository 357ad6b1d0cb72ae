#pragma once
// The text control and its outline effect. What the control draws is what
// its text() getter gives, so a derived control that computes its text
// (translation, number formats) is drawn, measured and dumped as computed.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
    ENGINE_COMPONENT(Text, Graphic)
public:
    // A derived control overriding one of these should override both: a
    // declaration of one name hides the other.
    virtual std::string text() const { return text_; }
    virtual void text(const std::string& value) { text_ = value; }

    // The font's resource name.
    const std::string& font() const { return font_; }
    void font(std::string name) { font_ = std::move(name); }
    int fontSize() const { return fontSize_; }
    void fontSize(int s) { fontSize_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void alignment(TextAnchor a) { alignment_ = a; }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void horizontalOverflow(HorizontalWrapMode m) { horizontalOverflow_ = m; }
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void verticalOverflow(VerticalWrapMode m) { verticalOverflow_ = m; }
    bool resizeTextForBestFit() const { return bestFit_; }
    void resizeTextForBestFit(bool on) { bestFit_ = on; }
    bool supportRichText() const { return richText_; }
    void supportRichText(bool on) { richText_ = on; }

    // Width of the widest line of the drawn text on one line each, with
    // fixed headless metrics: half the font size per narrow character, the
    // whole size per wide one (Hangul, CJK, full-width); rich-text tags take
    // no room when rich text is on.
    float preferredWidth() const;
    static float MeasureWidth(const std::string& s, int fontSize, bool richText);

private:
    std::string text_;
    std::string font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    bool richText_ = true;
};

// An outline drawn around the object's graphic; an object may carry several.
class Outline : public Component {
    ENGINE_COMPONENT(Outline, Component)
public:
    Color effectColor() const { return effectColor_; }
    void effectColor(Color c) { effectColor_ = c; }
    Vector2 effectDistance() const { return effectDistance_; }
    void effectDistance(Vector2 d) { effectDistance_ = d; }

private:
    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1, -1};
};

}  // namespace engine
