/*
 * Turns the window's query fields into a JSON request for its scroll list. UpdateData collects the
 * fields, stores the request on the list as text and then runs the WindowUI update. A derived
 * window therefore sets its fields before calling UpdateData.
 */
#pragma once
#include <string>

#include "engine/Json.h"
#include "engine/Log.h"
#include "ui/WindowUI.h"

// A window whose list is a page of a server collection.
template <class T>
class DBWindow : public WindowUI<T> {
    ENGINE_ABSTRACT_COMPONENT(DBWindow, WindowUI<T>)
public:
    int MaxCount = 0;
    // Sent as "Start" just as it stands, not multiplied by MaxCount.
    int Page = 0;
    std::string DBFile;
    engine::Json Sort = engine::MakeObject();
    engine::Json Qury = engine::MakeObject();
    std::string Select;

    DBWindow() = default;
    // a copy gets its own query and sort objects
    DBWindow(const DBWindow& o)
        : WindowUI<T>(o), MaxCount(o.MaxCount), Page(o.Page), DBFile(o.DBFile), Sort(Copy(o.Sort)), Qury(Copy(o.Qury)), Select(o.Select) {}

    void UpdateData() override {
        // Without a collection name there is nothing to ask for, so the list and the base update
        // are both left alone.
        if (DBFile.empty()) {
            engine::Log::Error("DBFile이 존재하지 않습니다!");
            return;
        }
        engine::Json param = engine::MakeObject();
        param->Add("DBFile", DBFile);
        // Empty filters are left out of the request, and clones keep it from sharing objects with
        // the window.
        if (Qury && Qury->Count() > 0) param->Add("query", Qury->Clone());
        if (Sort && Sort->Count() > 0) param->Add("Sort", Sort->Clone());
        if (!Select.empty()) param->Add("select", Select);
        param->Add("limit", MaxCount);
        param->Add("Start", Page);
        // Filled before the base update runs, so that it meets this request and not the one
        // before.
        if (auto* list = this->m_gScrollList.Get()) {
            list->m_szValues = "dlgreceive";
            list->m_Type = ScrollListUI::TYPE::DB;
            list->m_szDBParam = param->ToJson(false);
        }
        WindowUI<T>::UpdateData();
    }

private:
    static engine::Json Copy(const engine::Json& j) { return j ? j->Clone() : engine::MakeObject(); }
};
