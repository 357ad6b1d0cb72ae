/*
 * Fills a scrolling list with JSON rows and ties them to row views under one content object.
 * UpdateData starts a build by m_Type: rows are gathered, MakeJsData filters them into m_jsData,
 * UpdateSlotList applies hook and sort, and BindSlots clones and binds views by position.
 * MakeListEndTask then sizes the content from the count that UpdateSlotList stored. A server list
 * splits this path: the request goes out first and DlgReceive finishes the build. The selection
 * lives in m_kSelect and m_nSelect and is reported to the parent window.
 */
#include "ui/ScrollListUI.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>

#include "data/ZQTableManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "engine/ui/Controls.h"
#include "lib/ZQJSon.h"
#include "lib/ZQLib.h"
#include "lib/ZQWhole.h"
#include "net/ZQSocketManager.h"
#include "ui/BaseUI.h"
#include "ui/SlotItemUI.h"

ENGINE_NO_METHODS(ScrollListUI)

using engine::Json;

namespace {

// A cut toward zero the way a 32-bit cast of a real goes: NaN and anything
// out of range give the smallest value.
int TruncInt(double v) {
    // The lower bound admits -2147483648.5, which still cuts to the smallest int, while
    // 2147483648.0 is already one too many. Inside the range 2.9 gives 2 and -2.9 gives -2.
    if (!std::isfinite(v) || v >= 2147483648.0 || v <= -2147483649.0) return INT_MIN;
    return ZQWhole::ToInt(v);
}

std::string NoCommas(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ','), s.end());
    return s;
}

// Missing, null or empty text; a container never prints as empty, so it is not printed.
bool EmptyText(const Json& v) {
    if (!v || v->IsNull()) return true;
    if (v->IsContainer()) return false;
    return v->IsText() ? v->AsText().empty() : v->ToText().empty();
}

}  // namespace

// ------------------------------------------------------------------ lifecycle

void ScrollListUI::OnDisable() {
    if (bflag) bmakeflag = true;
}

void ScrollListUI::OnEnable() {
    if (!bmakeflag) return;
    bmakeflag = false;
    // finish a binding that hiding the list cut off
    for (SlotItemUI* v : GetSlotList())
        if (!v->gameObject()->activeSelf()) {
            // BindSlots goes through the whole row list again, so the first view still switched
            // off is reason enough.
            BindSlots();
            return;
        }
}

// ------------------------------------------------------------------ building

void ScrollListUI::UpdateData(DgAddFirstData hook, bool bselect) {
    // The hook is kept until UpdateSlotList runs it, which for a server list is when the reply
    // arrives.
    CBAddFirstData = std::move(hook);
    _sendflag = false;
    m_bDBEndTask = false;
    m_kGrid = GetComponentInChildren<engine::GridLayoutGroup>(true);
    if (!m_kList) {
        if (auto* grid = m_kGrid.Get()) {
            m_kList = engine::RectTransform::Of(grid->gameObject());
        } else if (auto* first = GetComponentInChildren<SlotItemUI>(true)) {
            if (engine::GameObject* p = first->gameObject()->parent()) m_kList = engine::RectTransform::Of(p);
        }
    }
    switch (m_Type) {
        case TYPE::TABLE: AddListTable(); break;
        case TYPE::DB: AddListDB(); break;
        case TYPE::RESOURCE: AddListResource(); break;
        case TYPE::LIST: AddList(); break;
        default: AddListNone(); break;
    }
    if (m_bCursorPending) ScrollToCursor();
    // Comes after the build because GetSlot counts just the row views that are shown; when none
    // matches, OnSelect tells the parent window that the slot is empty.
    if (bselect) OnSelect(GetSlot(m_nSelect));
}

void ScrollListUI::EmptySlot() {
    if (auto* w = m_kParentUI.Get()) w->EmptySlot();
}

void ScrollListUI::AddListTable() {
    HideSlots();
    // Emptied first, since MakeJsData leaves m_jsData alone when it gets null, and the rows of an
    // earlier build would stay.
    m_jsData = engine::MakeArray();
    const ZQTableManager* tables = ZQTableManager::Instance();
    MakeJsData(tables ? tables->ConvertJson(m_szValues) : nullptr);
    UpdateSlotList();
    MakeListEndTask();
}

