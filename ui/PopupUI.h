#pragma once
#include <vector>

#include "ui/ViewTree.h"
#include "ui/ZQSingleton.h"

// The first popup layer: a dim background shows while one of its windows is
// open, and the Escape key goes to its first shown window.
class PopupUI : public ZQSingleton<PopupUI> {
    ENGINE_COMPONENT(PopupUI, ZQSingleton<PopupUI>)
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
