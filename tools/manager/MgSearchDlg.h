#pragma once
#include <string>

#include "engine/Json.h"
#include "engine/ui/Controls.h"
#include "ui/SubWindow.h"

namespace usersearch {

// The list script of the user search and its collection.
constexpr const char* kScript = "dlgreceive";
constexpr const char* kDBFile = "UserDB";
constexpr int kLimit = 30;

// The name pattern: "%" (any run) and "_" (any one character) are the
// server's wildcards and "\" its escape; every one of them in the typed text
// is escaped, so the pattern finds the typed characters anywhere in the name.
std::string NamePattern(const std::string& typed);
// The request's parameters: "DBFile", "Limit" and the name condition.
engine::Json Parameters(const std::string& typed);

}  // namespace usersearch

// The operator tool's user search: a click on a found player loads it.
class MgSearchDlg : public SubWindow<MgSearchDlg> {
    ENGINE_COMPONENT(MgSearchDlg, SubWindow<MgSearchDlg>)
public:
    engine::Handle<engine::InputField> m_kName;

    void OnSearch();
    void OnButtonClick(int num) override;

    // Made under parent as `name`, with its view.
    static MgSearchDlg* Build(engine::GameObject& parent, const std::string& name);
    static void BuildView(engine::GameObject& root);
};

// The same search elsewhere: a click on a row only selects it.
class SearchShopDlg : public SubWindow<SearchShopDlg> {
    ENGINE_COMPONENT(SearchShopDlg, SubWindow<SearchShopDlg>)
public:
    engine::Handle<engine::InputField> m_kName;

    void OnSearch();

    static void BuildView(engine::GameObject& root);
};
