/*
 * Counts the option lines of one list, prices their reroll in dice, and carries it out. A press
 * goes through OnClick, which may ask first, then AddPowerFunction, which pays and changes the
 * lines in the payment's callback. The NUsed value of a line drives all of it: 1 is open and gets
 * rerolled, a higher value is fixed and kept.
 */
#include "screens/option/OptionPowerUI.h"

#include <cmath>
#include <string>

#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "screens/option/MessageADPowerDlg.h"

using ZQEnum::INVENTYPE;

int OptionPowerUI::CheckCount() const {
    int n = 0;
    for (const auto& r : m_kList)
        if (r && r->NUsed() == 1) ++n;
    return n;
}

int OptionPowerUI::CheckAllCount() const {
    int n = 0;
    for (const auto& r : m_kList)
        if (r && r->NUsed() > 0) ++n;
    return n;
}

// On the hero's page 3 open lines cost 15. A companion with 4 opened lines, 3 of them open, costs
// 5 * (4 - 3 + 1) = 10; with none fixed it costs 5, however many are open.
int OptionPowerUI::GetPrice() const {
    if (IsUser()) return kDicePerLine * CheckCount();
    return kDicePerLine * (CheckAllCount() - CheckCount() + 1);
}

// Hidden at zero open lines, the same case AddPowerFunction refuses.
void OptionPowerUI::ShowButton() {
    if (auto* b = m_btn.Get()) b->SetActive(CheckCount() > 0);
}

void OptionPowerUI::UpdateData() {
    InvenListUI::UpdateData();
    const int open = CheckCount();
    if (auto* t = m_Text1.Get()) t->text(engine::Format("x{0}", open));
    if (auto* t = m_Text2.Get()) t->text(engine::Format("x{0}", GetPrice()));
    ShowButton();
}

// The range check relies on the enum order: the companion kinds have to lie between USERGRADEPOWER
// and FRIENDGRADEPOWER4. A kind outside it is logged and the list keeps its old one.
void OptionPowerUI::SetType(ZQEnum::INVENTYPE kType) {
    const int k = static_cast<int>(kType);
    if (k < static_cast<int>(INVENTYPE::USERGRADEPOWER) || k > static_cast<int>(INVENTYPE::FRIENDGRADEPOWER4)) {
        engine::Log::Warning("OptionPowerUI: list kind " + std::to_string(k) + " holds no option lines");
        return;
    }
    NType = kType;
    UpdateData();
}

void OptionPowerUI::OnClick() {
    const ZQArrayManager* tables = ZQArrayManager::Instance();
    for (const auto& r : m_kList) {
        if (!r || r->NUsed() != 1 || !tables) continue;
        const int grade = tables->GetAddPowerGrade(IsUser(), ZQGlobal::GetOptionPower(r->NLevel()),
                                                   static_cast<int>(std::trunc(r->NCount())));
        // The first top-grade line found is enough to ask; the confirmed action then rerolls all
        // open lines, not just this one.
        if (grade != kTopGrade) continue;
        MessageADPowerDlg* ask = MessageADPowerDlg::Instance();
        if (!ask) {
            // a top-grade line is never rerolled unasked
            engine::Log::Error("OptionPowerUI: no confirmation window, the reroll waits");
            return;
        }
        // The answer may come after this list is gone, so the callback holds a handle and checks
        // it instead of keeping a bare pointer.
        engine::Handle<OptionPowerUI> self(this);
        ask->Show([self] {
            if (self) self->AddPowerFunction();
        });
        return;
    }
    AddPowerFunction();
}

void OptionPowerUI::AddPowerFunction() {
    auto* coins = ZQCoinManager::Instance();
    if (!coins) return;
    // dice for no line are not taken
    if (CheckCount() == 0) {
        engine::Log::Info("OptionPowerUI: no open line to reroll");
        return;
    }
    engine::Handle<OptionPowerUI> self(this);
    // The price is fixed here, as a negative amount, while the lines to change are picked when the
    // callback runs. Lines are touched nowhere else, so without the callback they keep their
    // values.
    coins->AddCoin(ZQEnum::COIN::DICE, -GetPrice(), [self] {
        if (!self) return;
        if (self->IsUser()) {
            const ZQInvenManager* inven = ZQInvenManager::Instance();
            const ZQHeroManager* hero = ZQHeroManager::Instance();
            if (inven && hero)
                for (const auto& r : inven->GradeAddPower) {
                    // The hero's lines of all pages share one container; the Group test keeps the
                    // reroll on the selected page.
                    if (!r || !r->ItemData() || r->ItemData()->Group != hero->m_SelectGradePower || r->NUsed() != 1)
                        continue;
                    // The grade is drawn first because the value is drawn for that grade. Swapped,
                    // the value would belong to the old grade.
                    r->NLevel(ZQGlobal::GetGradeRandomValue());
                    r->NCount(ZQGlobal::GetGradeRandomPowerByUser(r->NLevel()));
                }
        } else {
            for (const auto& r : self->m_kList) {
                if (!r || r->NUsed() != 1) continue;
                r->NLevel(ZQGlobal::GetGradeRandomValue());
                r->NCount(ZQGlobal::GetGradeRandomPower(r->NLevel()));
            }
        }
        // Redraws the count, the price and the button from the new lines.
        self->UpdateData();
    });
}

void OptionPowerUI::OnButtonClick(int num) {
    ShowButton();
    InvenListUI::OnButtonClick(num);
    UpdateData();
}

ENGINE_METHODS(OptionPowerUI, ENGINE_METHOD(OptionPowerUI, OnClick), ENGINE_METHOD(OptionPowerUI, AddPowerFunction))
