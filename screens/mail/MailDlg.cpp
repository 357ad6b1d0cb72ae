/*
 * Shows the player's mails in a server-fed list and turns claims into goods in the coin manager. A
 * row's button, the buy action and claim-all meet in Reward, which checks the row, sends the claim
 * and leaves the granting to the answer's callback. A single claim refreshes the list from that
 * callback; claim-all is a coroutine that takes the rows one by one and refreshes after the last.
 * The claim flag, its start time and its number are shared by these paths, so that one claim waits
 * at a time.
 */
#include "screens/mail/MailDlg.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "data/ZQCoinManager.h"
#include "data/ZQEnum.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "lib/ZQLib.h"
#include "net/ZQSocketManager.h"
#include "ui/CoinMoveUI.h"
#include "ui/ScreenHooks.h"
#include "ui/ValueUI.h"
#include "ui/ViewBuilder.h"
#include "ui/ZQButton.h"

namespace {

using engine::Json;

// One item slot of a mail: item 0 marks an empty slot, and count is a double so that it can carry
// CountOf's NaN.
struct Goods {
    int item = 0;
    double count = 0;
};

// A count as the mail row holds it: a number, or a number's text; anything
// else is not a number.
double CountOf(const Json& v) {
    // A missing value or empty text is 0; "12" gives 12, while "12x" stops strtod before the end
    // and gives NaN. Reward refuses 0 and NaN alike for a filled slot.
    if (!v) return 0;
    if (v->IsNumber()) return v->AsReal();
    if (v->IsText()) {
        const std::string& t = v->AsText();
        if (t.empty()) return 0;
        char* end = nullptr;
        const double d = std::strtod(t.c_str(), &end);
        if (end && *end == '\0') return d;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// The coin a mail's first item flies to, or -1 for none.
int FlightOf(int item) {
    using ZQEnum::COIN;
    for (COIN c : {COIN::GOLD, COIN::GEM, COIN::EMERALD, COIN::CUBE, COIN::TICKET, COIN::DICE, COIN::GOLDKEY})
        if (item == ZQEnum::CoinItem(c)) return static_cast<int>(c);
    return -1;
}

}  // namespace

void MailDlg::SetParam() {
    const ZQHeroManager* profile = ZQHeroManager::Instance();
    Json param = engine::MakeObject();
    param->Add("AllMail", profile ? profile->AllMailID : 0);
    if (auto* list = m_gScrollList.Get()) list->m_szDBParam = param->ToJson(false);
}

void MailDlg::Open() {
    SetParam();
    if (auto* list = m_gScrollList.Get()) list->SetCusor(0);
    PopupWindow<MailDlg>::Open();
}

void MailDlg::ReceiveDB(const Json& jData) {
    Json newest = jData && jData->IsObject() ? jData->Get("AllMailID") : nullptr;
    ZQHeroManager* profile = ZQHeroManager::Instance();
    // The id moves forward only: with 120 stored, 125 is taken and 118 ignored. SetParam must
    // follow, because the list holds the old id as text in its parameters.
    if (profile && newest && newest->IsInt() && newest->AsInt() > profile->AllMailID &&
        newest->AsInt() <= std::numeric_limits<int>::max()) {
        profile->AllMailID = static_cast<int>(newest->AsInt());
        SetParam();
    }
    PopupWindow<MailDlg>::ReceiveDB(jData);
}

bool MailDlg::IsClaiming() const {
    // A lost answer would leave the flag set, so after 10 s the claim no longer counts as waiting
    // and the next one may start.
    return m_bClaiming && engine::Time::time() - m_fClaimSince < kReplyWait;
}

void MailDlg::OnButtonClick(int num) {
    PopupWindow<MailDlg>::OnButtonClick(num);
    // claim-all works down the rows it counted: a single claim between its
    // steps would move them
    if (m_bAllReward) return;
    engine::Handle<MailDlg> self(this);
    Reward(num, [self] {
        if (MailDlg* dlg = self.Get()) dlg->UpdateData();
    });
}

void MailDlg::Reward(int num, CallBackFunction cbfunc) {
    // cbfunc is not run on this path, so a caller that waits for it has to check IsClaiming first,
    // as IReward does.
    if (IsClaiming()) {
        engine::Log::Info("mail: a claim is waiting for the server");
        return;
    }
    const ScrollListUI* list = m_gScrollList.Get();
    // A missing list also gives id 0, so list is not null past the check below.
    const int id = list ? list->GetInt(num, "_id") : 0;
    if (id == 0) {
        engine::Log::Info("mail: row " + std::to_string(num) + " has no mail id and is skipped");
        if (cbfunc) cbfunc();
        return;
    }
    // every item is checked before the claim: a mail that cannot pay in full
    // stays in the box
    std::array<Goods, 3> goods{};
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    for (std::size_t i = 0; i < goods.size(); ++i) {
        const std::string key = "Item" + std::to_string(i + 1);
        goods[i].item = list->GetInt(num, key);
        if (goods[i].item == 0) continue;
        Json row = list->GetJObject(num);
        goods[i].count = CountOf(row ? row->Get(key + "Count") : nullptr);
        // The lookup stops items without a record; isfinite stops NaN and also text such as "inf",
        // which strtod accepts. One bad slot refuses the whole mail.
        const bool known = inven && inven->GetItem(goods[i].item);
        if (!known || !std::isfinite(goods[i].count) || goods[i].count <= 0) {
            engine::Log::Error("mail " + std::to_string(id) + " refused: " + key + " " + std::to_string(goods[i].item) +
                               (known ? " has no positive count" : " has no record"));
            if (cbfunc) cbfunc();
            return;
        }
    }
    ZQSocketManager* net = ZQSocketManager::Instance();
    if (!net) {
        engine::Log::Error("mail: no server connection to claim through");
        return;
    }
    // Set before UseMail, so that an answer arriving during the call finds the claim recorded and
    // can clear it.
    m_bClaiming = true;
    m_fClaimSince = engine::Time::time();
    const uint32_t claim = ++m_nClaim;
    engine::Handle<MailDlg> self(this);
    net->UseMail(engine::MakeValue(static_cast<int64_t>(id)), [self, claim, id, goods, cbfunc = std::move(cbfunc)](bool ok) {
        MailDlg* dlg = self.Get();
        // After a timeout two claims can be out: if claim 1 answers while m_nClaim is 2, the flag
        // stays up for claim 2, but claim 1's goods are still granted below.
        if (dlg && dlg->m_nClaim == claim) dlg->m_bClaiming = false;
        if (ok) {
            // Granting does not depend on the window: the server has accepted the claim, so the
            // goods are due even if dlg is gone. Only the coin flight needs dlg.
            if (ZQCoinManager* coins = ZQCoinManager::Instance())
                for (const Goods& g : goods) coins->AddGoodsByItem(g.item, g.count);
            const int flight = FlightOf(goods[0].item);
            CoinMoveUI* flights = CoinMoveUI::Instance();
            if (flight >= 0 && flights && dlg) {
                engine::GameObject* from = ZQLib::FindChild(dlg->gameObject(), "Item1");
                flights->Begin(flight, from ? from : dlg->gameObject());
            }
            ++g_nClaimed;
            engine::Log::Info("mail " + std::to_string(id) + " claimed");
        } else {
            engine::Log::Warning("mail " + std::to_string(id) + ": the server refused the claim, nothing granted");
        }
        // Runs after a refusal too; otherwise claim-all would sit on that row until its timeout.
        if (cbfunc) cbfunc();
        if (ok)
            if (ZQSocketManager* n = ZQSocketManager::Instance()) n->SaveGameData();
    });
}

void MailDlg::OnAllReward() {
    if (m_bAllReward) return;
    StartCoroutine(IReward());
}

engine::Routine MailDlg::IReward() {
    m_bAllReward = true;
    const ScrollListUI* list = m_gScrollList.Get();
    const int count = list ? list->GetCount() : 0;
    // A single claim sent just before is waited out first. Otherwise Reward would return without
    // running the callback, and this row would end claim-all by timeout.
    for (int row = 0; row < count; ++row) {
        while (IsClaiming()) co_await engine::NextFrame{};
        // Shared with the callback, which can outlive this coroutine; a late answer then writes to
        // living memory, not to a dead local.
        auto answered = std::make_shared<bool>(false);
        Reward(row, [answered] { *answered = true; });
        const float since = engine::Time::time();
        while (!*answered) {
            if (engine::Time::time() - since >= kReplyWait) {
                // the rest stay in the box for the next try
                engine::Log::Warning("mail: no answer in " + std::to_string(static_cast<int>(kReplyWait)) +
                                     " s, claim-all stops at row " + std::to_string(row));
                m_bAllReward = false;
                co_return;
            }
            co_await engine::NextFrame{};
        }
    }
    m_bAllReward = false;
    UpdateData();
}

void MailDlg::OnBuy(int num) {
    ZQGlobal::g_strBuyMessage = "다이아를 받았습니다!";
    if (!m_bAllReward) {
        engine::Handle<MailDlg> self(this);
        Reward(num, [self] {
            if (MailDlg* dlg = self.Get()) dlg->UpdateData();
        });
    }
    PopupWindow<MailDlg>::OnBuy(num);
}

void MailDlg::Close() {
    ValueUI::g_bMailflag = false;
    // If the coroutine is cut short, it never reaches its own reset, and a flag left up would
    // block claim-all and the row buttons at the next opening.
    m_bAllReward = false;
    PopupWindow<MailDlg>::Close();
}

void MailDlg::Awake() {
    PopupWindow<MailDlg>::Awake();
    ScreenHooks::OpenMail.Set(*this, [](MailDlg& dlg) { dlg.Open(); });
}

void MailDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<MailDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "우편함");
    typename ViewNode<MailDlg>::ListLayout layout;
    layout.cellH = 220;
    layout.rowName = "MailSlot";
    auto parts = view.List("List", layout, [](ViewNode<MailDlg>& row) {
        row.Label("Subject");
        // the first item's place: the coins of a claim fly from here
        row.Image("Item1");
        row.Label("Item1Count");
        row.Label("Item2Count");
        row.Label("Item3Count");
        row.Button("RewardBtn", "받기");
    });
    parts.list.Bind(&MailDlg::m_gScrollList);
    parts.scroll->m_Type = ScrollListUI::TYPE::DB;
    parts.scroll->m_szValues = kScript;
    parts.scroll->WAITCOUNT = 0;
    engine::GameObject& tmpl = parts.row.obj();
    // A plain slot on the template is removed at once, leaving MailSlot as the row's slot;
    // m_kTemplate must then point to the new component.
    if (auto* plain = tmpl.GetComponent<SlotItemUI>()) engine::Runtime::DestroyNow(*plain);
    auto* slot = tmpl.AddComponent<MailSlot>();
    parts.scroll->m_kTemplate = engine::Handle<SlotItemUI>(slot);
    if (auto* btn = tmpl.transform().Find("RewardBtn"))
        if (auto* b = btn->gameObject()->GetComponent<ZQButton>()) b->ClickFunction.AddPersistentListener(slot, "OnRewardBtn");
    view.Button("AllRewardBtn", "모두 받기").Click("OnAllReward");
    view.Button("CloseBtn", "닫기").Click("Close");
}

// BuildView names its handlers by string, so a renamed method has to change both there and here or
// its button loses its target.
ENGINE_METHODS(MailDlg, ENGINE_METHOD(MailDlg, OnAllReward), ENGINE_METHOD(MailDlg, IReward),
               ENGINE_METHOD(MailDlg, Close))
ENGINE_METHODS(MailSlot, ENGINE_METHOD(MailSlot, OnRewardBtn))
