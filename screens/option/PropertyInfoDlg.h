#pragma once
#include "ui/PopupWindow.h"

// The element information popup: its texts are all in its view.
class PropertyInfoDlg : public PopupWindow<PropertyInfoDlg> {
    ENGINE_COMPONENT(PropertyInfoDlg, PopupWindow<PropertyInfoDlg>)
public:
    static void BuildView(engine::GameObject& root);
};
