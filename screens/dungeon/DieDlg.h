#pragma once
#include "ui/PopupWindow.h"
#include "ui/ViewTree.h"

// The death popup: after the hero fell, it holds the next stage start until
// OK, or until its wait runs out by itself.
class DieDlg : public PopupWindow<DieDlg> {
    ENGINE_COMPONENT(DieDlg, PopupWindow<DieDlg>)
public:
    float m_fWaitTime = 60;
    // Set while the popup holds the next stage start.
    bool IsDie = false;

    void Awake() override;
    void Open() override;
    void OnOK();
    // Escape is OK: a closed popup must not go on holding the next stage.
    void OnExit() override { OnOK(); }

    static void BuildView(engine::GameObject& root);
};
