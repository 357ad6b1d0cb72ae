/*
 * Builds a player search by name for two window classes and sends its request. The shared
 * templates take the window as W and rely on its m_kName, m_gScrollList and UpdateData, so a
 * change to them affects both windows. A search turns the typed name into an escaped pattern,
 * stores it as JSON text on the scroll list and then asks the list to update. In MgSearchDlg a
 * clicked row goes on to ManagerTool::OnUser.
 */
#include "tools/manager/MgSearchDlg.h"

#include "engine/ui/Graphic.h"
#include "tools/manager/ManagerTool.h"
#include "tools/manager/ToolLayout.h"
#include "ui/ScrollListUI.h"
#include "ui/SlotItemUI.h"
#include "ui/ViewBuilder.h"
#include "ui/ZQButton.h"

using engine::Json;

namespace usersearch {

// "a_b" becomes "%a\_b%". Working byte by byte does no harm to UTF-8 names, as the bytes of a
// multi-byte character never equal these three ASCII signs. Empty text gives "%%", which would
// match every name; Search stops that case earlier.
std::string NamePattern(const std::string& typed) {
    std::string out = "%";
    for (char c : typed) {
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    return out + "%";
}

// For "ab" the query part is {"Name":{"like":"%ab%"}}, next to the collection and the limit of 30
// rows.
Json Parameters(const std::string& typed) {
    Json doc = engine::MakeObject();
    doc->Add("DBFile", kDBFile);
    doc->Add("Limit", static_cast<int64_t>(kLimit));
    Json like = engine::MakeObject();
    like->Add("like", NamePattern(typed));
    Json query = engine::MakeObject();
    query->Add("Name", like);
    doc->Add("query", query);
    return doc;
}

// The search window's tree: the name field "View/Name", the button
// "View/SearchBtn" and the list "View/List" of found players.
template <class W>
void BuildView(engine::GameObject& root) {
    ViewBuilder<W> v(root);
    auto view = v.Node("View").Visible();
    using toollayout::At;
    auto name = view.Node("Name", 600, 100).With(At(0, 0, 600, 100));
    name.template Add<engine::Image>();
    auto* field = name.template Add<engine::InputField>();
    name.Bind(&W::m_kName);
    field->textComponent(name.Label("Text").template Get<ZQText>());
    view.Button("SearchBtn", "검색").Click("OnSearch").With(At(620, 0, 200, 100));
    typename ViewNode<W>::ListLayout layout;
    layout.cellW = 1000;
    layout.cellH = 120;
    auto parts = view.List("List", layout, [](ViewNode<W>& r) {
        float x = 0;
        // Four columns in steps of 210 start at 0, 210, 420 and 630, so the last ends at 830. The
        // button from 860 to 1000 then fills the row exactly to cellW.
        for (const char* column : {"_id", "Name", "Grade", "BlockUser"}) {
            toollayout::Place(*ViewTree::Label(r.obj(), column)->gameObject(), x, 0, 200, 120);
            x += 210;
        }
        // a press on the row's button is the row's click
        engine::GameObject* pick = ViewTree::Button(r.obj(), "SelectBtn", "선택");
        toollayout::Place(*pick, 860, 0, 140, 120);
        if (auto* btn = pick->GetComponent<ZQButton>())
            btn->ClickFunction.AddPersistentListener(r.obj().template GetComponent<SlotItemUI>(), "OnClick");
    });
    parts.list.Bind(&W::m_gScrollList).With(At(0, 120, 1080, 880));
    // nothing to ask for until a name is typed
    parts.scroll->m_Type = ScrollListUI::TYPE::NONE;
}

// Both windows send the same request from their list.
template <class W>
void Search(W& w) {
    // An empty name sends nothing and leaves the current rows alone. The list starts with type
    // NONE, so its type, script and parameters must all be set before UpdateData.
    const engine::InputField* name = w.m_kName.Get();
    if (!name || name->text().empty()) return;
    ScrollListUI* list = w.m_gScrollList.Get();
    if (!list) return;
    list->m_Type = ScrollListUI::TYPE::DB;
    list->m_szValues = kScript;
    list->m_szDBParam = Parameters(name->text())->ToJson(false);
    w.UpdateData();
}

}  // namespace usersearch

void MgSearchDlg::OnSearch() { usersearch::Search(*this); }

// If the row has no record, nothing is loaded, but the window still closes. OnUser runs before
// Close and may already have hidden the panel; in LOG mode it returns at once, and Close alone
// ends the search.
void MgSearchDlg::OnButtonClick(int num) {
    const ScrollListUI* list = m_gScrollList.Get();
    Json record = list ? list->GetJObject(num) : nullptr;
    if (auto* tool = ManagerTool::Instance(); tool && record) tool->OnUser(record);
    Close();
}

// The component is fetched only after BuildView has run, because the bare object is created
// without naming any component type.
MgSearchDlg* MgSearchDlg::Build(engine::GameObject& parent, const std::string& name) {
    engine::GameObject* root = engine::CreateUIObject(name, &parent);
    BuildView(*root);
    return root->GetComponent<MgSearchDlg>();
}

void MgSearchDlg::BuildView(engine::GameObject& root) { usersearch::BuildView<MgSearchDlg>(root); }

void SearchShopDlg::OnSearch() { usersearch::Search(*this); }

void SearchShopDlg::BuildView(engine::GameObject& root) { usersearch::BuildView<SearchShopDlg>(root); }

// Each class registers its own OnSearch, since the shared view connects the button by that name.
ENGINE_METHODS(MgSearchDlg, ENGINE_METHOD(MgSearchDlg, OnSearch))
ENGINE_METHODS(SearchShopDlg, ENGINE_METHOD(SearchShopDlg, OnSearch))
