/*
 * Starts the fight that raises a companion by one grade and pays for it when it is won. Show()
 * takes a companion or job record, finds the companion behind it and dresses that companion's
 * figure in the next grade's skin. OnClick() runs through the refusals, fixes the payment, closes
 * the window and gives GamePlay a callback. That callback outlives the window's closing, so it
 * carries plain values and looks the record up again before it grants coins, stores the grade and
 * shows the reward popup.
 */
#include "screens/friend/FriendJobDlg.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/GamePlay.h"
#include "data/GITEMDATA.h"
#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Skeleton.h"
#include "lib/ZQLib.h"
#include "screens/friend/FriendDlg.h"
#include "ui/NoticeMessage.h"
#include "ui/ScreenHooks.h"
#include "ui/SoulUIManager.h"
#include "ui/ViewBuilder.h"

namespace {

constexpr int kFirstFriend = FriendDlg::kFirstFriend;
constexpr int kFriends = FriendDlg::kFriends;

std::string Tr(const std::string& s) { return ZQLib::g_Localize ? ZQLib::g_Localize(s) : s; }

// Item ids start at 1 and the table at 0, so item 107 is entry 106. Ids below 1 are turned away
// before the cast to an unsigned index. The shared pointer keeps the record alive while the window
// refers to it.
std::shared_ptr<ZQStruct::SLOTITEM> Shared(int id) {
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    if (!inven || id < 1 || static_cast<std::size_t>(id) > inven->m_nInvenDB.size()) return nullptr;
    return inven->m_nInvenDB[static_cast<std::size_t>(id - 1)];
}

// 0 stands for a record without item data; OnClick() accepts groups 1 to 4 and so refuses it.
int GroupOf(const ZQStruct::SLOTITEM& rec) { return rec.ItemData() ? rec.ItemData()->Group : 0; }

bool IsJob(const ZQStruct::SLOTITEM& rec) { return rec.ItemData() && rec.ItemData()->IsKind(ZQStruct::ItemKind::FriendJob); }

// Runs when the window closes and is also the callback handed to the reward popup.
void NextSouls() {
    if (SoulUIManager* souls = SoulUIManager::Instance()) souls->NextData(0);
}

}  // namespace

// Grade 2 gives "skin3"; grade 7 stays at "skin7".
std::string FriendJobDlg::SkinOf(int grade) { return "skin" + std::to_string(std::min(grade + 1, kTopGrade)); }

void FriendJobDlg::Show(int item) {
    std::shared_ptr<ZQStruct::SLOTITEM> rec = Shared(item);
    // Checked before any member changes, so a bad id leaves the window as it was.
    if (!rec || !rec->ItemData()) {
        engine::Log::Warning("FriendJobDlg: no item " + std::to_string(item));
        return;
    }
    // All figures are hidden first, since the one of the previous companion may still be active.
    for (auto& soul : m_kSoul)
        if (auto* s = soul.Get()) s->gameObject()->SetActive(false);
    // Both records are kept: OnClick() compares the job's grade with the companion's. A job of
    // group 2 leads to item 107 - 1 + 2 = 108.
    m_kShownItem = rec;
    // a job row promotes the companion of its group
    m_SlotItem = IsJob(*rec) ? Shared(kFirstFriend - 1 + GroupOf(*rec)) : rec;
    if (!m_SlotItem) {
        engine::Log::Warning("FriendJobDlg: job " + std::to_string(item) + " has no companion");
        m_SlotItem = rec;
    }
    if (auto* list = m_kInven.Get()) list->UpdateList({rec});
    const int grade = m_SlotItem->NUsed();
    if (auto* t = m_kLv.Get()) t->text(engine::Format(Tr("{0}단계"), grade + 1));
    const int id = m_SlotItem->NItem();
    // Item 109 uses figure 2. A record that is no companion shows no figure.
    if (id >= kFirstFriend && id < kFirstFriend + kFriends && static_cast<std::size_t>(id - kFirstFriend) < m_kSoul.size()) {
        if (auto* soul = m_kSoul[static_cast<std::size_t>(id - kFirstFriend)].Get()) {
            soul->gameObject()->SetActive(true);
            auto skeleton = soul->skeleton();
            skeleton->SetSkin(SkinOf(grade));
            // Changing a Spine skin leaves the attachments already in the slots, so they are reset
            // to take those of the new skin.
            skeleton->SetSlotsToSetupPose();
        }
    }
    Open();
}