void ScrollListUI::AddListDB() {
    for (auto* v : GetComponentsInChildren<SlotItemUI>(true)) v->gameObject()->SetActive(false);
    if (m_szValues.size() < 2 || _sendflag) return;
    _sendflag = true;
    m_bDBEndTask = false;
    m_jsData = engine::MakeArray();
    SendRequest();
}

void ScrollListUI::SendRequest() {
    ZQSocketManager* net = ZQSocketManager::Instance();
    if (!net) {
        engine::Log::Warning("ScrollListUI " + m_szValues + ": no request layer to ask");
        return;
    }
    // the list may be gone by the time the reply arrives
    engine::Handle<ScrollListUI> self(this);
    net->SendDlg(m_szValues, m_szDBParam, [self](const Json& reply) {
        if (ScrollListUI* list = self.Get()) list->DlgReceive(reply);
    });
}

void ScrollListUI::AddListResource() {
    HideSlots();
    // The folder is read only while the list has no rows; a later build reuses the names already
    // held, unless ClearData ran before it.
    if (GetCount() == 0) {
        Json files = engine::MakeArray();
        const std::string& root = engine::Application::dataPath();
        if (!root.empty()) {
            const std::string folder = root + "/Resources/" + m_szValues;
            try {
                ZQLib::DirectoryFuction(folder, [&](const std::string&, const std::string& file) {
                    if (file.find(".meta") != std::string::npos) return;
                    // Cuts at the last dot: "gem.red.png" gives "gem.red", and a name without a
                    // dot stays whole.
                    const std::size_t dot = file.rfind('.');
                    Json row = engine::MakeObject();
                    row->Add("NAME", dot == std::string::npos ? file : file.substr(0, dot));
                    files->Push(row);
                });
            } catch (const std::filesystem::filesystem_error& e) {
                engine::Log::Warning("ScrollListUI: no folder " + folder + ": " + e.what());
            }
        }
        MakeJsData(files);
    }
    UpdateSlotList();
    MakeListEndTask();
}

void ScrollListUI::AddList() {
    m_bCountUpdate = false;
    m_jsData = engine::MakeArray();
    HideSlots();
    // Without a count callback, or with a count of 0 or less, the build ends before
    // UpdateSlotList, so the empty box and a waiting hook stay as they were.
    if (!GetListCount) return;
    const int n = GetListCount();
    if (n <= 0) return;
    Json rows = engine::MakeArray();
    bool twice = false;
    for (int r = 0; r < n; ++r) {
        Json row = engine::MakeObject();
        const int columns = GetListColumnCount ? GetListColumnCount() : 0;
        for (int c = 0; c < columns; ++c) {
            // Stored in upper case because Key upper-cases the column a caller asks for in lists
            // other than DB.
            std::string name = engine::ToUpperInvariant(GetListColumn ? GetListColumn(c) : std::string());
            if (row->Has(name)) {
                if (!twice) engine::Log::Error("ScrollListUI: column " + name + " named twice; the first is kept");
                twice = true;
                continue;
            }
            row->Add(std::move(name), GetListValue ? GetListValue(r, c) : std::string());
        }
        rows->Push(row);
    }
    MakeJsData(rows);
    UpdateSlotList();
    MakeListEndTask();
}

void ScrollListUI::AddListNone() {
    HideSlots();
    const auto views = GetSlotList();
    for (std::size_t i = 0; i < views.size(); ++i) {
        views[i]->gameObject()->SetActive(true);
        BindAt(views[i], static_cast<int>(i));
    }
}

void ScrollListUI::HideSlots() {
    for (SlotItemUI* v : GetSlotList()) v->gameObject()->SetActive(false);
}

// ------------------------------------------------------------------ binding

