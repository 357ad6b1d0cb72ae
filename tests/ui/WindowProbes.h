#pragma once
// Small windows for the window tests: each step of a probe window, its list
// and its value views is written to one record, in order.
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "ui/PopupWindow.h"
#include "ui/ScrollListUI.h"
#include "ui/ValueUI.h"
#include "ui/ZQShowUI.h"

namespace wintest {

std::vector<std::string>& Steps();

class ProbeList : public ScrollListUI {
    ENGINE_COMPONENT(ProbeList, ScrollListUI)
public:
    void UpdateData(DgAddFirstData hook, bool bselect) override;
    void SetSelect(int num) override;
};

class ProbeValue : public ValueUI {
    ENGINE_COMPONENT(ProbeValue, ValueUI)
public:
    void UpdateData() override;
};

class ProbeShow : public ZQShowUI {
    ENGINE_COMPONENT(ProbeShow, ZQShowUI)
public:
    void UpdateData() override;
};

class ProbeWindow : public PopupWindow<ProbeWindow> {
    ENGINE_COMPONENT(ProbeWindow, PopupWindow<ProbeWindow>)
public:
    int ticks = 0;

    void OnOpen() override;
    void _Open() override;
    void SetShow(bool bflag) override;
    void ShowType1() override;
    void UpdateData() override;
    void BaseClose() override;
    void _Close() override;
    // Counts frames while it runs.
    engine::Routine ICount();
};

// A probe window named `name` under parent, with the views "View0" and
// "View1" (m_visible 0 and 1), configured by `setup` before it wakes.
ProbeWindow* MakeWindow(engine::GameObject* parent, const std::string& name,
                        const std::function<void(engine::GameObject& root, ProbeWindow& w)>& setup = {});

// An object with a component of type C configured before it wakes.
template <class C>
C* MakeWith(engine::GameObject* parent, const std::string& name, const std::function<void(engine::GameObject&, C&)>& setup = {}) {
    // built inert and copied in, so that it wakes configured, as in a scene
    auto tree = engine::BuildTemplate(name, [&](engine::GameObject& root) {
        engine::RectTransform::Of(&root);
        C* c = root.AddComponent<C>();
        if (setup) setup(root, *c);
    });
    engine::GameObject* live = engine::Instantiate(*tree, parent);
    return live->GetComponent<C>();
}


}  // namespace wintest
