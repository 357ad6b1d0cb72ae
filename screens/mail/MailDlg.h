#pragma once
#include <cstdint>

#include "engine/Routine.h"
#include "lib/ZQCallbacks.h"
#include "ui/PopupWindow.h"
#include "ui/SlotItemUI.h"
#include "ui/ViewTree.h"

// The mailbox: a server-fed list of the player's unclaimed mails. A claim
// marks the mail used on the server and grants its goods on the server's
// "ok", so no mail pays twice and none pays without its mark.
class MailDlg : public PopupWindow<MailDlg> {
    ENGINE_COMPONENT(MailDlg, PopupWindow<MailDlg>)
public:
    // How long a claim waits for the server's answer.
    static constexpr float kReplyWait = 10;
    // The list script of the mailbox.
    static constexpr const char* kScript = "dlgreceive";

    void Open() override;
    void ReceiveDB(const engine::Json& jData) override;
    // A row's claim button.
    void OnButtonClick(int num) override;
    // Claims row num; cbfunc runs on the server's answer, or at once for a
    // row that is skipped or refused. Nothing happens while a claim waits.
    void Reward(int num, CallBackFunction cbfunc);
    // The claim-all button.
    void OnAllReward();
    engine::Routine IReward();
    // The list's buy action claims as a row's button does.
    void OnBuy(int num) override;
    void Close() override;
    void Awake() override;

    // A claim has been sent and its answer is still expected.
    bool IsClaiming() const;
    bool IsClaimingAll() const { return m_bAllReward; }
    // Mails whose goods this process granted (the runner's summary).
    inline static int g_nClaimed = 0;

    static void BuildView(engine::GameObject& root);

private:
    // The request parameters of the list: the newest broadcast known.
    void SetParam();

    bool m_bClaiming = false;
    float m_fClaimSince = 0;
    // Which claim the flag belongs to: a late answer of an older one leaves it.
    uint32_t m_nClaim = 0;
    bool m_bAllReward = false;
};

// A mailbox row: its button claims its mail.
class MailSlot : public SlotItemUI {
    ENGINE_COMPONENT(MailSlot, SlotItemUI)
public:
    void OnRewardBtn() { OnClick(); }
};
