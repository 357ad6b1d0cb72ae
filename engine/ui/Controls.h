#pragma once
// Interactive controls: slider, scroll view, input field and drop-down.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UnityEvent.h"

namespace engine {

// A 0..1 value set by code or by the pointer across its rect (left to right).
class Slider : public Component, public IPointerDownHandler, public IDragHandler {
    ENGINE_COMPONENT(Slider, Component)
public:
    float value() const { return value_; }
    // Clamped to 0..1; a change runs onValueChanged with the new value.
    void value(float v);
    UnityEvent<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    void FollowPointer(const PointerEventData& eventData);
    float value_ = 0;
    UnityEvent<float> onValueChanged_;
};

// A view onto a larger content rect, moved by drags along the enabled axes
// and held inside the view (the content never leaves a gap at an edge).
// Normalized positions run 0..1 over the hidden part: 0 left or bottom,
// 1 right or top; set values are clamped to 0..1.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    ENGINE_COMPONENT(ScrollRect, Component)
public:
    RectTransform* content() const { return content_.Get(); }
    void content(RectTransform* c) { content_ = c; }
    // The rect that shows the content; the scroll view's own when not set.
    RectTransform* viewport() const { return viewport_.Get(); }
    void viewport(RectTransform* v) { viewport_ = v; }
    bool horizontal() const { return horizontal_; }
    void horizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void vertical(bool on) { vertical_ = on; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void normalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const { return GetNormalized(0); }
    void horizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
    float verticalNormalizedPosition() const { return GetNormalized(1); }
    void verticalNormalizedPosition(float v) { SetNormalized(v, 1); }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    const RectTransform* ViewRect() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    float GetNormalized(int axis) const;
    void SetNormalized(float v, int axis);
    void Clamp();

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
};

// A one-line text entry. Pressing it gives it the focus (onSelect); pressing
// anything else, or deactivating it, takes the focus away (onEndEdit, then
// onDeselect). The shown text goes to textComponent; the placeholder shows
// while the text is empty.
class InputField : public Component, public IPointerDownHandler, public ISelectHandler, public IDeselectHandler {
    ENGINE_COMPONENT(InputField, Component)
public:
    const std::string& text() const { return text_; }
    void text(const std::string& value);
    Text* textComponent() const { return textComponent_.Get(); }
    void textComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.Get(); }
    void placeholder(Graphic* g);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    UnityEvent<std::string>& onSelect() { return onSelect_; }
    UnityEvent<std::string>& onDeselect() { return onDeselect_; }
    UnityEvent<std::string>& onEndEdit() { return onEndEdit_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnDisable() override;

private:
    void Show();
    std::string text_;
    Handle<Text> textComponent_;
    Handle<Graphic> placeholder_;
    bool focused_ = false;
    UnityEvent<std::string> onSelect_;
    UnityEvent<std::string> onDeselect_;
    UnityEvent<std::string> onEndEdit_;
};

// A choice among options by index.
class Dropdown : public Component {
    ENGINE_COMPONENT(Dropdown, Component)
public:
    const std::vector<std::string>& options() const { return options_; }
    void options(std::vector<std::string> o);
    // Clamped to the options (0 without any); a change runs onValueChanged
    // with the new index.
    int value() const { return value_; }
    void value(int v);
    UnityEvent<int>& onValueChanged() { return onValueChanged_; }

private:
    std::vector<std::string> options_;
    int value_ = 0;
    UnityEvent<int> onValueChanged_;
};

}  // namespace engine
