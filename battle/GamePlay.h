#pragma once
#include <array>
#include <vector>

#include "data/STAGEDATA.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "ui/PageUI.h"
#include "ui/ViewTree.h"
#include "ui/ZQManager.h"

// The game page and its stage loop.
class GamePlay : public PageUI<GamePlay> {
    ENGINE_COMPONENT(GamePlay, PageUI<GamePlay>)
public:
    // Run after each hero level-up, in the order added.
    std::vector<ZQListener> UpdateLevelUPDateFunc;
    bool m_ADBoss = false;
    bool m_bToday = false;
    // Time limit of the running stage run in seconds; 0 for none.
    float m_gTimer = 0;
    int StageType = 0;
    // StageType with a boss run read as hunting: the index into NowStage.
    int NStageType() const { return StageType == 1 ? 0 : StageType; }
    // The menu frame.
    engine::Handle<engine::GameObject> m_gMenuOutline;
    // The active-skill panel; may be absent.
    engine::Handle<engine::GameObject> gskillActive;
    // Number of the menu group shown.
    int m_nBtnNumber = 0;
    std::array<int, 8> NowStage{};
    // The record of the running stage.
    ZQStruct::STAGEDATA m_kStageData;
    // Elapsed fight time of the running stage run.
    float m_fTimer = 0;
    // Menu bodies: [0] the list area, [1] shown with every group, [2] with group 4.
    std::vector<engine::Handle<engine::GameObject>> m_Objects;
    // One content group per menu number.
    std::vector<engine::Handle<engine::GameObject>> m_gGroups;
    // Starts the whole game scene again from the title.
    void Restart();
    // Adds a level-up listener unless an equal one is there; there is no removal.
    void AddLevelUPEvent(const ZQListener& action);
    // Runs the level-up listeners in the order added.
    void UpdateLevelUPEvent();
    // Share of the running stage's time limit still left; 0 without a limit.
    float GetTimer() const;
    // Raises the mail badge.
    void SetAlramMail();
    // Shows menu group num.
    void OnMenu(int num);

    // The page's view and the hero.
    static const std::vector<ViewBinding>& Bindings();
    static void BuildView(engine::GameObject& root);
};
