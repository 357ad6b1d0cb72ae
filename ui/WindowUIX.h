#pragma once
#include "screens/inven/InvenListUI.h"
#include "ui/PopupWindow.h"

// A window whose refresh also rebuilds every item list below it.
template <class T>
class WindowUIX : public PopupWindow<T> {
    ENGINE_ABSTRACT_COMPONENT(WindowUIX, PopupWindow<T>)
public:
    void UpdateData() override {
        for (auto* list : this->template GetComponentsInChildren<InvenListUI>(true)) list->UpdateData();
        WindowUI<T>::UpdateData();
    }
};
