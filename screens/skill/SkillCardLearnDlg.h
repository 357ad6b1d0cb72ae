#pragma once
#include "ui/InvenListDlg.h"

// The skills of one learn type not learned yet, the most affordable first;
// a row's button learns its skill.
class SkillCardLearnDlg : public InvenListDlg<SkillCardLearnDlg> {
    ENGINE_COMPONENT(SkillCardLearnDlg, InvenListDlg<SkillCardLearnDlg>)
public:
    // The learn type shown.
    int m_nSelect = 0;

    void Open() override { InvenListDlg<SkillCardLearnDlg>::Open(); }
    // The learn-type tabs.
    void OnBtn(int num);
    void AddList() override;
    void Close() override;

    // 2 with a card and every material, 1 less for each material short, 0
    // without a card.
    static int Score(const ZQStruct::SLOTITEM& rec);

    static void BuildView(engine::GameObject& root);
};
