#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "data/STAGEDATA.h"
#include "data/ZQEnum.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "ui/PageUI.h"
#include "ui/ViewTree.h"
#include "ui/ZQButton.h"
#include "ui/ZQManager.h"

namespace ZQStruct {
class SLOTITEM;
}
class BossTitle;
class InvenListUI;
class SkillInvenListUI;
class ZQShowUI;

// The game page and its stage loop.
class GamePlay : public PageUI<GamePlay> {
    ENGINE_COMPONENT(GamePlay, PageUI<GamePlay>)
public:
    // Run after each hero level-up, in the order added.
    std::vector<ZQListener> UpdateLevelUPDateFunc;
    // The boss entrance of the running adventure run has played.
    bool m_ADBoss = false;
    bool m_bToday = false;
    // The item lists of the menu's tabs.
    std::vector<engine::Handle<InvenListUI>> InvenLists;
    // Scene reference; the page's code does not use it.
    engine::Handle<SkillInvenListUI> m_kSkillInvenUI;
    float Sight = 2;  // not read
    float FadeTime = 3;
    float FadeInTime = 3;
    // Time limit of the running stage run in seconds; 0 for none.
    float m_gTimer = 0;
    // Full-screen cover of the fades.
    engine::Handle<engine::Image> m_kBkImage;
    std::vector<engine::Handle<engine::Image>> m_kBkImages;
    int StageType = 0;
    // StageType with a boss run read as hunting: the index into NowStage.
    int NStageType() const { return StageType == 1 ? 0 : StageType; }
    // The menu frame.
    engine::Handle<engine::GameObject> m_gMenuOutline;
    // The active-skill panel; may be absent.
    engine::Handle<engine::GameObject> gskillActive;
    // Run once on the next victory, after the kind's payout.
    std::function<void()> SuccessFunction;
    // Number of the menu group shown.
    int m_nBtnNumber = 0;
    // Stage per kind; index 0 is the hunting stage, which boss runs share.
    std::array<int, 10> NowStage{};
    // The record of the running stage.
    ZQStruct::STAGEDATA m_kStageData;
    // Adventure auto-repeat.
    bool m_bAdAuto = false;
    // The boss, clear and defeat banners.
    engine::Handle<BossTitle> m_kBossTitle, m_kClearTitle, m_kDefeatTitle;
    // Black cover of the score dungeon.
    engine::Handle<engine::GameObject> m_gBlack;
    // The five loadout tabs.
    std::vector<engine::Handle<ZQButton>> m_SelectSkillbtn;
    // The companion the running stage awards on victory; null when none.
    std::shared_ptr<ZQStruct::SLOTITEM> m_kFriendItem;
    // Elapsed fight time of the running stage run.
    float m_fTimer = 0;
    // Menu bodies: [0] the list area, [1] shown with every group, [2] with group 4.
    std::vector<engine::Handle<engine::GameObject>> m_Objects;
    // One content group per menu number.
    std::vector<engine::Handle<engine::GameObject>> m_gGroups;
    // The menu buttons; [0] is the battle button.
    std::vector<engine::Handle<ZQButton>> m_gBtns;
    // Cancel backgrounds of the skill-equip mode.
    std::vector<engine::Handle<engine::GameObject>> m_gBkCancel;
    // The active-skill loadout lists.
    std::vector<engine::Handle<InvenListUI>> m_kActiveSkillUI;
    // Loadout slot highlights of the skill-equip mode.
    std::vector<engine::Handle<engine::Image>> m_kBkSkillActive;
    // The skill waiting for a loadout slot.
    std::shared_ptr<ZQStruct::SLOTITEM> m_SkillWaitItem;
    bool m_bAutoFlag = false;  // not read
    engine::Handle<ZQShowUI> m_gMailAlram;

    // ---- page ----
    void Start() override;
    void Open() override;
    // Closing the page quits the game.
    void Close() override;
    // Starts the whole game scene again from the title.
    void Restart();
    // Shows menu group num.
    void OnMenu(int num);
    void OnHideClick();
    void OnWarBtn();
    void OnResetBtn();
    void OnBossMap();
    void OnLevelUP();
    bool IsActiveSkillPlus(int level) const;
    void OnAutoPlay();
    void OnSkillSelect(int num);
    // Asks first; then the selected loadout is emptied on the server too.
    void OnSkillReset();
    void OnSkillEquipBegin(const std::shared_ptr<ZQStruct::SLOTITEM>& Item);
    void OnSkillEquipEnd(int nSlot);
    bool IsSkillEquipPlay() const { return m_SkillWaitItem != nullptr; }
    void OnActiveCancel();
    // Leaves a special run: an adventure gives its ticket back.
    void OnDugionExit();
    void UpdateSubUI();
    // Opens the settings.
    void OnOption();
    void OnRanking();
    void OnMail();
    // ---- summons ----
    void OnSummon();
    void OnWeaponRate();
    // Pick the summon kind num, then summon.
    void OnGachaAD(int num);
    void OnGacha1(int num);
    void OnGacha11(int num);
    void OnGacha33(int num);
    // Opens the summon screen on kind num.
    void OnGacha(int num);
    // No effect on the game.
    void OnChattingBtn() {}
    void OnSkillGachaAD() {}
    void OnAutoGacha(int /*Type*/, int /*cnt*/) {}
    void OnWeaponGacha(int /*cnt*/) { m_bAutoFlag = true; }
    void OnSkillGacha(int /*cnt*/) { m_bAutoFlag = true; }
    // Raises the mail badge.
    void SetAlramMail();
    void UpdateInvenUI(int num);
    // The option window on the hero's current option page.
    void OnGradeAddPower();
    void OnQuest();
    // The income buffs sold for ads.
    void OnADBuff();
    // The stage map.
    void OnMapList();
    // The skill-card fusion and learning windows.
    void OnMerge();
    void OnSkillLearn();
    void OnDungion1();
    void OnDungion2();
    void OnDungion3();

    // ---- stage runs ----
    // Drops the running run without payout and starts this one; false (and
    // nothing changed) while the power-saving screen covers the page, whose
    // close restarts the hunt itself.
    bool StagePlay(int stage, ZQEnum::STAGETYPE Type, std::function<void()> _successFunction);
    bool IsExit(float fsec);
    // Share of the running stage's time limit still left; 0 without a limit.
    float GetTimer() const;
    void Success();
    // Adds a level-up listener unless an equal one is there; there is no removal.
    void AddLevelUPEvent(const ZQListener& action);
    // Runs the level-up listeners in the order added.
    void UpdateLevelUPEvent();
    // One run after the other, for as long as the page lives.
    engine::Routine IPlay();
    engine::Routine IMoveRun(float fsec);
    engine::Routine BossApear();
    engine::Routine FadeIn();
    engine::Routine FadeIn2();

    // A finished run, as the page saw it; for whoever follows the game.
    struct RunRecord {
        int kind = 0;
        int stage = 0;
        bool victory = false;
        float seconds = 0;
    };
    std::function<void()> OnRunBegin;
    std::function<void(const RunRecord&)> OnRunEnd;

    // The three banners under parent (in front of the pages).
    void BuildBanners(engine::GameObject& parent);
    // The banner layer under parent, for the page found under parent.
    static engine::GameObject* CreateBanners(engine::GameObject& parent);
    // The page's view and the hero.
    static void BuildView(engine::GameObject& root);

private:
    void RefreshSkillLists(std::size_t count = SIZE_MAX);
    // Every map picture under the page, hidden ones too.
    void RefreshMapImages();
    void StopHighlights();
};
