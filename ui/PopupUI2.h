#pragma once
#include <vector>

#include "ui/ViewTree.h"
#include "ui/ZQSingleton.h"

// The second popup layer, in front of the first, with its own dim background.
class PopupUI2 : public ZQSingleton<PopupUI2> {
    ENGINE_COMPONENT(PopupUI2, ZQSingleton<PopupUI2>)
public:
    engine::Handle<engine::GameObject> m_gBackground;

    // An active window on the layer or below it is shown.
    bool IsPopUp() const;
    // Escape for the first shown window, in hierarchy order.
    void OnEscKey();
    // The background goes once no window of the layer is shown.
    void Clear();

    void Start() override;

    static const std::vector<ViewBinding>& Bindings();
    static void BuildView(engine::GameObject& root);
};
