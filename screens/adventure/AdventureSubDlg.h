#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "data/SLOTITEM.h"
#include "ui/SlotItemUI.h"
#include "ui/WindowUI.h"
#include "ui/ZQImage.h"
#include "ui/ZQText.h"

// One adventure area's ten stages: the reward of the selected one, the
// entry (a ticket a stage) and the automatic repetition of the next stages.
class AdventureSubDlg : public WindowUI<AdventureSubDlg> {
    ENGINE_COMPONENT(AdventureSubDlg, WindowUI<AdventureSubDlg>)
public:
    static constexpr int kStages = 10;

    engine::Handle<ZQText> m_ktest1;
    engine::Handle<ZQText> m_ktest2;
    engine::Handle<engine::GameObject> m_gBlind;
    // [0] won, [1] current, [2] not reachable yet.
    std::vector<engine::Handle<engine::GameObject>> m_gObject;
    std::shared_ptr<ZQStruct::SLOTITEM> m_kSelectItem;

    void Awake() override;
    void Show(std::shared_ptr<ZQStruct::SLOTITEM> item);
    // The area of that item id (a row of the adventure item list).
    void ShowItem(int id);
    void OnSelect(int num) override;
    void OnClick();
    void OnAutoPlay();
    void OnSuccess();
    // The running stage was won: its area waits for OnSuccess.
    void OnWon();
    int GetRewardGem() const;
    int GetRewardEmerald() const { return GetRewardGem() / 5; }
    int GetSelectStage() const;
    const std::shared_ptr<ZQStruct::SLOTITEM>& GetSelectItem() const { return m_kSelectItem; }
    void SelectItem(int num);
    void CheckMessage(int num);
    void UpdateData() override;
    void _Open() override;

    int m_nSelect() const;
    // The gems of stage index k (0 to 9) of an area.
    static int Reward(const ZQStruct::SLOTITEM& area, int k);
    // The adventure stage number of the area's current stage.
    static int SelectStage(const ZQStruct::SLOTITEM& area);

    static void BuildView(engine::GameObject& root);

private:
    // Pays the ticket and starts the area's current stage.
    bool Enter(const std::shared_ptr<ZQStruct::SLOTITEM>& area, bool autoplay);
    void ShowRewardTexts();
    // The area whose stage runs now: its win is paid to it, once.
    std::shared_ptr<ZQStruct::SLOTITEM> m_kPlayItem;
    // Areas won and not paid yet, oldest first: a win waiting behind a
    // companion's popup keeps its area while the next one is entered.
    std::deque<std::shared_ptr<ZQStruct::SLOTITEM>> m_kWonItems;
};

// A stage row of the area: won, current or out of reach.
class AdvSlot : public SlotItemUI {
    ENGINE_COMPONENT(AdvSlot, SlotItemUI)
public:
    std::vector<engine::Handle<engine::GameObject>> m_gObject;
    engine::Handle<ZQImage> m_kBkImage;
    engine::Handle<ZQImage> m_kNumberImage;

    bool UpdateData() override;
};
