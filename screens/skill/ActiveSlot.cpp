/*
 * Runs one slot of the skill bar and builds the bar itself. UpdateData picks the marks a slot
 * shows, Update redraws the cooldown of a created row, and a tap either finishes equip mode on the
 * game page or hands the skill to the hero. These steps share SkillRecord, which turns the row's
 * skill id into its inventory record and gives null for a slot without one. BuildBar makes the
 * list and has BuildRow add the children and bindings that the other methods work on.
 */
#include "screens/skill/ActiveSlot.h"

#include "battle/GamePlay.h"
#include "battle/ZQHero.h"
#include "battle/ZQSkillManager.h"
#include "data/SKILLDATA.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "engine/ui/Controls.h"
#include "screens/inven/InvenListUI.h"
#include "screens/skill/SkillRow.h"
#include "ui/ViewBuilder.h"
#include "ui/WindowRegistry.h"
#include "ui/ZQButton.h"

namespace {

const engine::Color kCoolTint{0.5f, 0.5f, 0.5f, 1};
const engine::Color kPlain{1, 1, 1, 1};

void Show(const engine::Handle<engine::GameObject>& h, bool on) {
    if (auto* g = h.Get()) g->SetActive(on);
}

}  // namespace

// The flag goes up only after the base Create has run. Update does nothing until then, so a row
// that was never created keeps its widgets untouched.
void ActiveSlot::Create(ScrollListUI* list, int num) {
    SlotItemUI::Create(list, num);
    m_bCreate = true;
}

int ActiveSlot::SkillID() const { return RowSkillID(*this); }

std::shared_ptr<ZQStruct::SLOTITEM> ActiveSlot::SkillRecord() const {
    const int id = SkillID();
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    // Ids count from 1 and the records from 0, so id 1 reads index 0. With 30 records, id 30 is
    // the last to pass and 31 gives null. The test for id <= 0 has to come before the cast, which
    // would turn a negative id into a huge index.
    if (id <= 0 || !inven || static_cast<std::size_t>(id) > inven->m_nInvenDB.size()) return nullptr;
    return inven->m_nInvenDB[static_cast<std::size_t>(id - 1)];
}

bool ActiveSlot::UpdateData() {
    // Every mark goes off first and only the fitting ones come back on, because the same row can
    // hold a skill at one update and none at the next.
    Show(m_gBuffmark, false);
    if (auto* t = m_kTextCount.Get()) t->gameObject()->SetActive(false);
    for (auto* h : {&m_gEmpty, &m_gPluse, &m_gLock, &m_gSkillLock}) Show(*h, false);
    const int id = SkillID();
    if (id > 0) {
        const auto rec = SkillRecord();
        // Each step of this chain may be null, so a skill without a record or data simply gets no
        // buff mark. The stage lock below needs only the id and is still checked.
        const ZQStruct::GITEMDATA* data = rec ? rec->ItemData() : nullptr;
        const ZQStruct::SKILLDATA* skill = data ? data->SkillData.get() : nullptr;
        if (skill && skill->Buff == 1) Show(m_gBuffmark, true);
        auto* skills = ZQSkillManager::Instance();
        if (skills && !skills->IsAllowSkill(id)) Show(m_gSkillLock, true);
    } else {
        const auto* hero = ZQHeroManager::Instance();
        const int c = hero ? hero->ActiveSkillCount : 0;
        // With ten slots open there is nothing left to buy or unlock, so a slot without skill can
        // only be an open one. This path returns without the base update.
        if (c > 9) {
            Show(m_gEmpty, true);
            return true;
        }
        // With 4 slots open, numbers 0 to 3 are open, number 4 shows the plus and 5 onward are
        // locked. Exactly one of the three marks is shown.
        if (m_nNumber < c) Show(m_gEmpty, true);
        else if (m_nNumber == c) Show(m_gPluse, true);
        else Show(m_gLock, true);
    }
    return SlotItemUI::UpdateData();
}

void ActiveSlot::Update() {
    if (!m_bCreate) return;
    const auto rec = SkillRecord();
    if (!rec || !rec->ItemData()) return;
    auto* fill = m_Cooltime.Get();
    auto* icon = m_kItem.Get();
    auto* text = m_kTextCount.Get();
    if (rec->IsCooltime()) {
        if (fill) {
            fill->gameObject()->SetActive(true);
            fill->fillAmount(rec->Cooltime());
        }
        if (icon) icon->color(kCoolTint);
        if (text) {
            text->gameObject()->SetActive(true);
            text->text(rec->CooltimeText());
        }
    } else {
        // Undoes each change of the cooling branch: the widgets keep their state between calls, so
        // a finished cooldown would otherwise leave the tint, the fill and the text on the icon.
        if (fill) {
            fill->fillAmount(0);
            fill->gameObject()->SetActive(false);
        }
        if (text) text->gameObject()->SetActive(false);
        if (icon) icon->color(kPlain);
    }
}

