#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Routine.h"
#include "engine/ui/Controls.h"
#include "ui/PageUI.h"
#include "ui/ZQText.h"

class InvenListUI;

// The operator tool's page: it logs in as the operator, finds players by
// name, loads one into the game's managers as the local player, shows and
// edits its inventory, blocks it and mails it. Every write is one of the
// game's ordinary requests; the server decides whether the operator may.
class ManagerTool : public PageUI<ManagerTool> {
    ENGINE_COMPONENT(ManagerTool, PageUI<ManagerTool>)
public:
    enum class ToolType { USER = 0, MAIL = 1, LOG = 2 };

    engine::Handle<InvenListUI> m_kInvenUI;
    engine::Handle<engine::GameObject> m_gInvenListUI;
    // The search panel; showing it switches its parent on as well.
    engine::Handle<engine::GameObject> m_gSearch;
    engine::Handle<ZQText> m_kText;
    engine::Handle<ZQText> m_kBlockText;
    ToolType m_Type = ToolType::USER;
    int32_t m_BlockUser = 0;
    engine::Handle<engine::InputField> m_kIP;

    // The address typed for the server switch, kept across the scene loads.
    inline static std::string g_szServerIP;

    static constexpr const char* kName = "ManagerTool";
    static constexpr const char* kBlocked = "차단유저";

    void Open() override;
    engine::Routine IRun();
    void LoginGame(const std::string& loginType, const std::string& id, const std::string& name);

    void OnServer();
    void OnMainMenu(int num);
    void OnSearchUser();
    void OnUser(const engine::Json& record);
    void OnMenu(int num);
    void OnUpdateItem();
    void OnBlock();
    void Save();

    // The login type saved on this device ("Guest" when none is: the
    // server takes no login without one).
    static std::string SavedLoginType();

    static void BuildView(engine::GameObject& root);

private:
    void ShowSearch();
    void LoadPlayer(const engine::Json& record);
};
