/*
 * Edits one record of the loaded player's inventory. Show finds the record by item id, keeps it in
 * m_kSlot and copies its values into the controls; OnSave checks that the record still belongs to
 * the inventory, writes the controls back and sends the save. Nothing reaches the record before
 * OnSave.
 */
#include "tools/manager/UserEditDlg.h"

#include <string>
#include <vector>

#include "data/ZQArrayManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQResourceManager.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "lib/ZQLib.h"
#include "net/ZQSocketManager.h"
#include "ui/ViewBuilder.h"

void UserEditDlg::Show(int itemId) {
    auto* inven = ZQInvenManager::Instance();
    // Cleared first, so that a failed search leaves no earlier record behind for OnSave to write
    // to.
    m_kSlot = nullptr;
    if (inven)
        for (const auto& rec : inven->m_nInvenDB)
            if (rec && rec->NItem() == itemId) m_kSlot = rec;
    if (!m_kSlot) {
        engine::Log::Warning("UserEditDlg: no record of item " + std::to_string(itemId));
        return;
    }
    const auto* tables = ZQArrayManager::Instance();
    const ZQStruct::GITEMDATA* row = tables ? tables->GetItemData(itemId) : nullptr;
    // A row returned for another id counts as no row, so the title goes blank instead of naming a
    // different item.
    if (row && row->ID != itemId) row = nullptr;
    if (auto* image = m_kImage.Get(); image && row)
        if (auto* res = ZQResourceManager::Instance()) image->sprite(res->GetSprite(row->sziconname));
    if (auto* t = m_kTitle.Get()) t->text(row ? row->m_szTitle : std::string());
    if (auto* f = m_Level.Get()) f->text(std::to_string(m_kSlot->NLevel()));
    if (auto* d = m_kDropdown.Get()) d->value(m_kSlot->NUsed());
    if (auto* f = m_Count.Get()) f->text(engine::ToText(m_kSlot->NCount()));
    Open();
}

// Loading another player can bring a new record with the same item id, so comparing ids would not
// be enough and the pointers are compared. The shared pointer keeps the old record alive, so
// reading its id here is valid even after the inventory has dropped it.
void UserEditDlg::OnSave() {
    auto* inven = ZQInvenManager::Instance();
    // a record of a player loaded before: the inventory now holds another's
    if (!m_kSlot || !inven || inven->GetItem(m_kSlot->NItem()) != m_kSlot.get()) {
        engine::Log::Warning("UserEditDlg: the record edited is not the loaded player's; nothing saved");
        return;
    }
    // All values are set before the one save request. A control that is not bound leaves its value
    // in the record unchanged.
    if (auto* d = m_kDropdown.Get()) m_kSlot->NUsed(d->value());
    if (auto* f = m_Level.Get()) m_kSlot->NLevel(ZQLib::ConvertInt(f->text()));
    if (auto* f = m_Count.Get()) m_kSlot->NCount(ZQLib::ConvertDouble(f->text()));
    if (auto* sock = ZQSocketManager::Instance()) sock->SaveGameData();
}

void UserEditDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<UserEditDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Image("Icon", 160, 160).Bind(&UserEditDlg::m_kImage);
    view.Label("Title").Bind(&UserEditDlg::m_kTitle);
    // Takes the handle as a pointer to member, so the level and count fields are built and bound
    // by the same steps.
    auto field = [&](const char* name, engine::Handle<engine::InputField> UserEditDlg::*bind) {
        auto n = view.Node(name, 400, 100);
        n.Add<engine::Image>();
        auto* f = n.Add<engine::InputField>();
        n.Bind(bind);
        f->textComponent(n.Label("Text").Get<ZQText>());
    };
    field("Level", &UserEditDlg::m_Level);
    field("Count", &UserEditDlg::m_Count);
    auto used = view.Node("Used", 400, 100);
    auto* drop = used.Add<engine::Dropdown>();
    std::vector<std::string> options;
    // The options are "0" to "9" in order, so the position in the dropdown is the use state
    // itself, and Show and OnSave can pass it without converting.
    for (int i = 0; i < kUseStates; ++i) options.push_back(std::to_string(i));
    drop->options(std::move(options));
    used.Bind(&UserEditDlg::m_kDropdown);
    view.Button("SaveBtn", "저장").Click("OnSave");
    view.Button("CloseBtn", "닫기").Click("OnExit");
}

ENGINE_METHODS(UserEditDlg, ENGINE_METHOD(UserEditDlg, OnSave))
