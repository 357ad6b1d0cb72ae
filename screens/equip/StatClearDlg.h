#pragma once
#include "ui/PopupWindow.h"
#include "ui/ZQText.h"

// The stat reset: for gems every stat upgrade level comes back as stat points.
class StatClearDlg : public PopupWindow<StatClearDlg> {
    ENGINE_COMPONENT(StatClearDlg, PopupWindow<StatClearDlg>)
public:
    // Gems.
    int Price = 3000;
    engine::Handle<ZQText> m_ktext;

    void Open() override;
    void OnClick();

    // The stat points a reset gives back: the sum of the stat levels.
    static int RefundPoints();

    static void BuildView(engine::GameObject& root);
};
