/*
 * Builds a working scroll list for a test and writes what the list tells its window into one log
 * shared by the whole process. MakeList assembles a template, makes a live copy of it, looks up
 * the parts of that copy and empties the log, so a test sees just what happens afterwards. Rows,
 * ShownTexts and TextOf then read the views back, while CallsOf picks entries from the log. A
 * ProbeButton in a row is reached through the button seam only while a ProbeButtons object is
 * alive.
 */
#include "tests/support/ListFixture.h"

#include <memory>

#include "engine/Runtime.h"
#include "engine/Text.h"
#include "engine/ui/RectTransform.h"
#include "lib/ZQLib.h"
#include "ui/ZQText.h"

ENGINE_NO_METHODS(listtest::ProbeOwner)
ENGINE_NO_METHODS(listtest::ProbeButton)

namespace listtest {

using engine::GameObject;

// Handed out by reference so that tests can clear it; entries otherwise pile up across all windows
// and tests.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

std::vector<std::string> CallsOf(std::initializer_list<const char*> prefixes) {
    std::vector<std::string> out;
    for (const auto& c : Calls())
        for (const char* p : prefixes)
            if (engine::StartsWith(c, p)) {
                out.push_back(c);
                // One entry is taken once even when several prefixes fit: with "On" and "OnBuy",
                // "OnBuy(2)" appears a single time. The result keeps the order of the log, not of
                // the prefixes.
                break;
            }
    return out;
}

// These overrides only record. The row and the document passed in are left out of the text, so
// tests compare names, numbers and order.
void ProbeOwner::EmptySlot() { Calls().push_back("EmptySlot"); }
void ProbeOwner::ReceiveDB(const engine::Json&) { Calls().push_back("ReceiveDB"); }
void ProbeOwner::OnSelect(int num) { Calls().push_back("OnSelect(" + std::to_string(num) + ")"); }
void ProbeOwner::OnButtonClick(int num) { Calls().push_back("OnButtonClick(" + std::to_string(num) + ")"); }
void ProbeOwner::SetSlotUI(int number, SlotItemUI*) { Calls().push_back("SetSlotUI(" + std::to_string(number) + ")"); }
void ProbeOwner::OnBuy(int num) { Calls().push_back("OnBuy(" + std::to_string(num) + ")"); }

// The kind in place before is saved first and put back by the destructor, so nested objects must
// end in reverse order of their making.
ProbeButtons::ProbeButtons() : saved_(buttonseam::Installed()) {
    buttonseam::Kind k;
    k.on = [](const GameObject& g) -> engine::Component* { return g.GetComponent<ProbeButton>(); };
    k.setDisableView = [](engine::Component& b, bool disabled, const std::string&) {
        auto& p = static_cast<ProbeButton&>(b);
        // Counts every call, even one that repeats the present state, so a test can notice
        // redundant updates. The cast relies on the "on" function above handing out nothing but
        // ProbeButtons.
        ++p.looks;
        p.disabled = disabled;
    };
    k.setFirstSelect = [](engine::Component& b, bool on) { static_cast<ProbeButton&>(b).firstSelect = on; };
    buttonseam::Installed() = k;
}

ProbeButtons::~ProbeButtons() { buttonseam::Installed() = saved_; }

Built MakeList(GameObject* parent, const std::vector<std::string>& texts,
               const std::function<void(GameObject& row)>& row, const std::function<void(ScrollListUI& list)>& setup) {
    auto tree = engine::BuildTemplate("Shop", [&](GameObject& root) {
        engine::RectTransform::Of(&root)->sizeDelta({1080, 1920});
        auto* owner = root.AddComponent<ProbeOwner>();
        GameObject* listObj = engine::CreateUIObject("List", &root);
        // With rows 100 high and no gaps, a height of 250 has room for two whole rows and half of
        // a third.
        engine::RectTransform::Of(listObj)->sizeDelta({300, 250});
        auto* scroll = listObj->AddComponent<engine::ScrollRect>();
        scroll->horizontal(false);
        auto* list = listObj->AddComponent<ScrollListUI>();
        list->m_kParentUI = owner;
        GameObject* empty = engine::CreateUIObject("Empty", listObj);
        empty->SetActive(false);
        list->m_gEmptyBox = empty;
        GameObject* content = engine::CreateUIObject("Content", listObj);
        auto* crt = engine::RectTransform::Of(content);
        // Anchors and pivot sit in the top left corner, so the content keeps its top edge and
        // extends downwards as its height grows from 0.
        crt->anchorMin({0, 1});
        crt->anchorMax({0, 1});
        crt->pivot({0, 1});
        crt->sizeDelta({300, 0});
        scroll->content(crt);
        auto* grid = content->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize({300, 100});
        grid->constraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
        grid->constraintCount(1);
        GameObject* tmpl = engine::CreateUIObject("Row", content);
        engine::RectTransform::Of(tmpl)->sizeDelta({300, 100});
        auto* slot = tmpl->AddComponent<SlotItemUI>();
        GameObject* select = engine::CreateUIObject("Select", tmpl);
        slot->m_gSelectBox = select;
        for (const auto& t : texts) engine::CreateUIObject(t, tmpl)->AddComponent<ZQText>();
        // The row callback runs first, so setup already finds the template row complete.
        if (row) row(*tmpl);
        if (setup) setup(*list);
    });
    GameObject* live = engine::Instantiate(*tree, parent);
    Built b;
    // The pointers used while building belong to the template, so the parts are looked up again in
    // the live copy. The names here must match those given above, as a missing one would be
    // dereferenced as null.
    b.owner = live->GetComponent<ProbeOwner>();
    GameObject* listObj = ZQLib::FindChild(live, "List");
    b.list = listObj->GetComponent<ScrollListUI>();
    b.scroll = listObj->GetComponent<engine::ScrollRect>();
    b.content = ZQLib::FindChild(listObj, "Content");
    b.grid = b.content->GetComponent<engine::GridLayoutGroup>();
    b.emptyBox = ZQLib::FindChild(listObj, "Empty");
    // Drops whatever was logged while the copy was made, along with entries from earlier lists.
    Calls().clear();
    return b;
}

std::vector<SlotItemUI*> Rows(const Built& b) {
    std::vector<SlotItemUI*> out;
    // Hidden row views are included, since only the component is checked and not whether the
    // object is active.
    for (const auto& c : b.content->children())
        if (auto* s = c->GetComponent<SlotItemUI>()) out.push_back(s);
    return out;
}

std::vector<std::string> ShownTexts(const Built& b, const std::string& name) {
    std::vector<std::string> out;
    for (SlotItemUI* s : Rows(b))
        if (s->gameObject()->activeInHierarchy()) out.push_back(TextOf(s->gameObject(), name));
    return out;
}

std::string TextOf(GameObject* root, const std::string& name) {
    GameObject* g = ZQLib::FindChild(root, name);
    auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
    // A missing view, a view without a text and an empty text all give "", so a test cannot tell
    // them apart by this result.
    return t ? t->text() : std::string();
}

ZQTableManager* MakeTables(GameObject* parent, const std::string& sheet, const std::string& text) {
    auto* tables = engine::CreateUIObject("Tables", parent)->AddComponent<ZQTableManager>();
    auto csv = std::make_shared<ZQTableManager::ZQLoadCSV>();
    csv->Load(text);
    // The sheet is filed under its name in capitals, "Item" as "ITEM", and a direct look into the
    // map has to use that form.
    tables->m_mkTable.Add(engine::ToUpperInvariant(sheet), csv);
    return tables;
}

}  // namespace listtest