void ActiveSlot::OnPlay() {
    // Equip mode is asked first, and the return keeps the tap that places a skill from also
    // casting the one in this slot. Outside equip mode, a slot without a record ignores the tap.
    if (GamePlay* page = GamePlay::Instance(); page && page->IsSkillEquipPlay()) {
        page->OnSkillEquipEnd(m_nNumber);
        return;
    }
    const auto rec = SkillRecord();
    if (!rec) return;
    if (ZQHero* hero = ZQHero::Instance()) hero->SetSkill(rec);
}

// Opened by its registered name, so this class needs no include of the window; the string has to
// match that name.
void ActiveSlot::OnPlus() { windows::Open("SkillADDDlg"); }

// The row must already carry an ActiveSlot, which BuildBar provides by asking for
// List<ActiveSlot>. The method is meant to run once per row object, since it adds children each
// time.
void ActiveSlot::BuildRow(engine::GameObject& row) {
    auto* slot = row.GetComponent<ActiveSlot>();
    auto node = [&](const char* name) { return ViewTree::Node(row, name); };
    auto image = [&](const char* name) { return node(name)->AddComponent<engine::Image>(); };
    slot->m_kItem = engine::Handle<ZQImage>(node("Icon")->AddComponent<ZQImage>());
    auto* fill = image("Cooltime");
    fill->gameObject()->SetActive(false);
    slot->m_Cooltime = engine::Handle<engine::Image>(fill);
    auto* count = ViewTree::Label(row, "CoolText");
    count->gameObject()->SetActive(false);
    slot->m_kTextCount = engine::Handle<engine::Text>(count);
    slot->m_gBuffmark = engine::Handle<engine::GameObject>(image("Buff")->gameObject());
    slot->m_gSkillLock = engine::Handle<engine::GameObject>(image("SkillLock")->gameObject());
    slot->m_gEmpty = engine::Handle<engine::GameObject>(image("Empty")->gameObject());
    slot->m_gLock = engine::Handle<engine::GameObject>(image("Lock")->gameObject());
    // the tap area over the whole slot, then the plus button over it
    auto* play = ViewTree::Node(row, "SlotBtn");
    auto* playBtn = play->AddComponent<ZQButton>();
    playBtn->Upflag = true;
    playBtn->m_ShowType = ZQButton::ShowType::NONE;
    playBtn->ClickFunction.AddPersistentListener(slot, "OnPlay");
    auto* plus = ViewTree::Button(row, "PlusBtn", "+");
    slot->m_gPluse = engine::Handle<engine::GameObject>(plus);
    plus->GetComponent<ZQButton>()->ClickFunction.AddPersistentListener(slot, "OnPlus");
    // The marks start hidden until UpdateData chooses among them. The plus button must be off on
    // other slots, because it lies over the tap area.
    for (auto* h : {&slot->m_gBuffmark, &slot->m_gSkillLock, &slot->m_gEmpty, &slot->m_gLock, &slot->m_gPluse})
        (*h)->SetActive(false);
}

// The new object hangs under parent; the returned pointer is for the caller's use and carries no
// ownership.
InvenListUI* ActiveSlot::BuildBar(engine::GameObject& parent, const std::string& name) {
    engine::GameObject* root = engine::CreateUIObject(name, &parent);
    ViewBuilder<InvenListUI> v(*root);
    v.window().NType = ZQEnum::INVENTYPE::ACTIVESKILL;
    auto view = v.Node("View").Visible();
    ViewNode<InvenListUI>::ListLayout layout;
    layout.cellW = 160;
    layout.cellH = 160;
    layout.vertical = false;
    layout.rowName = "ActiveSlot";
    auto parts = view.List<ActiveSlot>("List", layout, [](ViewNode<InvenListUI>& r) { BuildRow(r.obj()); });
    parts.list.Bind(&InvenListUI::m_gScrollList);
    // every slot at once: a tap must never find a row still unbound
    parts.scroll->WAITCOUNT = 0;
    parts.scroll->m_bStartClick = false;
    return &v.window();
}

ENGINE_METHODS(ActiveSlot, ENGINE_METHOD(ActiveSlot, OnPlay), ENGINE_METHOD(ActiveSlot, OnPlus))
