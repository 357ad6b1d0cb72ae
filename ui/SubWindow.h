#pragma once
#include "data/ZQGlobal.h"
#include "ui/WindowUI.h"

// A panel of the game page: it opens itself whenever its object comes on
// while the game page is shown, and it never becomes Instance (its owners
// hold it through scene references).
template <class T>
class SubWindow : public WindowUI<T> {
    ENGINE_ABSTRACT_COMPONENT(SubWindow, WindowUI<T>)
public:
    // No access point and the views stay as they are.
    void Awake() override { this->ReclaimNumber(); }

    void OnEnable() override {
        if (ZQGlobal::g_bGameStart) OnShow();
    }

    virtual void OnShow() {
        if (windowsteps::GamePageShown() && !this->bShow) this->Open();
    }
};
