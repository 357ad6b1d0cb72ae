#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Json.h"

class BaseUI;

// The data-bound scrolling list of a window. Only what the windows hand it
// lives here so far: the current list, its owner, the source settings and
// the entry points the windows call.
class ScrollListUI : public engine::Component {
    ENGINE_COMPONENT(ScrollListUI, engine::Component)
public:
    enum class TYPE { TABLE = 0, DB = 1, RESOURCE = 2, LIST = 3, NONE = 4 };
    // A one-shot hook run on the rows before row views are bound.
    using DgAddFirstData = std::function<void(const engine::Json& rows)>;

    // The current list: set by a window when it opens or rebuilds.
    inline static engine::Handle<ScrollListUI> g_kSelectScrol;
    // The owning window, set before each rebuild.
    engine::Handle<BaseUI> m_kParentUI;
    TYPE m_Type = TYPE::TABLE;
    std::string m_szValues;
    std::string m_szDBParam;
    int m_nSelect = 0;

    // Rebuilds the list.
    virtual void UpdateData(DgAddFirstData hook, bool bselect);
    // Selects row num.
    virtual void SetSelect(int num);
};
