/*
 * Takes the operator from login to a loaded, editable player. Open starts IRun, which logs in and
 * shows the search only once the tables are updated; a picked search row comes back through
 * OnUser. That row is loaded into the shared hero and inventory managers, and the menu, edit,
 * block and save handlers then act on whatever those managers hold. m_Type decides what a picked
 * row does, and m_BlockUser keeps the block state read from it. Callbacks that touch the page hold
 * a Handle and check it, since a reply can come after the page is gone.
 */
#include "tools/manager/ManagerTool.h"

#include "battle/ZQHero.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQTableManager.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "lib/FileLoader.h"
#include "lib/ZQJSon.h"
#include "net/ZQMainGame.h"
#include "net/ZQSocketManager.h"
#include "screens/inven/InvenListUI.h"
#include "tools/GameEditTool.h"
#include "tools/ToolScenes.h"
#include "tools/manager/EditSlotUI.h"
#include "tools/manager/MailNotice.h"
#include "tools/manager/MgSearchDlg.h"
#include "tools/manager/OperatorId.h"
#include "tools/manager/ToolLayout.h"
#include "tools/manager/UserEditDlg.h"
#include "ui/MessageBoxDlg.h"
#include "ui/ViewBuilder.h"

using engine::Json;

namespace {

// Accepts null, so callers can pass a Handle's Get() straight in when the object is unbound or
// destroyed.
void Show(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

}  // namespace

std::string ManagerTool::SavedLoginType() {
    std::string type = FileLoader::GetString("LoginType");
    return type.empty() ? "Guest" : type;
}

// Prepares the page but does not show it: both panels are hidden and the base Open is left to
// IRun's callback. The address field is filled from m_szLocalIP, the same value OnServer writes
// before it reloads the scene.
void ManagerTool::Open() {
    if (auto* tool = GameEditTool::Instance()) tool->SuperUser = true;
    if (auto* ip = m_kIP.Get())
        if (auto* root = ZQMainGame::Instance()) ip->text(root->m_szLocalIP);
    Show(m_gInvenListUI.Get(), false);
    Show(m_gSearch.Get(), false);
    StartCoroutine("IRun");
}

engine::Routine ManagerTool::IRun() {
    co_await engine::WaitForSeconds(2.0f);
    auto* tables = ZQTableManager::Instance();
    // Without a table manager the routine ends here: no login is sent and the page is never
    // opened.
    if (!tables) co_return;
    engine::Handle<ManagerTool> self(this);
    tables->UpdateCSV([self] {
        ManagerTool* t = self.Get();
        if (!t) return;
        ZQGlobal::g_bGameStart = true;
        const std::string id = tools::OperatorId();
        if (id.empty()) {
            // the server decides who is an operator; without an id there is
            // no one to ask it for
            engine::Log::Error("ManagerTool: " + tools::NoOperatorIdMessage());
        } else {
            t->LoginGame(SavedLoginType(), id, kName);
        }
        // The search opens without waiting for the login reply, and also when no operator id was
        // found, so the page appears in either case.
        t->ShowSearch();
        // The qualified call skips this class's own Open. A plain Open() would hide the panels
        // again and start another IRun, which would end up back here.
        t->WindowUI<ManagerTool>::Open();
    });
}

// Sends the login and hands the reply to ZQHeroManager, the manager LoadPlayer later fills with
// the picked player. The callback captures nothing of the page, so it needs no Handle.
void ManagerTool::LoginGame(const std::string& loginType, const std::string& id, const std::string& name) {
    auto* sock = ZQSocketManager::Instance();
    if (!sock) return;
    sock->Login(loginType, id, name, [](const Json& reply) {
        engine::Log::Info("LoginGame 2");
        if (auto* heroes = ZQHeroManager::Instance()) heroes->TakeData(reply, [] {});
    });
}

// An empty field is ignored. Both copies of the address are written before the scene load, because
// the load leads to a new page whose Open reads m_szLocalIP.
void ManagerTool::OnServer() {
    const engine::InputField* ip = m_kIP.Get();
    if (!ip || ip->text().empty()) return;
    g_szServerIP = ip->text();
    if (auto* root = ZQMainGame::Instance()) root->m_szLocalIP = g_szServerIP;
    engine::SceneManager::LoadScene(tools::kStartTool);
}

void ManagerTool::ShowSearch() {
    if (auto* search = m_gSearch.Get()) {
        // The panel sits inside a holder object, and an active child of an inactive parent stays
        // hidden, so the holder is switched on first.
        if (auto* parent = search->parent()) parent->SetActive(true);
        search->SetActive(true);
        if (auto* dlg = search->GetComponent<MgSearchDlg>()) dlg->Open();
    }
}

// num is a ToolType value from the mode buttons. The mode is stored every time, but only USER
// changes the panels: 0 hides the list and shows the search, while 1 or 2 just alters what OnUser
// does with the next picked row.
void ManagerTool::OnMainMenu(int num) {
    m_Type = static_cast<ToolType>(num);
    if (m_Type != ToolType::USER) return;
    Show(m_gInvenListUI.Get(), false);
    ShowSearch();
}

// The same panel switch as the USER mode, but m_Type stays as it is: in MAIL mode a row picked
// afterwards still takes OnUser's mail branch.
void ManagerTool::OnSearchUser() {
    Show(m_gInvenListUI.Get(), false);
    ShowSearch();
}

// Makes the record's owner the current player of the shared managers. From then on OnMenu lists
// that player's items, OnBlock uses that player's ID and UserEditDlg searches that player's
// inventory. The flags can be cleared only after UpdateUserData, since that call is what sets
// them.
void ManagerTool::LoadPlayer(const Json& record) {
    auto* heroes = ZQHeroManager::Instance();
    if (!heroes) return;
    // a record from the list stays the list's; the profile keeps its own copy
    heroes->UpdateUserData(record ? record->Clone() : nullptr);
    // what the load itself set (linked records, the grade's rows) is the
    // player's stored state, not an edit: only the operator's changes are sent
    if (auto* inven = ZQInvenManager::Instance())
        for (auto& rec : inven->m_nInvenDB)
            if (rec) rec->m_bUpdated(false);
}

// Receives the row picked in MgSearchDlg. LOG ignores it; MAIL loads the player and hides both
// panels; USER also shows the inventory, the block mark and the header. OnMenu(0) has to come
// after LoadPlayer, because it fills the list from the inventory that the load has just replaced.
void ManagerTool::OnUser(const Json& record) {
    if (m_Type == ToolType::LOG) return;
    if (m_Type == ToolType::MAIL) {
        Show(m_gInvenListUI.Get(), false);
        Show(m_gSearch.Get(), false);
        LoadPlayer(record);
        return;
    }
    Show(m_gInvenListUI.Get(), true);
    if (auto* list = m_kInvenUI.Get()) list->Open();
    Show(m_gSearch.Get(), false);
    LoadPlayer(record);
    // text or whole number alike: the tool writes text, the server keeps a number
    const Json blocked = record && record->IsObject() ? record->Get("BlockUser") : nullptr;
    // A record without the field gives 0, which clears the mark left by the previous player and
    // makes OnBlock offer to block. Only the value 1 counts as blocked.
    m_BlockUser = blocked ? ZQLib::ConvertInt(blocked->ToText()) : 0;
    if (auto* t = m_kBlockText.Get()) t->text(m_BlockUser == 1 ? kBlocked : "");
    // Written after the load so that it describes the new player. With no hero the text becomes
    // "0:  Lv.0 " instead of keeping the last player's.
    if (auto* t = m_kText.Get()) {
        const ZQHero* hero = ZQHero::Instance();
        t->text(engine::Format("{0}: {1} Lv.{2} ", hero ? hero->m_nID : 0,
                               hero && hero->gameObject() ? hero->gameObject()->name() : std::string(),
                               hero ? hero->NLevel() : 0));
    }
    OnMenu(0);
}

// num picks a table entry, so the order here must match the button labels in BuildView: button 3,
// "유물", gives Relics. With eight entries, -1 and 8 are both refused before the table is indexed.
void ManagerTool::OnMenu(int num) {
    auto* inven = ZQInvenManager::Instance();
    auto* list = m_kInvenUI.Get();
    if (!inven || !list) return;
    const ZQInvenManager::ItemList* lists[] = {&inven->CoinItem, &inven->Weapon,  &inven->Accessory, &inven->Relics,
                                               &inven->Skill,    &inven->Enforce, &inven->Stats,     &inven->Friend};
    if (num < 0 || num >= static_cast<int>(std::size(lists))) return;
    list->UpdateList(*lists[num]);
}

// Passes the item's id and not the record: UserEditDlg::Show finds the record again in the
// inventory and takes shared ownership of it. With no row selected nothing opens.
void ManagerTool::OnUpdateItem() {
    const InvenListUI* list = m_kInvenUI.Get();
    const ZQStruct::SLOTITEM* rec = list ? list->GetSelectItem() : nullptr;
    if (auto* dlg = UserEditDlg::Instance(); dlg && rec) dlg->Show(rec->NItem());
}

// Toggles the block after a question. The direction is fixed when the question opens, so the
// answer applies to the text the operator read: m_BlockUser 1 sends "0", anything else sends "1".
// m_BlockUser itself is not changed here; the next picked row sets it again.
void ManagerTool::OnBlock() {
    const bool blocked = m_BlockUser == 1;
    engine::Handle<ManagerTool> self(this);
    auto write = [self, blocked] {
        auto* sock = ZQSocketManager::Instance();
        auto* heroes = ZQHeroManager::Instance();
        if (!sock || !heroes) return;
        Json query = engine::MakeObject();
        query->Add("_id", static_cast<int64_t>(heroes->ID));
        Json data = engine::MakeObject();
        data->Add("BlockUser", blocked ? "0" : "1");
        sock->UpdateDBData("UserDB", query, data, [self](const Json&) {
            // Back to the search in USER mode once the server has replied, so the player has to be
            // picked again and the block state is read from a new record.
            if (ManagerTool* t = self.Get()) t->OnMainMenu(static_cast<int>(ToolType::USER));
        });
    };
    if (blocked) MessageBoxDlg::Ask(write, nullptr, "차단해제", "차단을 해제시키겠습니까?");
    else MessageBoxDlg::Ask(write, nullptr, "차단", "차단 시키겠습니까?");
}

void ManagerTool::Save() {
    if (auto* sock = ZQSocketManager::Instance()) sock->SaveGameData();
}

// Builds the page from top to bottom: the bars end at y 390, the panels take 400 to 1400 and the
// composer 1420 to 1920. The inventory list and the search panel share one rectangle, so the
// handlers above show one and hide the other. Click takes method names as text, and these must
// appear in the ENGINE_METHODS list below.
void ManagerTool::BuildView(engine::GameObject& root) {
    ViewBuilder<ManagerTool> v(root);
    auto view = v.Node("View").Visible();
    using toollayout::At;
    // the bars on top, then the list or the search, then the composer
    const char* modes[] = {"유저", "메일", "로그"};
    // The index is sent to OnMainMenu as the ToolType, so the labels must keep the enum's order.
    // The last button covers x 300 to 440, clear of the address field at 480.
    for (int i = 0; i < 3; ++i)
        view.Button("ModeBtn" + std::to_string(i), modes[i]).Click("OnMainMenu", i).With(At(150.0f * i, 0, 140, 100));
    {
        auto ip = view.Node("IP", 300, 100).With(At(480, 0, 300, 100));
        ip.Add<engine::Image>();
        auto* field = ip.Add<engine::InputField>();
        ip.Bind(&ManagerTool::m_kIP);
        field->textComponent(ip.Label("Text").Get<ZQText>());
    }
    view.Button("ServerBtn", "서버").Click("OnServer").With(At(800, 0, 140, 100));
    view.Label("Header").Bind(&ManagerTool::m_kText).With(At(0, 110, 700, 80));
    view.Label("BlockText").Bind(&ManagerTool::m_kBlockText).With(At(720, 110, 300, 80));
    const char* lists[] = {"재화", "무기", "엑세사리", "유물", "스킬", "강화", "스탯", "동료"};
    // The index goes to OnMenu, whose table has the same order. The last button starts at 910 and
    // ends at 1030, inside the 1080 width of the panels.
    for (int i = 0; i < 8; ++i)
        view.Button("MenuBtn" + std::to_string(i), lists[i]).Click("OnMenu", i).With(At(130.0f * i, 200, 120, 90));
    view.Button("BlockBtn", "차단").Click("OnBlock").With(At(0, 300, 200, 90));
    view.Button("SaveBtn", "저장").Click("Save").With(At(220, 300, 200, 90));

    // the player's inventory list, rows that open the editor
    auto inven = view.Node("InvenList").Bind(&ManagerTool::m_gInvenListUI).With(At(0, 400, 1080, 1000));
    {
        engine::GameObject* listRoot = engine::CreateUIObject("InvenListUI", &inven.obj());
        // A second builder is needed because the list's handle is a member of InvenListUI, not of
        // ManagerTool. The finished component is then bound to the page through its parent, by
        // name.
        ViewBuilder<InvenListUI> lv(*listRoot);
        auto lview = lv.Node("View").Visible();
        ViewNode<InvenListUI>::ListLayout layout;
        layout.cellW = 1000;
        layout.cellH = 160;
        auto parts =
            lview.List<EditSlotUI>("List", layout, [](ViewNode<InvenListUI>& r) { invenview::DefaultRow(r.obj()); });
        parts.list.Bind(&InvenListUI::m_gScrollList);
        inven.Child("InvenListUI").Bind(&ManagerTool::m_kInvenUI);
    }
    // the search panel under its holder, and the composer
    auto holder = view.Node("SearchPanel").With(At(0, 400, 1080, 1000));
    // Built under the holder and not under the view, because ShowSearch switches on the panel's
    // parent.
    MgSearchDlg::Build(holder.obj(), "MgSearchDlg");
    holder.Child("MgSearchDlg").Bind(&ManagerTool::m_gSearch);
    // No handler of this page hides the composer, so it has a strip of its own below the panels.
    toollayout::Place(*MailNotice::Build(view.obj())->gameObject(), 0, 1420, 1080, 500);
}

// Lists what is looked up by name: IRun for StartCoroutine and the click handlers. OnUser is
// called directly by MgSearchDlg and needs no entry.
ENGINE_METHODS(ManagerTool, ENGINE_METHOD(ManagerTool, IRun), ENGINE_METHOD(ManagerTool, OnServer),
               ENGINE_METHOD(ManagerTool, OnMainMenu), ENGINE_METHOD(ManagerTool, OnSearchUser),
               ENGINE_METHOD(ManagerTool, OnMenu), ENGINE_METHOD(ManagerTool, OnUpdateItem),
               ENGINE_METHOD(ManagerTool, OnBlock), ENGINE_METHOD(ManagerTool, Save))