void ScrollListUI::UpdateSlotList() {
    // A waiting hook keeps an empty list from ending here, because it may add rows of its own to
    // m_jsData.
    if (GetCount() == 0 && !CBAddFirstData) {
        if (auto* box = m_gEmptyBox.Get()) box->SetActive(true);
        HideSlots();
        return;
    }
    if (auto* box = m_gEmptyBox.Get()) box->SetActive(false);
    if (CBAddFirstData) {
        // Moved out and cleared before the call, so it runs once per UpdateData, and a hook that
        // starts another build can set a new one without losing it.
        DgAddFirstData hook = std::move(CBAddFirstData);
        CBAddFirstData = nullptr;
        hook(m_jsData);
    }
    if (CBSortFunction) {
        // The sort works on a copy of the row list. A negative CBSortFunction result puts a before
        // b, rows that tie keep their order, and the clones give the new array rows of its own.
        std::vector<Json> rows = m_jsData->Items();
        std::stable_sort(rows.begin(), rows.end(),
                         [this](const Json& a, const Json& b) { return CBSortFunction(a, b) < 0; });
        Json sorted = engine::MakeArray();
        for (auto& r : rows) sorted->Push(r->Clone());
        m_jsData = sorted;
    }
    m_nListCount = GetCount();
    const auto views = GetSlotList();
    if (!m_kTemplate && !views.empty()) m_kTemplate = views.front();
    SlotItemUI* tmpl = m_kTemplate.Get();
    if (!tmpl) {
        engine::Log::Error("프리펩이 없다!");
        return;
    }
    tmpl->gameObject()->SetActive(true);
    if (!gameObject()->activeInHierarchy()) return;
    BindSlots();
}

// Adds row views until there is one per row and removes none: with 3 views and 8 rows, k runs from
// 3 to 7 and makes 5 clones. Surplus views are still bound, with an index for which IsData is
// false.
void ScrollListUI::CloneMissing() {
    SlotItemUI* tmpl = m_kTemplate.Get();
    engine::RectTransform* content = m_kList.Get();
    if (!tmpl || !content) return;
    const int have = static_cast<int>(GetSlotList().size());
    for (int k = have; k < m_nListCount; ++k) {
        engine::GameObject* g = engine::Instantiate(*tmpl->gameObject(), content->gameObject());
        g->transform().localPosition({0, 0, 0});
        g->transform().localScale({1, 1, 1});
    }
}

void ScrollListUI::BindAt(SlotItemUI* view, int i) {
    view->Create(this, i);
    if (m_bStartClick && i == m_nSelect) {
        engine::PointerEventData none;
        view->OnPointerClick(none);
    }
}

void ScrollListUI::BindSlots() {
    // a new binding takes over from one still running
    if (m_kBinding) StopCoroutine(m_kBinding);
    if (WAITCOUNT > 0) {
        m_kBinding = StartCoroutine(IUpdateData());
        return;
    }
    CloneMissing();
    bflag = true;
    const auto views = GetSlotList();
    for (std::size_t i = 0; i < views.size(); ++i) BindAt(views[i], static_cast<int>(i));
}

engine::Routine ScrollListUI::IUpdateData() {
    const int wait = WAITCOUNT > 0 ? WAITCOUNT : 1;
    CloneMissing();
    // Handles, because a row view may be destroyed while the coroutine waits for the next frame.
    std::vector<engine::Handle<SlotItemUI>> views;
    for (SlotItemUI* v : GetSlotList()) views.emplace_back(v);
    bflag = true;
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (SlotItemUI* v = views[i].Get()) BindAt(v, static_cast<int>(i));
        // With wait 5 the pause comes after i = 4, 9, 14, so five views are bound per frame.
        if (static_cast<int>(i) % wait == wait - 1) co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
}

// ------------------------------------------------------------------ content size

engine::ScrollRect* ScrollListUI::Scroll() const { return GetComponent<engine::ScrollRect>(); }

// Sets the content size along the scroll axis and keeps the other side; a rect that scrolls both
// ways is treated as vertical. Scrolling is switched on only when the content is larger than the
// visible area.
void ScrollListUI::MakeListEndTask() {
    engine::ScrollRect* sr = Scroll();
    engine::RectTransform* content = m_kList.Get();
    if (m_bFixMove || !content || !sr || (!sr->vertical() && !sr->horizontal())) return;
    const engine::Vector2 size = CalGridSize(m_nListCount);
    m_kGrid = GetComponentInChildren<engine::GridLayoutGroup>(true);
    const engine::Rect view = engine::RectTransform::Of(sr->gameObject())->rect();
    if (sr->vertical()) {
        const bool on = size.y > view.height;
        sr->enabled(on);
        if (auto* blind = m_gBrindBox.Get()) blind->SetActive(on);
        content->sizeDelta({content->sizeDelta().x, size.y});
    } else {
        sr->enabled(size.x > view.width);
        content->sizeDelta({size.x, content->sizeDelta().y});
    }
}

