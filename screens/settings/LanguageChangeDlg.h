#pragma once
#include <vector>

#include "ui/PopupWindow.h"
#include "ui/ViewTree.h"
#include "ui/ZQButton.h"

// Picks one of the five languages; the game restarts in it.
class LanguageChangeDlg : public PopupWindow<LanguageChangeDlg> {
    ENGINE_COMPONENT(LanguageChangeDlg, PopupWindow<LanguageChangeDlg>)
public:
    // One button per language, by language number.
    std::vector<engine::Handle<ZQButton>> m_gBtns;

    static constexpr int kLanguages = 5;

    // The stored language's button selected (Korean when none is stored).
    void UpdateData() override;
    // Stores the language and restarts, also when it is the current one.
    void OnClick(int num);

    static void BuildView(engine::GameObject& root);
};
