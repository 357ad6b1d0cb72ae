#pragma once
#include "engine/Json.h"
#include "ui/PopupWindow.h"
#include "ui/ZQText.h"

// The score dungeon's ranking from the server, now or the previous one,
// with the player's own rank.
class DungionRankingDlg : public PopupWindow<DungionRankingDlg> {
    ENGINE_COMPONENT(DungionRankingDlg, PopupWindow<DungionRankingDlg>)
public:
    static constexpr const char* kNow = "DgRankinglist";
    static constexpr const char* kPrevious = "Dg2Rankinglist";
    static constexpr const char* kUnranked = "순위밖";

    engine::Handle<ZQText> MyRank;

    void Open() override;
    void OnNowRanking();
    void OnPreRanking();
    void ReceiveDB(const engine::Json& jData) override;
    void UpdateData() override;

    static void BuildView(engine::GameObject& root);

private:
    void Ask(const char* script);
};
