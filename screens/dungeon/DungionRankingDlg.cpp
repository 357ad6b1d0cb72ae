/*
 * Shows the score dungeon ranking and picks the player's own rank out of the reply. The list's
 * m_szValues names the ranking wanted, so Open and Ask set it before they go on to the base
 * opening or the refresh. UpdateData puts the rank text back to unranked, and ReceiveDB fills it
 * in when the rows arrive.
 */
#include "screens/dungeon/DungionRankingDlg.h"

#include "data/ZQHeroManager.h"
#include "engine/Format.h"
#include "lib/ZQJSon.h"
#include "screens/dungeon/Dugion3Slot.h"
#include "ui/ScrollListUI.h"
#include "ui/ViewBuilder.h"

void DungionRankingDlg::Open() {
    // the list asks once, for the ranking now, as the window opens
    if (auto* list = m_gScrollList.Get()) list->m_szValues = kNow;
    PopupWindow<DungionRankingDlg>::Open();
}

void DungionRankingDlg::OnNowRanking() { Ask(kNow); }

void DungionRankingDlg::OnPreRanking() { Ask(kPrevious); }

// The script has to be set before UpdateData, or the refresh would still run with the ranking
// chosen earlier.
void DungionRankingDlg::Ask(const char* script) {
    if (auto* list = m_gScrollList.Get()) list->m_szValues = script;
    UpdateData();
}

void DungionRankingDlg::UpdateData() {
    // until the reply names the player, he has no rank
    if (auto* t = MyRank.Get()) t->text(kUnranked);
    PopupWindow<DungionRankingDlg>::UpdateData();
}

void DungionRankingDlg::ReceiveDB(const engine::Json& jData) {
    PopupWindow<DungionRankingDlg>::ReceiveDB(jData);
    // Starting from unranked lets a malformed reply, a missing profile and a player outside the
    // list all end with the same text.
    std::string rank = kUnranked;
    const auto* profile = ZQHeroManager::Instance();
    // A reply that is null or no object leaves rows null, and the search is skipped.
    engine::Json rows = jData && jData->IsObject() ? jData->Get("List") : nullptr;
    if (profile && rows && rows->IsArray())
        for (const engine::Json& row : rows->Items()) {
            if (!row || !row->IsObject()) continue;
            // Ids are compared as doubles, which hold whole numbers exactly up to 2^53. The loop
            // does not stop at a match, so with duplicate ids the last row wins.
            engine::Json id = row->Get("_id");
            if (id && id->IsNumber() && id->AsReal() == static_cast<double>(profile->ID))
                rank = engine::Format("{0}", {static_cast<int64_t>(ZQJSon::GetInt(row, "Rank"))});
        }
    if (auto* t = MyRank.Get()) t->text(rank);
}

void DungionRankingDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<DungionRankingDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "시공의 균열 랭킹");
    view.Label("MyRank", kUnranked).Bind(&DungionRankingDlg::MyRank);
    auto parts = view.List<Dugion3Slot>("RankList", {.cellW = 1000, .cellH = 140, .rowName = "RankSlot"},
                                        [](ViewNode<DungionRankingDlg>& row) {
                                            row.Label("Rank");
                                            row.Label("Name");
                                            row.Label("DScore");
                                            row.Label("Chai");
                                            auto* slot = row.Get<Dugion3Slot>();
                                            // Dugion3Slot relies on this order: for a gap of 0 it
                                            // shows indexes 1 and 2, LevelMark and LevelBk, while
                                            // GapMark at index 0 stays hidden.
                                            for (const char* mark : {"GapMark", "LevelMark", "LevelBk"})
                                                slot->m_gValue.emplace_back(&row.Node(mark).Active(false).obj());
                                        });
    parts.scroll->m_Type = ScrollListUI::TYPE::DB;
    parts.scroll->m_szValues = kNow;
    parts.list.Bind(&DungionRankingDlg::m_gScrollList);
    view.Button("NowBtn", "현재 랭킹").Click("OnNowRanking");
    view.Button("PrevBtn", "지난 랭킹").Click("OnPreRanking");
    view.Button("CloseBtn", "닫기").Click("Close");
}

ENGINE_METHODS(DungionRankingDlg, ENGINE_METHOD(DungionRankingDlg, OnNowRanking),
               ENGINE_METHOD(DungionRankingDlg, OnPreRanking))