// Both sides are computed from one line count, and the caller uses just the side along its scroll
// axis. Vertical with 10 rows, a fixed 3 per line, a step of 110 and a top padding of 20: 10 / 3
// rounds up to 4 lines, giving a height of 110 * 4 + 20 = 460.
engine::Vector2 ScrollListUI::CalGridSize(int n) {
    const engine::GridLayoutGroup* grid = m_kGrid.Get();
    const engine::ScrollRect* sr = Scroll();
    if (!grid || !sr) return {0, 0};
    using G = engine::GridLayoutGroup;
    const float stepx = grid->cellSize().x + grid->spacing().x;
    const float stepy = grid->cellSize().y + grid->spacing().y;
    const engine::Vector2 configured = engine::RectTransform::Of(grid->gameObject())->sizeDelta();
    // cells per line of a flexible grid: at least one, and one for a step of 0
    auto perLine = [](float q) {
        // A step of 0 makes q infinite or NaN, which counts as one cell, as does an area narrower
        // than two steps. A width of 500 with a step of 120 gives 4.17, so 4 cells.
        if (!std::isfinite(q) || q < 2) return 1;
        return q >= 2147483647.0f ? INT_MAX : ZQWhole::ToInt(q);
    };
    const double count = n;
    const int c = grid->constraintCount();
    const bool fixed = grid->constraint() != G::Constraint::Flexible;
    double lines;
    if (sr->vertical()) {
        if (fixed) lines = std::ceil(count / c);
        else if (grid->startAxis() == G::Axis::Horizontal) lines = std::ceil(count / perLine(configured.x / stepx));
        else lines = count;
    } else {
        if (fixed) lines = std::floor(count / c);
        else if (grid->startAxis() == G::Axis::Vertical) lines = std::floor(count / perLine(configured.y / stepy));
        else lines = count;
    }
    const float L = static_cast<float>(lines);
    return {stepx * L + static_cast<float>(grid->padding().left), stepy * L + static_cast<float>(grid->padding().top)};
}

// ------------------------------------------------------------------ cells

std::string ScrollListUI::Key(const std::string& column) const {
    return m_Type == TYPE::DB ? column : engine::ToUpperInvariant(column);
}

Json ScrollListUI::Cell(int row, const std::string& column) const {
    Json r = GetJObject(row);
    if (!r || !r->IsObject()) return nullptr;
    return r->Get(Key(column));
}

int ScrollListUI::GetCount() const { return m_jsData ? static_cast<int>(m_jsData->Count()) : 0; }

bool ScrollListUI::IsData(int row) const { return row >= 0 && row < GetCount(); }

bool ScrollListUI::IsRecord(int row, const std::string& column) const {
    Json r = GetJObject(row);
    return r && r->IsObject() && r->Has(Key(column));
}

// A failed lookup gives an empty string. In a server list a cell may be an array: its first
// element is used when it has text, so ["7", "8"] reads as 7; otherwise the text of the whole
// array is returned.
std::string ScrollListUI::GetString(int row, const std::string& column) const {
    Json r = GetJObject(row);
    if (EmptyText(r) || !r->IsObject()) return {};
    Json v = r->Get(Key(column));
    if (EmptyText(v)) return {};
    if (m_Type == TYPE::DB && v->IsArray()) {
        if (v->Count() == 0) return {};
        Json first = v->At(0);
        if (!EmptyText(first)) return first->ToText();
    }
    return v->ToText();
}

int32_t ScrollListUI::GetInt(int row, const std::string& column) const {
    Json v = Cell(row, column);
    return v ? ZQLib::ConvertInt(NoCommas(v->ToText())) : 0;
}

float ScrollListUI::GetFloat(int row, const std::string& column) const {
    Json v = Cell(row, column);
    return v ? ZQLib::ConvertFloat(NoCommas(v->ToText())) : 0.0f;
}

