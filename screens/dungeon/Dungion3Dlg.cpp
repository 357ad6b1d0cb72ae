/*
 * Runs the score dungeon popup, with its entry count, its start button and the way to the ranking.
 * The count of one inventory item serves as the entry counter: UpdateData shows it, and OnEnter
 * checks it against the daily cap and raises it once the run is started.
 */
#include "screens/dungeon/Dungion3Dlg.h"

#include "battle/GamePlay.h"
#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "tools/GameEditTool.h"
#include "ui/NoticeMessage.h"
#include "ui/ViewBuilder.h"
#include "ui/WindowRegistry.h"

namespace {

ZQStruct::SLOTITEM* Entries() {
    auto* inven = ZQInvenManager::Instance();
    return inven ? inven->GetItem(Dungion3Dlg::kEntriesItem) : nullptr;
}

}  // namespace

// Without the item the text shows 0 entries.
void Dungion3Dlg::UpdateData() {
    const ZQStruct::SLOTITEM* entries = Entries();
    if (auto* t = m_kCount.Get())
        t->text(engine::Format("{0}/{1}", {entries ? entries->NCount() : 0.0, ZQGlobal::DUNGION_DAYCOUNT}));
    PopupWindow<Dungion3Dlg>::UpdateData();
}

void Dungion3Dlg::OnEnter() {
    ZQStruct::SLOTITEM* entries = Entries();
    // The display can do without the record, but an entry cannot, since there would be nothing to
    // count it on.
    if (!entries) {
        engine::Log::Error("Dungion3Dlg: no record of the day's entries; not entered");
        return;
    }
    // A super user passes the cap, yet the entry is counted all the same.
    if (!GameEditTool::IsSuperUser() && entries->NCount() >= ZQGlobal::DUNGION_DAYCOUNT) {
        NoticeMessage::Show("일일 입장횟수를 초과하였습니다!");
        return;
    }
    auto* page = GamePlay::Instance();
    if (!page) {
        engine::Log::Error("Dungion3Dlg: no game page to play the score dungeon on");
        return;
    }
    // an entry costs no ticket: only the daily count limits it
    page->StagePlay(1, ZQEnum::STAGETYPE::DUNGUN3, nullptr);
    Close();
    // Raised last, so the refusals above leave the count as it was.
    entries->NCount(entries->NCount() + 1);
}

void Dungion3Dlg::OnExit() {
    Close();
    if (auto* page = GamePlay::Instance()) page->OnMenu(4);
}

// Opens the ranking by its registered name and does not close this popup.
void Dungion3Dlg::OnRanking() { windows::Open("DungionRankingDlg"); }

void Dungion3Dlg::BuildView(engine::GameObject& root) {
    ViewBuilder<Dungion3Dlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "시공의 균열");
    view.Label("Count").Bind(&Dungion3Dlg::m_kCount);
    view.Button("StartBtn", "입장").Click("OnEnter");
    view.Button("RankingBtn", "랭킹").Click("OnRanking");
    view.Button("CloseBtn", "닫기").Click("OnExit");
}

ENGINE_METHODS(Dungion3Dlg, ENGINE_METHOD(Dungion3Dlg, OnEnter), ENGINE_METHOD(Dungion3Dlg, OnExit),
               ENGINE_METHOD(Dungion3Dlg, OnRanking))
