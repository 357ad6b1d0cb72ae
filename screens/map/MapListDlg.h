#pragma once
#include <string>
#include <vector>

#include "data/STAGEDATA.h"
#include "ui/SlotItemUI.h"
#include "ui/WindowUIX.h"
#include "ui/ZQImage.h"
#include "ui/ZQText.h"

// The stage map: the hunting stages in pages of 20 with their income and
// drops; any stage up to the progress can be played from here.
class MapListDlg : public WindowUIX<MapListDlg> {
    ENGINE_COMPONENT(MapListDlg, WindowUIX<MapListDlg>)
public:
    static constexpr int kPage = 20;
    static constexpr int kColumnCount = 14;

    engine::Handle<ZQImage> m_IconImage;
    engine::Handle<engine::GameObject> m_gPrev;
    engine::Handle<engine::GameObject> m_gNext;
    // The rows of the page shown.
    std::vector<ZQStruct::STAGEDATA> m_kList;
    engine::Handle<ZQText> m_kName;
    // Rows per page as the scene sets it; the pages themselves are always 20.
    int m_PageCount = kPage;
    // Kept between openings.
    int m_Page = 0;

    void Open() override;
    void UpdateData() override;
    void OnButtonClick(int num) override;
    void OnPrev();
    void OnNext();

    // The page count: a last partial page counts, and an empty map has one.
    int GetPageTotal() const;

    int GetListCount() const { return static_cast<int>(m_kList.size()); }
    static int GetListColumnCount() { return kColumnCount; }
    static std::string GetListColumn(int Col);
    std::string GetListValue(int Raw, int Col) const;

    static void BuildView(engine::GameObject& root);
};

// A map row: the row's play button clicks the row, its info button opens
// the stage's details.
class MapListSlot : public SlotItemUI {
    ENGINE_COMPONENT(MapListSlot, SlotItemUI)
public:
    void OnInfo();
};
