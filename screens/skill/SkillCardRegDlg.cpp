/*
 * Lets the player choose how many free cards of one record go into the fusion window. Show picks
 * the record and starts the choice at one, the plus and max buttons change m_count, and OnReg
 * moves that many cards over to SkillCardDlg. The record is the inventory's own object, so its
 * SKCount is the shared free count for both windows.
 */
#include "screens/skill/SkillCardRegDlg.h"

#include <algorithm>
#include <string>

#include "data/SKILLDATA.h"
#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "engine/Log.h"
#include "screens/skill/SkillCardDlg.h"
#include "ui/ViewBuilder.h"

void SkillCardRegDlg::Show(int item) {
    m_count = 1;
    m_SlotItem.reset();
    ZQInvenManager* inven = ZQInvenManager::Instance();
    // Item ids start at 1 while the vector starts at 0, so id 1 is read from index 0 and the last
    // valid id equals the size.
    if (inven && item >= 1 && static_cast<std::size_t>(item) <= inven->m_nInvenDB.size())
        m_SlotItem = inven->m_nInvenDB[static_cast<std::size_t>(item - 1)];
    if (!m_SlotItem || !m_SlotItem->ItemData()) {
        engine::Log::Warning("card register: no item " + std::to_string(item));
        // Dropping a record without item data makes Free() return 0, so OnReg has nothing to move.
        m_SlotItem.reset();
        return;
    }
    if (auto* icon = m_kItem.Get()) icon->SetImageByID(item);
    if (m_SlotItem->SKCount <= 0) return;
    if (auto* tint = m_kProperty.Get())
        if (const auto* skill = m_SlotItem->ItemData()->SkillData.get()) {
            engine::Color c = ZQGlobal::GetItemPropertyColor(skill->Property);
            // Keeps the image's own transparency; only the colour follows the skill.
            c.a = tint->color().a;
            tint->color(c);
        }
    if (IsShow()) UpdateData();
    else Open();
}

void SkillCardRegDlg::UpdateData() {
    if (m_SlotItem && m_SlotItem->ItemData()) {
        if (auto* t = m_kTitle.Get()) t->text(m_SlotItem->ItemData()->m_szTitle);
        if (auto* t = m_kCount.Get()) t->text(std::to_string(Free()));
    }
    if (auto* t = m_kCount2.Get()) t->text(std::to_string(m_count));
    WindowUIX<SkillCardRegDlg>::UpdateData();
}

void SkillCardRegDlg::Add(int n) {
    m_count += n;
    // Holds the choice at the free count: from 1, adding 10 with 7 cards free gives 7.
    if (m_count >= Free()) m_count = Free();
    UpdateData();
}

void SkillCardRegDlg::OnPluse1() { Add(1); }
void SkillCardRegDlg::OnPluse10() { Add(10); }

void SkillCardRegDlg::OnMax() {
    m_count = Free();
    UpdateData();
}

void SkillCardRegDlg::OnReg() {
    // never more than is free now
    const int n = std::clamp(m_count, 0, Free());
    auto* craft = SkillCardDlg::Instance();
    if (m_SlotItem && n > 0 && craft) {
        // The cards leave the free count before RegCard runs, because RegCard redraws the lists
        // and they should show the new number. With 8 free, placing 3 leaves 5. Without a fusion
        // window nothing is taken.
        m_SlotItem->SKCount -= n;
        craft->RegCard(m_SlotItem, n);
    }
    Close();
}

void SkillCardRegDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<SkillCardRegDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Image<ZQImage>("Property").Bind(&SkillCardRegDlg::m_kProperty);
    view.Image<ZQImage>("Item").Bind(&SkillCardRegDlg::m_kItem);
    view.Label("Title").Bind(&SkillCardRegDlg::m_kTitle);
    view.Label("Count").Bind(&SkillCardRegDlg::m_kCount);
    view.Label("Count2").Bind(&SkillCardRegDlg::m_kCount2);
    view.Button("Plus1Btn", "+1").Click("OnPluse1");
    view.Button("Plus10Btn", "+10").Click("OnPluse10");
    view.Button("MaxBtn", "최대").Click("OnMax");
    view.Button("RegBtn", "등록").Click("OnReg");
    view.Button("CloseBtn", "닫기").Click("Close");
}

ENGINE_METHODS(SkillCardRegDlg, ENGINE_METHOD(SkillCardRegDlg, Show), ENGINE_METHOD(SkillCardRegDlg, OnPluse1),
               ENGINE_METHOD(SkillCardRegDlg, OnPluse10), ENGINE_METHOD(SkillCardRegDlg, OnMax),
               ENGINE_METHOD(SkillCardRegDlg, OnReg))
