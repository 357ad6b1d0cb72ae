#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/SLOTITEM.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "ui/ScrollListUI.h"
#include "ui/WindowUI.h"
#include "ui/ZQText.h"

// The tutorial quest bar: a window of the game page, not a popup. It shows
// one quest of the chain at a time, measures it, pays its gems on a claim,
// and while the tutorial runs points a finger at the button to press.
class TutoQuestDlg : public WindowUI<TutoQuestDlg> {
    ENGINE_COMPONENT(TutoQuestDlg, WindowUI<TutoQuestDlg>)
public:
    enum class STATE { NONE = 0, GUID = 1, REWARD = 2, RESET = 3, GUID2 = 4 };
    static constexpr int kFirstQuest = 305;

    engine::Handle<ZQText> m_Title, m_Title2;
    engine::Handle<ZQText> m_Count;
    engine::Handle<ZQText> m_Reward, m_Reward2;
    // Rewarded ads earned since the last claim.
    inline static int ADCount = 0;
    engine::Handle<engine::Image> m_kBkImage;
    // Where the flying gems of a claim start.
    engine::Handle<engine::GameObject> m_gGem;
    engine::Handle<engine::Animation> m_kAni;
    // [0] the claimable look, [1] the in-progress look.
    std::vector<engine::Handle<engine::GameObject>> m_gObject;
    // The finger pointer, and the dark layer a lifted target sits on.
    engine::Handle<engine::GameObject> m_gFinger;
    engine::Handle<engine::GameObject> m_gBackGround;
    engine::Handle<engine::GameObject> m_gMaskImage;
    // Where the chain starts again after its last record.
    int m_nLoopStart = 48;
    // The list holding the first guided button.
    engine::Handle<ScrollListUI> m_tutoScroll;
    // The guide targets: [0] the claim button, then the presses of quests 306 to 310.
    std::vector<engine::Handle<engine::GameObject>> m_gClickObject;
    // The chain, and the position of the current quest in it.
    std::vector<std::shared_ptr<ZQStruct::SLOTITEM>> m_List;
    int m_point = 0;
    int m_nGuidPoint = 0;

    // The current quest; none while the chain is empty.
    ZQStruct::SLOTITEM* m_Item() const;
    STATE m_nState() const { return _state; }
    void m_nState(STATE s);
    // The tutorial chain runs: not in operator mode and item 310 below level 2.
    static bool IsTuto();
    // Operator mode, or the current quest has reached item id `item`.
    bool IsTutoOpen(int item) const;
    // The current quest is the weapon summon (its batch is fixed).
    bool IsWeaponQuest() const {
        const ZQStruct::SLOTITEM* cur = m_Item();
        return cur && cur->NItem() == 309;
    }
    bool IsMask() const;

    void Open() override;
    void UpdateData() override;
    void Awake() override;
    void OnDestroy() override;

    // The claim button.
    void OnReward();
    void OnToggle1();
    void OnToggle2();

    // Lifts the target over the dark background; the first button on it or
    // below it runs the callback on its next click.
    void SetFinger(engine::GameObject* target, std::function<void()> callback);
    // Puts the target back in its place and selects its own button again.
    void ResetFinger();
    bool PlayGuidFinger();
    void UpdateQuest();
    bool CheckData();
    void NextData();
    bool CheckPopup() const;
    void CheckFirebase();
    static void FirebaseLog(const std::string& sz);

    engine::Routine IRun();
    engine::Routine ITutoRun();

    static void BuildView(engine::GameObject& root);

private:
    // Back under the parent it was lifted from, at its old place.
    engine::GameObject* PutBack();
    // The targets of the guide, looked up in the game scene.
    void FindTargets();
    void ShowLook(bool claimable);

    STATE _state = STATE::NONE;
    engine::Handle<engine::GameObject> m_gTarget;
    engine::Handle<engine::GameObject> m_kParent;
    int m_nFingerIndex = 0;
    engine::Coroutine m_cRun, m_cTutoRun;
};
