#pragma once
#include <vector>

#include "screens/option/OptionPowerUI.h"
#include "ui/WindowUIX.h"
#include "ui/ZQButton.h"

// The hero's promotion options: three pages of option lines, rerolled with dice.
class OptionPowerDlg : public WindowUIX<OptionPowerDlg> {
    ENGINE_COMPONENT(OptionPowerDlg, WindowUIX<OptionPowerDlg>)
public:
    static constexpr int kPages = 3;

    engine::Handle<OptionPowerUI> m_kSelectUI;

    // Opens on page num (0-based).
    void Show(int num);
    // The page tabs.
    void OnMenu(int num);
    void OnDice() {}

    // The page tabs: the shown tab buttons of layer 1, in child order.
    std::vector<ZQButton*> Tabs() const;

    static void BuildView(engine::GameObject& root);

private:
    bool SelectPage(int num);
};
