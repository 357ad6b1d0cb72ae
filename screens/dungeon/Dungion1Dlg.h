#pragma once
#include <string>

#include "engine/GameObject.h"
#include "ui/PopupWindow.h"
#include "ui/ZQImage.h"
#include "ui/ZQText.h"

// The training cave: numbered areas in pages of ten, as far as the hunting
// progress reaches, three entries a day.
class Dungion1Dlg : public PopupWindow<Dungion1Dlg> {
    ENGINE_COMPONENT(Dungion1Dlg, PopupWindow<Dungion1Dlg>)
public:
    static constexpr int COUNT = 10;
    static constexpr int MAXCOUNT = 100;
    static constexpr const char* kEntriesKey = "수련동굴";
    // Level of this record: the highest area ever entered.
    static constexpr int kRecordItem = 160;

    engine::Handle<ZQText> m_kArea;
    engine::Handle<ZQText> m_kRecord;
    engine::Handle<ZQText> m_kEnterInfo;
    engine::Handle<ZQImage> m_kMapIcon;
    engine::Handle<engine::GameObject> m_gStartbtn;
    // The page, kept between openings.
    int Point = 0;

    void Open() override;
    void _Open() override;
    void UpdateData() override;
    void OnButtonClick(int num) override;
    void OnEnter();
    void OnPrev();
    void OnNext();
    void OnExit() override;
    void SetScroll();

    int GetListCount() const { return COUNT; }
    static int GetListColumnCount() { return 1; }
    static std::string GetListColumn(int Col) { return Col == 0 ? "Title" : std::string(); }
    std::string GetListValue(int Raw, int Col) const;

    // The area of the selected row on the shown page.
    int SelectedArea() const;

    static void BuildView(engine::GameObject& root);
};
