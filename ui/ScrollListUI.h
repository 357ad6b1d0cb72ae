#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/MemoryStream.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class ScrollRect;
}
class BaseUI;
class SlotItemUI;

// The list control of every screen: rows are JSON objects taken from a data
// sheet, a server script, the owning screen's delegates or a folder, filtered
// by a condition text, each shown by a row view cloned from a template and
// bound a few per frame; selection, clicks, row binding, purchases and server
// replies go to the owning window.
class ScrollListUI : public engine::Component {
    ENGINE_COMPONENT(ScrollListUI, engine::Component)
public:
    enum class TYPE { TABLE = 0, DB = 1, RESOURCE = 2, LIST = 3, NONE = 4 };

    using dgGetListCountFunc = std::function<int()>;
    using dgGetListFunc = std::function<std::string(int Col)>;
    using dgGetListValue = std::function<std::string(int Row, int Col)>;
    using SortFunction = std::function<int(const engine::Json& a, const engine::Json& b)>;
    using CheckData = std::function<bool(const engine::Json& row)>;
    // A one-shot hook run on the rows before row views are bound.
    using DgAddFirstData = std::function<void(const engine::Json& rows)>;
    using DgReceiveDataFunc = std::function<void(const engine::Json& row)>;
    using Action = std::function<void()>;

    // Row views bound per frame; 0 binds all at once.
    int WAITCOUNT = 5;
    bool m_bCountUpdate = true;
    float m_Deltasize = 0;
    // The content size and the scroll switch are left alone after a build.
    bool m_bFixMove = false;
    SortFunction CBSortFunction;
    CheckData CBCheckData;
    // Shown when a build ends without rows.
    engine::Handle<engine::GameObject> m_gEmptyBox;
    // Shown while a vertical list's content is taller than its view.
    engine::Handle<engine::GameObject> m_gBrindBox;
    // The current list: set by a window when it opens or rebuilds.
    inline static engine::Handle<ScrollListUI> g_kSelectScrol;
    // Row views refresh themselves every m_fRefreshtime seconds.
    bool m_bRefrshLoof = false;
    float m_fRefreshtime = 3;
    // The cursor: the number of the selected row.
    int m_nSelect = 0;
    // The row template; the first row view under the content when missing.
    engine::Handle<SlotItemUI> m_kTemplate;
    int m_nListCount = 0;
    engine::Handle<SlotItemUI> m_kSelect;
    // The owning window, set before each rebuild.
    engine::Handle<BaseUI> m_kParentUI;
    // The cursor row's view is clicked when it is bound.
    bool m_bStartClick = true;
    // Selecting the selected row view again counts as a button click.
    bool m_bTwoClick = false;
    // End of data of the server lists (a reply added no row); shared by all lists.
    inline static bool m_bDBEndTask = false;
    TYPE m_Type = TYPE::TABLE;
    // The sheet, script or folder name of the source.
    std::string m_szValues;
    // The row filter: clauses such as "level=3" joined by "&" or "&&".
    std::string m_szCondition;
    // JSON text of the request parameters of a server list.
    std::string m_szDBParam;
    Action CBReceivfunc;
    Action OnScrollFinish;
    DgReceiveDataFunc CBReceiveDataFunc;
    DgAddFirstData CBAddFirstData;
    bool m_bDbError = false;
    // The rows, after filtering.
    engine::Json m_jsData = engine::MakeArray();
    int m_nPageCount = 0;
    bool m_bLastPage = false;
    // A server request of this list is outstanding.
    bool _sendflag = false;
    dgGetListCountFunc GetListCount;
    dgGetListCountFunc GetListColumnCount;
    dgGetListFunc GetListColumn;
    dgGetListValue GetListValue;
    // Row views have been bound at least once.
    bool bflag = false;
    // Hidden after a binding: the next show checks the row views.
    bool bmakeflag = false;
    // The content: the parent of the row views.
    engine::Handle<engine::RectTransform> m_kList;
    engine::Handle<engine::GridLayoutGroup> m_kGrid;

    void OnEnable() override;
    void OnDisable() override;

    // ---- building ----
    virtual void UpdateData(DgAddFirstData hook, bool bselect);
    virtual void EmptySlot();
    virtual void AddListDB();
    virtual void AddListResource();
    virtual void AddListTable();
    virtual void AddList();
    virtual void AddListNone();
    // Sizes the content and switches scrolling after a build.
    virtual void MakeListEndTask();
    // The content size for n rows.
    virtual engine::Vector2 CalGridSize(int n);

    // ---- cells (row number, then column name; never an error) ----
    int GetCount() const;
    bool IsData(int row) const;
    bool IsRecord(int row, const std::string& column) const;
    std::string GetString(int row, const std::string& column) const;
    int32_t GetInt(int row, const std::string& column) const;
    float GetFloat(int row, const std::string& column) const;
    engine::DateTime GetDateTime(int row, const std::string& column) const;
    std::optional<engine::Bytes> GetBytes(int row, const std::string& column) const;
    engine::Json GetJObject(int row, const std::string& column) const;
    // The whole row; nothing for a row number outside the rows.
    engine::Json GetJObject(int row) const;
    void SetString(int row, const std::string& column, const std::string& text);
    std::string GetSelectValue(const std::string& column) const;
    int32_t GetSelectValueInt(const std::string& column) const;
    void ClearData();

    // ---- row views and selection ----
    // The row views directly under the content, hidden ones included.
    std::vector<SlotItemUI*> GetSlotList() const;
    // The n-th shown row view under the content.
    SlotItemUI* GetSlot(int n) const;
    SlotItemUI* GetFirstSlot() const;
    void OnSelect(SlotItemUI* slot);
    void OnButtonClick(SlotItemUI* slot);
    // Selects the n-th shown row view.
    virtual void SetSelect(int num);
    void OnDeSelect();
    void OnBuy(int row);
    int NCursor() const { return m_nSelect; }
    void NCursor(int n) { SetCusor(n); }
    // Moves the cursor and scrolls to it; on a list without its rows yet the
    // scroll waits for the first build that places them.
    void SetCusor(int n);
    void OnNext();
    void OnPrev();
    int CalSelectNumber() const;
    // Every row view under the content binds again.
    void UpdateSlot();

    // ---- server lists ----
    void DlgReceive(const engine::Json& reply);
    bool AskDBList();
    bool IsSendOK() const { return !_sendflag; }

    // ---- the filter ----
    // The rows become the elements of the array that pass; whether any did.
    bool MakeJsData(const engine::Json& array);
    bool Check(const engine::Json& row) const;
    static bool OperString(const engine::Json& row, const std::string& clause);
    static std::string ParseValue(const std::string& clause);
    static std::string ParseResult(const std::string& clause);
    static std::string ParseOper(const std::string& clause);
    static bool IsValue(const std::string& oper, const std::string& cell, const std::string& value);

    // ---- binding ----
    void UpdateSlotList();
    engine::Routine IUpdateData();

private:
    // The cell, by the name as this list's rows spell it; nothing when missing.
    engine::Json Cell(int row, const std::string& column) const;
    std::string Key(const std::string& column) const;
    void HideSlots();
    void CloneMissing();
    // Clones what is missing and binds every row view, at once or per frame.
    void BindSlots();
    void BindAt(SlotItemUI* view, int i);
    void SendRequest();
    engine::ScrollRect* Scroll() const;
    // Scrolls to m_nSelect once the content holds a row view for every row.
    void ScrollToCursor();

    engine::Coroutine m_kBinding;
    bool m_bCursorPending = false;
};