engine::DateTime ScrollListUI::GetDateTime(int row, const std::string& column) const {
    Json v = Cell(row, column);
    if (EmptyText(v)) return engine::MinDate();
    Json holder = engine::MakeObject();
    holder->Add("d", v->Clone());
    // text that is no date reads as the minimum date
    try {
        return ZQJSon::GetTime(holder, "d");
    } catch (const engine::JsonError&) {
        return engine::MinDate();
    }
}

// Takes raw bytes as they are and decodes text as Base64; an empty optional means no usable cell,
// not an empty value.
std::optional<engine::Bytes> ScrollListUI::GetBytes(int row, const std::string& column) const {
    Json v = Cell(row, column);
    if (!v) return std::nullopt;
    if (v->IsBytes()) return v->AsBytes();
    if (!v->IsText()) return std::nullopt;
    try {
        return engine::Base64Decode(v->AsText());
    } catch (const engine::JsonError&) {
        return std::nullopt;
    }
}

Json ScrollListUI::GetJObject(int row, const std::string& column) const { return Cell(row, column); }

Json ScrollListUI::GetJObject(int row) const {
    if (!IsData(row)) return nullptr;
    return m_jsData->At(static_cast<std::size_t>(row));
}

void ScrollListUI::SetString(int row, const std::string& column, const std::string& text) {
    Json r = GetJObject(row);
    if (!r || !r->IsObject()) return;
    // The row is shared with m_jsData, so the list's own data changes; no row view is refreshed
    // here, which is UpdateSlot's work.
    r->Set(Key(column), text);
}

std::string ScrollListUI::GetSelectValue(const std::string& column) const { return GetString(m_nSelect, column); }

int32_t ScrollListUI::GetSelectValueInt(const std::string& column) const { return GetInt(m_nSelect, column); }

void ScrollListUI::ClearData() { m_jsData = engine::MakeArray(); }

// ------------------------------------------------------------------ row views and selection

std::vector<SlotItemUI*> ScrollListUI::GetSlotList() const {
    // Holds direct children of the content, hidden ones too, in hierarchy order; binding relies on
    // that order, since a view's position becomes its row number.
    std::vector<SlotItemUI*> out;
    const engine::RectTransform* content = m_kList.Get();
    if (!content) return out;
    for (const auto& c : content->gameObject()->children())
        if (auto* v = c->GetComponent<SlotItemUI>()) out.push_back(v);
    return out;
}

SlotItemUI* ScrollListUI::GetSlot(int n) const {
    const engine::RectTransform* content = m_kList.Get();
    if (!content || n < 0) return nullptr;
    const engine::GameObject* top = content->gameObject();
    if (!top->activeInHierarchy()) return nullptr;
    // the n-th shown row view in pre-order: stop as soon as it is found
    int left = n;
    SlotItemUI* found = nullptr;
    // The countdown moves only on a row view: for n = 2, left is 2, then 1, then 0 at the third
    // shown view. Branches switched off are skipped with everything below them, so n is a position
    // among shown views and can differ from the row number.
    auto visit = [&](auto&& self, const engine::GameObject& g) -> bool {
        for (const auto& c : g.components())
            if (!c->IsDestroyed())
                if (auto* v = dynamic_cast<SlotItemUI*>(c.get()); v && left-- == 0) {
                    found = v;
                    return true;
                }
        for (const auto& ch : g.children())
            if (ch->activeSelf() && !ch->IsDestroyed() && self(self, *ch)) return true;
        return false;
    };
    visit(visit, *top);
    return found;
}

SlotItemUI* ScrollListUI::GetFirstSlot() const { return GetSlot(0); }

// Choosing the current slot again with m_bTwoClick on counts as a button click and then still runs
// the selection. m_kSelect and m_nSelect are set before the parent window is told, so
// GetSelectValue already reads the new row there. A null slot leaves the old selection stored.
void ScrollListUI::OnSelect(SlotItemUI* slot) {
    if (!slot) {
        EmptySlot();
        return;
    }
    SlotItemUI* prev = m_kSelect.Get();
    if (prev && prev != slot) prev->OnDeSelectActive();
    else if (prev == slot && m_bTwoClick) OnButtonClick(slot);
    m_kSelect = slot;
    m_nSelect = slot->m_nNumber;
    if (auto* w = m_kParentUI.Get()) w->OnSelect(m_nSelect);
    slot->OnSelectActive();
}

