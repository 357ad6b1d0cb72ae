#pragma once
#include "ui/WindowUI.h"
#include "ui/ZQText.h"

// What each of the ten option kinds does.
class Gradeinfodlg : public WindowUI<Gradeinfodlg> {
    ENGINE_COMPONENT(Gradeinfodlg, WindowUI<Gradeinfodlg>)
public:
    static constexpr int kKinds = 10;

    engine::Handle<ZQText> m_kText;

    void UpdateData() override;

    static void BuildView(engine::GameObject& root);
};
