#pragma once
#include <string>

#include "engine/GameObject.h"
#include "ui/PopupWindow.h"
#include "ui/ZQText.h"

// The tower: twenty floors, any of them open, no daily cap; a sub-area
// button chooses which stage of the floor is fought.
class Dungion2Dlg : public PopupWindow<Dungion2Dlg> {
    ENGINE_COMPONENT(Dungion2Dlg, PopupWindow<Dungion2Dlg>)
public:
    static constexpr int COUNT = 20;
    static constexpr int kSubAreas = 5;
    // Level of this record: the highest floor ever entered (1 to 20).
    static constexpr int kRecordItem = 161;

    engine::Handle<ZQText> m_kRecord;
    engine::Handle<engine::GameObject> m_gStartbtn;
    engine::Handle<ZQText> m_kArea;
    // Set by the sub-area buttons.
    int m_nSelect = 0;

    void Open() override;
    void _Open() override;
    void UpdateData() override;
    void OnButtonClick(int num) override;
    void OnEnter(int area);
    void OnRun();
    void OnExit() override;
    void SetScroll();

    int GetListCount() const { return COUNT; }
    static int GetListColumnCount() { return 2; }
    static std::string GetListColumn(int Col);
    std::string GetListValue(int Raw, int Col) const;

    // Row r of the list shows this floor.
    static int FloorOfRow(int row) { return COUNT - row; }
    // The stage fought on floor f with the chosen sub-area.
    int StageOf(int floor) const { return m_nSelect + 5 * floor + 1; }

    static void BuildView(engine::GameObject& root);
};