void ScrollListUI::OnButtonClick(SlotItemUI* slot) {
    if (!slot) return;
    SlotItemUI* prev = m_kSelect.Get();
    if (prev && prev != slot) prev->OnDeSelectActive();
    m_kSelect = slot;
    m_nSelect = slot->m_nNumber;
    if (auto* w = m_kParentUI.Get()) w->OnButtonClick(m_nSelect);
}

void ScrollListUI::SetSelect(int num) { OnSelect(GetSlot(num)); }

// Tells the slot alone: m_kSelect and m_nSelect keep their values, so GetSelectValue goes on
// reading that row.
void ScrollListUI::OnDeSelect() {
    if (SlotItemUI* s = m_kSelect.Get()) s->OnDeSelectActive();
}

void ScrollListUI::OnBuy(int row) {
    if (auto* w = m_kParentUI.Get()) w->OnBuy(row);
}

void ScrollListUI::SetCusor(int n) {
    m_nSelect = n;
    // a window sets its cursor before it builds the list: keep the scroll for then
    m_bCursorPending = true;
    ScrollToCursor();
}

// Scrolls once there are at least as many children as rows, which also keeps the division from
// meeting 0; until then the request stays pending. With 10 children, row 0 gives position 1.0 and
// row 5 gives 0.5.
void ScrollListUI::ScrollToCursor() {
    const engine::RectTransform* content = m_kList.Get();
    engine::ScrollRect* sr = Scroll();
    if (GetCount() == 0 || !content || !sr) return;
    const int children = static_cast<int>(content->gameObject()->children().size());
    if (children < GetCount()) return;
    m_bCursorPending = false;
    const float pos = 1.0f - static_cast<float>(m_nSelect) / static_cast<float>(children);
    if (sr->vertical()) sr->verticalNormalizedPosition(pos);
    else sr->horizontalNormalizedPosition(pos);
}

int ScrollListUI::CalSelectNumber() const {
    const engine::GridLayoutGroup* grid = m_kGrid.Get();
    const engine::RectTransform* content = m_kList.Get();
    if (!grid || !content) return 0;
    const engine::Vector2 at = content->anchoredPosition();
    const double c = grid->constraintCount();
    if (grid->startAxis() == engine::GridLayoutGroup::Axis::Vertical) {
        const double step = grid->cellSize().x + grid->spacing().x;
        // Content that has moved left has a negative x, so the distance is taken without its sign.
        return TruncInt(std::fabs((at.x - grid->padding().left) / (step * c)));
    }
    const double step = grid->cellSize().y + grid->spacing().y;
    return TruncInt((at.y - grid->padding().top) / (step * c));
}

void ScrollListUI::OnNext() { m_nSelect = std::min(CalSelectNumber() + 1, m_nListCount); }

void ScrollListUI::OnPrev() { m_nSelect = std::max(CalSelectNumber() - 1, 0); }

void ScrollListUI::UpdateSlot() {
    const engine::RectTransform* content = m_kList.Get();
    if (!content) return;
    for (SlotItemUI* v : content->gameObject()->GetComponentsInChildren<SlotItemUI>(true)) v->UpdateData();
}

// ------------------------------------------------------------------ server lists

void ScrollListUI::DlgReceive(const Json& reply) {
    // A reply for a list that is hidden or has changed its type is dropped, and CBReceivfunc does
    // not run.
    if (!gameObject()->activeInHierarchy() || m_Type != TYPE::DB) return;
    Json result = reply && reply->IsObject() ? reply->Get("Result") : nullptr;
    if (result && result->ToText() == "ok") {
        const int before = GetCount();
        Json list = reply->Get("List");
        // No list, or one from which the filter lets nothing through, ends the loading.
        if (!MakeJsData(list && list->IsArray() ? list : nullptr)) m_bDBEndTask = true;
        UpdateSlotList();
        // A count that did not move ends it too: 20 rows before and 20 after make AskDBList return
        // false until the next build.
        if (GetCount() == before) m_bDBEndTask = true;
        m_bDbError = GetCount() == 0;
        _sendflag = false;
        MakeListEndTask();
        if (m_bCursorPending) ScrollToCursor();
        if (auto* w = m_kParentUI.Get()) w->ReceiveDB(reply);
        UpdateSlot();
    } else {
        m_bDbError = true;
        // a refused answer is an answer: the next build may ask again
        _sendflag = false;
    }
    if (CBReceivfunc) CBReceivfunc();
}

