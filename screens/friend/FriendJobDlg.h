#pragma once
#include <memory>
#include <vector>

#include "data/SLOTITEM.h"
#include "engine/SkeletonAnimation.h"
#include "screens/inven/InvenListUI.h"
#include "ui/WindowUIX.h"
#include "ui/ZQText.h"

// The companion promotion: the companion at its next grade and the fight
// that raises it one grade, paid in gems and emeralds.
class FriendJobDlg : public WindowUIX<FriendJobDlg> {
    ENGINE_COMPONENT(FriendJobDlg, WindowUIX<FriendJobDlg>)
public:
    static constexpr int kTopGrade = 7;
    // Fight presses refused since start-up (the runner's summary shows them).
    inline static int g_nRefused = 0;

    // One figure per companion, in companion order.
    std::vector<engine::Handle<engine::spine::SkeletonAnimation>> m_kSoul;
    engine::Handle<InvenListUI> m_kInven;
    engine::Handle<ZQText> m_kLv;
    // The companion the fight promotes (a job row's companion for a job record).
    std::shared_ptr<ZQStruct::SLOTITEM> m_SlotItem;
    // The record the window was shown with.
    std::shared_ptr<ZQStruct::SLOTITEM> m_kShownItem;

    void Show(int item);
    // The fight button.
    void OnClick();
    void Close() override;

    // The skin the figure wears: the next grade, never past the top.
    static std::string SkinOf(int grade);

    static void BuildView(engine::GameObject& root);
};

// The companions' grade information; the scene fills it.
class FriendGradeInfoDlg : public WindowUI<FriendGradeInfoDlg> {
    ENGINE_COMPONENT(FriendGradeInfoDlg, WindowUI<FriendGradeInfoDlg>)
public:
    static void BuildView(engine::GameObject& root);
};