void FriendJobDlg::OnClick() {
    // The local share keeps the record alive through Close(), after which its item id is still
    // read.
    const std::shared_ptr<ZQStruct::SLOTITEM> mate = m_SlotItem;
    if (!mate || !mate->ItemData()) {
        engine::Log::Warning("FriendJobDlg: no companion to promote");
        return;
    }
    const int grade = mate->NUsed();
    // The refusals come before Close(), so the window stays open and no fight begins. The top
    // grade is tested first because it alone shows the player a message.
    if (grade >= kTopGrade) {
        ++g_nRefused;
        NoticeMessage::Show("최고레벨에 도달하였습니다.");
        return;
    }
    if (grade < 1) {
        ++g_nRefused;
        engine::Log::Warning("FriendJobDlg: companion " + std::to_string(mate->NItem()) + " is not owned; no fight");
        return;
    }
    // A job is done once the companion has reached its grade: with the companion at grade 3, a
    // grade 3 job is refused and a grade 4 job goes on.
    if (m_kShownItem && IsJob(*m_kShownItem) && m_kShownItem->ItemData()->Grade <= grade) {
        ++g_nRefused;
        engine::Log::Info("FriendJobDlg: job " + std::to_string(m_kShownItem->NItem()) + " is done; no fight");
        return;
    }
    const int group = GroupOf(*mate);
    const ZQArrayManager* tables = ZQArrayManager::Instance();
    // Groups count from 1 and properties from 0, so group 1 asks for property 0. Any other group
    // gets an empty stage, whose ID of 0 is refused below.
    const ZQStruct::STAGEDATA stage =
        tables && group >= 1 && group <= kFriends
            ? tables->GetFriendStage(grade, static_cast<ZQEnum::PROPERTYPE>(group - 1))
            : ZQStruct::STAGEDATA{};
    GamePlay* page = GamePlay::Instance();
    if (stage.ID == 0 || !page) {
        ++g_nRefused;
        engine::Log::Warning("FriendJobDlg: no promotion fight for grade " + std::to_string(grade) + " of group " +
                             std::to_string(group));
        return;
    }
    // fixed now: the fight is paid by the grade it started from
    const int gem = static_cast<int>(std::trunc(mate->NPrice()));
    // Fractions are dropped: 12.9 pays 12.
    const int emerald = static_cast<int>(std::trunc(mate->EquipPower()));
    Close();
    const int id = mate->NItem();
    // Only values are captured, neither this window nor the record, because both may have changed
    // by the time the fight ends.
    page->StagePlay(stage.Stage, ZQEnum::STAGETYPE::FRIEND, [id, group, grade, gem, emerald] {
        ZQInvenManager* inven = ZQInvenManager::Instance();
        ZQStruct::SLOTITEM* rec = inven ? inven->GetItem(id) : nullptr;
        // promoted another way meanwhile: this fight was for a grade already passed
        if (!rec || rec->NUsed() != grade || grade >= kTopGrade) {
            engine::Log::Warning("FriendJobDlg: companion " + std::to_string(id) + " is no longer at grade " +
                                 std::to_string(grade) + "; the fight pays nothing");
            return;
        }
        if (ZQCoinManager* coins = ZQCoinManager::Instance()) {
            coins->AddCoin(ZQEnum::COIN::GEM, gem);
            coins->AddCoin(ZQEnum::COIN::EMERALD, emerald);
        }
        // A fight begun at grade 3 stores 4, and the title and skin below use 4 as well. The grade
        // is stored before UpdateFriendJob() so that the update can see it.
        const int next = grade + 1;
        rec->NUsed(next);
        inven->UpdateFriendJob();
        const std::string name = rec->ItemData() ? Tr(rec->ItemData()->m_szTitle) : std::string();
        const std::string title = engine::Format("[{0}]{1}", engine::Format(Tr("{0}단계"), next), name);
        // The coins and grade are already granted here, so a missing popup costs the player
        // nothing but the display.
        if (!ScreenHooks::ShowRewardPop(group, title, "", "skin" + std::to_string(next), gem, emerald, 0, NextSouls))
            engine::Log::Warning("FriendJobDlg: no reward popup to show the promotion");
    });
}

void FriendJobDlg::Close() {
    // OnClick() closes through here too, so this step also runs when a fight starts.
    NextSouls();
    WindowUIX<FriendJobDlg>::Close();
}

void FriendJobDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<FriendJobDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "동료 승급");
    view.Label("Lv").Bind(&FriendJobDlg::m_kLv);
    auto souls = view.Node("Souls", 600, 600);
    // Figure i must belong to item 107 + i, as Show() picks it by that offset; its asset is
    // numbered from 1, so figure 0 loads "Spine/Char1".
    for (int i = 0; i < kFriends; ++i) {
        auto soul = souls.Node("Soul" + std::to_string(i + 1));
        // The animation component is added before Into() stores the handle to it.
        engine::spine::SkeletonAnimation::AddToGameObject(
            &soul.obj(), engine::Resources::Load<engine::spine::SkeletonDataAsset>("Spine/Char" + std::to_string(i + 1)));
        soul.Into(&FriendJobDlg::m_kSoul, static_cast<std::size_t>(i));
    }
    InvenListUI* list = invenview::Build(view.obj(), "JobInven", ZQEnum::INVENTYPE::NONE);
    view.Adopt(*list->gameObject()).Bind(&FriendJobDlg::m_kInven);
    view.Button("FightBtn", "승급 도전").Click("OnClick");
    view.Button("CloseBtn", "닫기").Click("OnExit");
}

void FriendGradeInfoDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<FriendGradeInfoDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "동료 등급 정보");
    view.Label("Text");
    view.Button("CloseBtn", "닫기").Click("OnExit");
}

// The fight button finds OnClick by this name.
ENGINE_METHODS(FriendJobDlg, ENGINE_METHOD(FriendJobDlg, Show), ENGINE_METHOD(FriendJobDlg, OnClick))
ENGINE_NO_METHODS(FriendGradeInfoDlg)
