#pragma once
#include "ui/WindowUI.h"

// A light message window: opening only shows its view (no registry, value
// refresh, last-window record, popup background or sound).
template <class T>
class MessageWindow : public WindowUI<T> {
    ENGINE_ABSTRACT_COMPONENT(MessageWindow, WindowUI<T>)
public:
    void Open() override {
        if (this->bShow) return;
        this->bShow = true;
        BaseUI::Shown(*this);
        if (this->gameObject()->activeSelf()) this->_Open();
    }
};
