#pragma once
// A popup layer with a dim background (PopupUI, PopupUI2): the background
// shows while one of its windows is open, and Escape goes to its first shown
// window in hierarchy order.
#include <vector>

#include "engine/ui/Graphic.h"
#include "ui/BaseUI.h"
#include "ui/ViewBuilder.h"
#include "ui/WindowSteps.h"
#include "ui/ZQSingleton.h"

template <class T>
class DimPopupLayer : public ZQSingleton<T> {
public:
    using Super = ZQSingleton<T>;
    static const ::engine::MethodTable& StaticMethods() { return Super::StaticMethods(); }

    engine::Handle<engine::GameObject> m_gBackground;

    // An active window on the layer or below it is shown.
    bool IsPopUp() const { return windowsteps::FirstShown(*this->gameObject()) != nullptr; }
    // Escape for the first shown window, in hierarchy order.
    void OnEscKey() {
        if (BaseUI* w = windowsteps::FirstShown(*this->gameObject())) w->OnEscKey();
    }
    // The background goes once no window of the layer is shown.
    void Clear() {
        if (IsPopUp()) return;
        if (auto* g = m_gBackground.Get()) g->SetActive(false);
    }
    void Start() override {
        if (auto* g = m_gBackground.Get()) g->SetActive(false);
    }

    static void BuildView(engine::GameObject& root) {
        ViewBuilder<T> v(root);
        // the dim background blocks what lies under the layer's windows
        v.Image("Background").Bind(&T::m_gBackground).template Get<engine::Image>()->color({0, 0, 0, 0.6f});
    }
};