// The result tells whether rows may still come: false once the end was reached, true while a
// request is out, without sending a second one, and true after sending a new one.
bool ScrollListUI::AskDBList() {
    if (m_bDBEndTask) return false;
    if (_sendflag) return true;
    _sendflag = true;
    SendRequest();
    return true;
}

// ------------------------------------------------------------------ the filter

bool ScrollListUI::MakeJsData(const Json& array) {
    if (!array || !array->IsArray()) return false;
    m_jsData = engine::MakeArray();
    bool any = false;
    for (const Json& row : array->Items()) {
        if (!Check(row)) continue;
        m_jsData->Push(row);
        any = true;
    }
    return any;
}

bool ScrollListUI::Check(const Json& row) const {
    if (!row || row->IsNull()) return false;
    // The callback is asked first, then the condition text; a text under two characters means no
    // condition.
    if (CBCheckData && !CBCheckData(row)) return false;
    if (m_szCondition.size() < 2) return true;
    // every clause between the joiners must hold
    for (const std::string& clause : engine::Split(m_szCondition, "&"))
        if (!clause.empty() && !OperString(row, clause)) return false;
    return true;
}

namespace {
// The clause cut at its operator texts, empty pieces dropped.
std::vector<std::string> Pieces(const std::string& upper) {
    std::vector<std::string> out;
    for (std::string& p : engine::Split(upper, "<>=,"))
        if (!p.empty()) out.push_back(std::move(p));
    return out;
}
}  // namespace

std::string ScrollListUI::ParseValue(const std::string& clause) {
    // "level >= 10" is cut into "LEVEL ", an empty piece and " 10"; the empty one is dropped, and
    // trimming leaves LEVEL here and 10 in ParseResult.
    auto p = Pieces(engine::ToUpperInvariant(clause));
    return p.size() < 2 ? std::string() : engine::Trim(p[0]);
}

std::string ScrollListUI::ParseResult(const std::string& clause) {
    auto p = Pieces(engine::ToUpperInvariant(clause));
    return p.size() < 2 ? std::string() : engine::Trim(p[1]);
}

std::string ScrollListUI::ParseOper(const std::string& clause) {
    // The two-character operators come first, or ">=" would be taken for ">".
    for (const char* op : {">=", "<=", ">", "<", "==", "=", ","})
        if (clause.find(op) != std::string::npos) return op;
    return {};
}

// A clause without both sides filters nothing. A blank value asks just for a cell with content:
// "NAME= " keeps rows whose NAME is not empty and drops the others.
bool ScrollListUI::OperString(const Json& row, const std::string& clause) {
    const std::string upper = engine::ToUpperInvariant(clause);
    const std::string column = ParseValue(upper);
    if (column.empty()) return true;
    Json cell = row && row->IsObject() ? row->Get(column) : nullptr;
    if (EmptyText(cell)) return false;
    const std::string value = ParseResult(upper);
    if (value.empty()) return true;
    const std::string oper = ParseOper(upper);
    if (oper.empty()) return true;
    return IsValue(oper, cell->ToText(), value);
}

bool ScrollListUI::IsValue(const std::string& oper, const std::string& cell, const std::string& value) {
    int32_t whole = 0;
    // Cell text that is a whole number is compared by value, so 5 is less than 10, which a text
    // comparison would deny.
    if (engine::ParseInt32(cell, whole)) {
        const float a = ZQLib::ConvertFloat(cell);
        const float b = ZQLib::ConvertFloat(value);
        if (oper == "==" || oper == "=") return a == b;
        if (oper == ">") return a > b;
        if (oper == "<") return a < b;
        if (oper == ">=") return a >= b;
        if (oper == "<=") return a <= b;
        return false;
    }
    // Other text knows equality alone; with an ordering operator the row is dropped.
    if (oper == "==" || oper == "=") return ZQLib::IsEqual(cell, value);
    return false;
}
