#pragma once
#include "ui/WindowUI.h"

// A popup dialog: the generic window as it is.
template <class T>
class PopupWindow : public WindowUI<T> {
    ENGINE_ABSTRACT_COMPONENT(PopupWindow, WindowUI<T>)
};
