// The operator tool end to end against the loopback server: the operator's
// login, the user search, loading a player, its lists, the record editor,
// the block switch, the mail composer and the server switch; and the same
// writes refused from an ordinary login.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/ui/TestInput.h"
#include "lib/ZQJSon.h"
#include "screens/inven/InvenListUI.h"
#include "tests/support/NetFixture.h"
#include "tests/tools/ToolFixture.h"
#include "tools/GameEditTool.h"
#include "tools/manager/EditSlotUI.h"
#include "tools/manager/MailNotice.h"
#include "tools/manager/MgSearchDlg.h"
#include "tools/manager/UserEditDlg.h"
#include "ui/MessageBoxDlg.h"
#include "ui/NotiManager.h"
#include "ui/ScrollListUI.h"

using engine::Json;
using namespace zqtest;
using zqtest::loopback::Doc;
using zqtest::loopback::ResultOf;

namespace {

// Runs the operator tool against a loopback server that holds a handful of players with awkward
// names. A test boots the tool, acts through clicks or direct handler calls, pumps frames until
// the server has counted the expected request, and then compares the server's records with what
// the client shows. BootTool has to come first, because Tool, Search and Composer read objects
// that the tool scene creates. Where nothing may be sent, the test pumps for a fixed number of
// steps and compares request counts.
class ManagerToolTest : public ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        // The names hold characters that are special in search patterns or formats. "100%" with
        // "1000" and "a_b" with "axb" are pairs that a wildcard reading of % or _ would mix up.
        // The login id is "login-" plus the name.
        for (const char* name : {"O'Brien", "100%", "1000", "$money", "{brace}", "a_b", "axb", "Kim"})
            ASSERT_GT(AddPlayer(std::string("login-") + name, name), 0);
    }

    static ManagerTool* Tool() { return ManagerTool::Instance(); }
    // Null when the tool has no search object set. Find checks for that, while other callers rely
    // on a booted tool.
    static MgSearchDlg* Search() {
        auto* g = Tool()->m_gSearch.Get();
        return g ? g->GetComponent<MgSearchDlg>() : nullptr;
    }
    // Passing true takes in inactive objects, so the composer is found while another mode keeps it
    // hidden.
    static MailNotice* Composer() { return Tool()->gameObject()->GetComponentInChildren<MailNotice>(true); }

    // Types the text, presses the search button and waits for the answer.
    std::vector<std::string> Find(const std::string& text) {
        MgSearchDlg* dlg = Search();
        EXPECT_TRUE(dlg && dlg->IsShow());
        if (!dlg) return {};
        dlg->m_kName->text(text);
        // Counted before the click, so the wait below cannot be met by an earlier search.
        const std::size_t asked = server->RequestCount("dlgreceive");
        EXPECT_TRUE(engine::TestInput::Click("MgSearchDlg/View/SearchBtn"));
        ScrollListUI* list = dlg->m_gScrollList.Get();
        // Both conditions are needed: the count shows that the server got the request, and
        // IsSendOK that the list has taken in the answer. Rows read earlier could be those of the
        // previous search.
        EXPECT_TRUE(Pump([&] { return server->RequestCount("dlgreceive") > asked && list->IsSendOK(); }));
        std::vector<std::string> names;
        for (int i = 0; i < list->GetCount(); ++i) names.push_back(list->GetString(i, "Name"));
        return names;
    }

    // Finds the player by its whole name and clicks its row.
    void Load(const std::string& name) {
        // A search also returns names that merely contain the text, as "100" finds two players, so
        // the exact name picks the row. The row's index is its position in the answer. A failed
        // assertion here ends this helper but not the calling test.
        auto names = Find(name);
        auto at = std::find(names.begin(), names.end(), name);
        ASSERT_NE(at, names.end()) << name << " not found";
        Search()->OnButtonClick(static_cast<int>(at - names.begin()));
    }

    // Sums the three kinds of request that change stored data. Logins and searches are not in it,
    // so an unchanged sum means nothing was written.
    std::size_t Writes() const {
        return server->RequestCount("UpdateGameData") + server->RequestCount("UpdateDB") +
               server->RequestCount("UpdatePlayerData");
    }

    static std::string LastToast() {
        auto* spawner = NotiManager::Instance();
        return spawner ? spawner->m_szMessage : std::string("<no toasts>");
    }

    // A hidden object gives a marker and not an empty text, so a comparison with "" also proves
    // that the text is on screen.
    static std::string Shown(const std::string& path) {
        engine::GameObject* g = engine::TestInput::FindShown(path);
        const auto* text = g ? g->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string("<not shown>");
    }
};

TEST_F(ManagerToolTest, WithoutAnOperatorIdTheToolSendsNoLoginAndSaysWhichSettingIsMissing) {
    ::unsetenv("ZQ_OPERATOR_ID");
    const std::size_t logins = server->RequestCount("login");
    engine::Runtime::LoadSceneNow(tools::kStartTool);
    // The condition stays false, so the pump runs all 150 steps and gives a login time to go out
    // if one were sent.
    Pump([] { return false; }, 150);
    EXPECT_EQ(server->RequestCount("login"), logins);
    EXPECT_TRUE(engine::Log::Contains("ZQ_OPERATOR_ID"));
    // The log has to name both the environment variable and the settings line, since either can
    // supply the id.
    EXPECT_TRUE(engine::Log::Contains("OperatorId=ID"));
}

TEST_F(ManagerToolTest, TheOperatorLogsInAsItselfInOperatorModeAndTheGameTimersStayOff) {
    BootTool();
    EXPECT_TRUE(GameEditTool::IsSuperUser());
    // The latest login is the tool's own, sent during BootTool.
    Json login = server->RequestsOf("login").back().document;
    EXPECT_EQ(ZQJSon::GetString(login, "ID"), kOperator);
    EXPECT_EQ(ZQJSon::GetString(login, "Name"), "ManagerTool");
    EXPECT_EQ(server->AccountOf(kOperator), operatorIdx);
    EXPECT_TRUE(Search()->IsShow());

    // a minute of the tool: no periodic save, no quest counting, no settings upload
    const std::size_t writes = Writes();
    // At 30 steps a second this is 70 s, long enough for a timer of one minute to fire.
    Pump([] { return false; }, 30 * 70);
    EXPECT_EQ(Writes(), writes);
}

TEST_F(ManagerToolTest, TheSearchMatchesTheTypedTextLiterallyAnywhereInTheName) {
    BootTool();
    // The rows fix three rules: special characters stand for themselves, the text may lie anywhere
    // in the name, and case counts, as "Brie" finds O'Brien but "brie" finds nothing. The
    // operator's own record can be found as well.
    const struct {
        const char* typed;
        std::set<std::string> found;
    } cases[] = {
        {"'", {"O'Brien"}}, {"%", {"100%"}},       {"0%", {"100%"}}, {"100", {"100%", "1000"}},
        {"$", {"$money"}},  {"{", {"{brace}"}},    {"_", {"a_b"}},   {"a_b", {"a_b"}},
        {"brie", {}},       {"Brie", {"O'Brien"}}, {"\\", {}},       {"ManagerTool", {"ManagerTool"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto names = Find(c.typed);
        // Compared as sets, so the order of the rows is left open.
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), c.found);
    }
    // after a refused answer the next search still goes out
    ScrollListUI* list = Search()->m_gScrollList.Get();
    // Makes the list look as if a request were under way. The refusal is then handed straight to
    // it, without the server, and has to clear that state, or later searches would stay blocked.
    list->_sendflag = true;
    Json refused = engine::MakeObject();
    refused->Add("Result", "fail");
    list->DlgReceive(refused);
    EXPECT_TRUE(list->IsSendOK());
    EXPECT_EQ(Find("Kim"), std::vector<std::string>{"Kim"});

    // an empty name sends nothing
    const std::size_t asked = server->RequestCount("dlgreceive");
    Search()->m_kName->text("");
    Search()->OnSearch();
    // Ten steps give a request time to reach the server if the empty name had sent one after all.
    Pump([] { return false; }, 10);
    EXPECT_EQ(server->RequestCount("dlgreceive"), asked);
}

TEST_F(ManagerToolTest, AFoundPlayerIsNotLoadedInLogModeNorFromTheShopSearch) {
    BootTool();
    ASSERT_TRUE(engine::TestInput::Click("ManagerTool/View/ModeBtn2"));
    ASSERT_EQ(Find("Kim").size(), 1u);
    // In log mode the click closes the search, but the hero stays the operator.
    Search()->OnButtonClick(0);
    EXPECT_EQ(ZQHero::Instance()->m_nID, operatorIdx);
    EXPECT_FALSE(Search()->IsShow());

    engine::GameObject* g = engine::TestInput::FindShown("PopupUI/SearchShopDlg");
    auto* dlg = g ? g->GetComponent<SearchShopDlg>() : nullptr;
    ASSERT_NE(dlg, nullptr);
    dlg->Open();
    dlg->m_kName->text("Kim");
    const std::size_t asked = server->RequestCount("dlgreceive");
    // Find works on the player search, so this other dialog repeats its wait by hand: first the
    // count, then the list.
    dlg->OnSearch();
    ASSERT_TRUE(Pump([&] { return server->RequestCount("dlgreceive") > asked && dlg->m_gScrollList->IsSendOK(); }));
    ASSERT_EQ(dlg->m_gScrollList->GetCount(), 1);
    dlg->OnButtonClick(0);
    EXPECT_EQ(ZQHero::Instance()->m_nID, operatorIdx);
    // Unlike the player search above, this dialog stays open after the click.
    EXPECT_TRUE(dlg->IsShow());
}

TEST_F(ManagerToolTest, LoadingAPlayerShowsItsListsAndWritesNothingOfIt) {
    const int64_t kim = players["Kim"];
    {
        RawClient c(server->Port());
        ASSERT_EQ(loopback::LogIn(c, "login-Kim"), kim);
        // The save uses slot 1, which the client knows as item 2: item numbers run one ahead of
        // slots. The client connection closes with this block, before the tool starts.
        ASSERT_EQ(ResultOf(c.Ask(loopback::SaveOf(kim, 1, 12345.0))), "ok");  // gold
    }
    BootTool();
    // Taken after the boot and before the load, so the comparison at the end covers the load and
    // all browsing after it.
    const Json before = server->Inventory(kim);
    const std::size_t writes = Writes();
    Load("Kim");

    EXPECT_EQ(ZQHero::Instance()->m_nID, kim);
    // The header ends in a space, which belongs to the expected text.
    EXPECT_EQ(Shown("ManagerTool/View/Header"),
              std::to_string(kim) + ": Kim Lv." + std::to_string(ZQHero::Instance()->NLevel()) + " ");
    EXPECT_EQ(Shown("ManagerTool/View/BlockText"), "");
    EXPECT_FALSE(Search()->IsShow());
    auto* inven = ZQInvenManager::Instance();
    EXPECT_EQ(inven->GetItem(2)->NCount(), 12345.0);

    // The place in this array is the number of the menu button that shows the list.
    const ZQInvenManager::ItemList* lists[] = {&inven->CoinItem, &inven->Weapon,  &inven->Accessory, &inven->Relics,
                                               &inven->Skill,    &inven->Enforce, &inven->Stats,     &inven->Friend};
    InvenListUI* list = Tool()->m_kInvenUI.Get();
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(engine::TestInput::Click("ManagerTool/View/MenuBtn" + std::to_string(i)));
        // An empty list would make the comparison below succeed without showing anything.
        ASSERT_FALSE(lists[i]->empty());
        EXPECT_EQ(list->m_kList, *lists[i]);
        // The list's contents are set at once, while the scroll list gets a few frames to build
        // its rows before they are counted.
        Pump([] { return false; }, 5);
        EXPECT_EQ(list->m_gScrollList->GetCount(), static_cast<int>(lists[i]->size()));
    }
    // Both numbers lie outside the eight menus and must change nothing, so the list of button 7
    // stays.
    Tool()->OnMenu(8);
    Tool()->OnMenu(-1);
    EXPECT_EQ(list->m_kList, inven->Friend);

    // a second load replaces the first one's profile, check-in days included
    Tool()->OnSearchUser();
    Load("Kim");
    // If the second load added to the first one's days, there would be 14 and not 7.
    EXPECT_EQ(ZQHeroManager::Instance()->DailyReward.size(), 7u);

    // Forty more seconds with a foreign player loaded: no timer may save the player's data from
    // the tool.
    Pump([] { return false; }, 30 * 40);
    EXPECT_EQ(Writes(), writes);
    EXPECT_TRUE(engine::JsonEquals(server->Inventory(kim), before));
}

TEST_F(ManagerToolTest, AnEditedRecordIsSavedForThePlayerAndItsNextLoginSeesIt) {
    const int64_t kim = players["Kim"];
    BootTool();
    Load("Kim");
    ASSERT_TRUE(engine::TestInput::Click("ManagerTool/View/MenuBtn1"));  // weapons
    Pump([] { return false; }, 5);
    auto* rows = Tool()->m_kInvenUI->m_gScrollList.Get();
    // The rows must be the editable kind; another slot type turns into null here and fails the
    // next line.
    auto* row = dynamic_cast<EditSlotUI*>(rows->GetSlot(2));
    ASSERT_NE(row, nullptr);
    row->OnClick();
    auto* edit = UserEditDlg::Instance();
    ASSERT_TRUE(edit && edit->IsShow());
    ASSERT_TRUE(edit->m_kSlot);
    // Remembered as an item number; the save and the stored inventory use item - 1 as the slot.
    const int item = edit->m_kSlot->NItem();
    EXPECT_EQ(edit->m_Level->text(), std::to_string(edit->m_kSlot->NLevel()));
    EXPECT_EQ(edit->m_Count->text(), "0");

    // The dropdown's value ends up in the record's NUsed, which the player's login below returns
    // as 1.
    edit->m_kDropdown->value(1);
    edit->m_Level->text("7");
    edit->m_Count->text("3");
    const std::size_t saves = server->RequestCount("UpdateGameData");
    ASSERT_TRUE(engine::TestInput::Click("UserEditDlg/View/SaveBtn"));
    ASSERT_TRUE(Pump([&] { return server->RequestCount("UpdateGameData") > saves; }));
    Json save = server->RequestsOf("UpdateGameData").back().document;
    // The save carries the loaded player's id although the operator is logged in, and the
    // SuperUser mark tells the server that this is meant.
    EXPECT_EQ(save->Get("IDX")->AsInt(), kim);
    EXPECT_EQ(save->Get("SuperUser")->AsInt(), 1);
    // the edited record and the quest counters its setters ran; nothing the
    // load itself set (grade and job rows are the player's stored state)
    auto* inven = ZQInvenManager::Instance();
    // Setting a level or count also moves quest counters, so their slots may appear in the save. A
    // slot outside this set would mean that values from the load are written back to the player.
    std::set<int64_t> allowed{item - 1};
    for (auto* quests : {&inven->DayQuest, &inven->LoofQuest, &inven->Quest, &inven->TutoQuest})
        for (auto& q : *quests) allowed.insert(q->m_nSlot);
    for (const auto& rec : save->Get("inven")->Items())
        EXPECT_TRUE(allowed.count(rec->Get("Slot")->AsInt())) << rec->ToJson(false);
    EXPECT_EQ(save->Get("inven")->At(0)->Get("Slot")->AsInt(), item - 1);
    // The server counting the request does not yet prove that the value is stored, so the stored
    // count is awaited separately.
    ASSERT_TRUE(Pump([&] { return loopback::Stored(*server, kim, item - 1) == 3.0; }));
    EXPECT_TRUE(edit->IsShow());

    // the player's next login
    RawClient c(server->Port());
    Json reply = c.Ask(loopback::LoginOf("login-Kim"));
    // The inventory in a login reply is read by position, with the slot as the index.
    Json rec = reply->Get("UserData")->Get("Inven")->At(static_cast<std::size_t>(item - 1));
    EXPECT_EQ(rec->Get("NLevel")->AsInt(), 7);
    EXPECT_EQ(rec->Get("NUsed")->AsInt(), 1);
    EXPECT_EQ(rec->Get("NCount")->AsReal(), 3.0);

    // texts that are no numbers become 0
    edit->m_Level->text("seven");
    edit->m_Count->text("many");
    // OnSave is called directly and the record in memory is checked: "seven" and "many" both read
    // as 0, in place of the 7 and 3 set before.
    edit->OnSave();
    EXPECT_EQ(edit->m_kSlot->NLevel(), 0);
    EXPECT_EQ(edit->m_kSlot->NCount(), 0.0);
}

TEST_F(ManagerToolTest, TheBlockSwitchBlocksAndUnblocksThePlayer) {
    const int64_t kim = players["Kim"];
    BootTool();
    Load("Kim");
    ASSERT_TRUE(engine::TestInput::Click("ManagerTool/View/BlockBtn"));
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(BoxTitle(), "차단");
    EXPECT_EQ(BoxMessage(), "차단 시키겠습니까?");
    const std::size_t writes = server->RequestCount("UpdateDB");
    // Cancel has to end the matter: the question alone may not write anything.
    ASSERT_TRUE(PressBox("CancelBtn"));
    Pump([] { return false; }, 10);
    EXPECT_EQ(server->RequestCount("UpdateDB"), writes);

    Tool()->OnBlock();
    ASSERT_TRUE(PressBox("OKBtn"));
    // The search opening again is the visible end of a block, and the next Load in this test
    // depends on it.
    ASSERT_TRUE(Pump([&] { return Search()->IsShow(); }));
    Json write = server->RequestsOf("UpdateDB").back().document;
    // The value travels as the text "1" but is stored as the number 1, so the two checks differ in
    // type on purpose.
    EXPECT_EQ(write->Get("UpdateData")->Get("BlockUser")->AsText(), "1");
    Json stored = server->User(kim)->Get("BlockUser");
    ASSERT_TRUE(stored && stored->IsInt());  // kept as a whole number
    EXPECT_EQ(stored->AsInt(), 1);
    {
        RawClient c(server->Port());
        // The block works at login: the player's correct id is answered with "block" and not with
        // "ok".
        EXPECT_EQ(ResultOf(c.Ask(loopback::LoginOf("login-Kim"))), "block");
    }

    Load("Kim");
    EXPECT_EQ(Shown("ManagerTool/View/BlockText"), ManagerTool::kBlocked);
    // The same handler now offers to lift the block, because it goes by the state of the loaded
    // player.
    Tool()->OnBlock();
    EXPECT_EQ(BoxTitle(), "차단해제");
    EXPECT_EQ(BoxMessage(), "차단을 해제시키겠습니까?");
    ASSERT_TRUE(PressBox("OKBtn"));
    // Waits for the stored value to be 0 again, so the login below cannot run ahead of the write.
    ASSERT_TRUE(Pump([&] { return server->User(kim)->Get("BlockUser")->AsInt() == 0; }));
    RawClient c(server->Port());
    EXPECT_EQ(ResultOf(c.Ask(loopback::LoginOf("login-Kim"))), "ok");
    EXPECT_EQ(Tool()->m_Type, ManagerTool::ToolType::USER);
}

TEST_F(ManagerToolTest, MailGoesToTheChosenPlayerOrToEveryone) {
    const int64_t kim = players["Kim"];
    BootTool();
    MailNotice* mail = Composer();
    ASSERT_NE(mail, nullptr);
    // mail before any player was loaded goes to the operator itself
    mail->m_Subject->text("hello");
    mail->m_Item1->text("2");
    mail->m_Item1Count->text("500");
    // A count without its item id is dropped, which the missing Item2Count in the stored mail
    // confirms below.
    mail->m_Item2Count->text("9");  // no second item id: no second item
    mail->m_Days->text("7");
    mail->OnUserSend();
    ASSERT_TRUE(Pump([&] { return server->Collection("Mail").size() == 1; }));
    // With no player loaded, the current id is still the operator's own, and that becomes the
    // receiver.
    EXPECT_EQ(server->Collection("Mail")[0]->Get("ReceiveId")->AsInt(), operatorIdx);

    ASSERT_TRUE(engine::TestInput::Click("ManagerTool/View/ModeBtn1"));
    EXPECT_EQ(Tool()->m_Type, ManagerTool::ToolType::MAIL);
    // Opens the search again so that Load has a visible dialog to work with; in mail mode the
    // click on the row chooses the receiver.
    Tool()->OnSearchUser();
    Load("Kim");
    EXPECT_EQ(ZQHeroManager::Instance()->ID, kim);
    // Mail mode loads the player without bringing up its inventory.
    EXPECT_FALSE(Tool()->m_gInvenListUI->activeSelf());
    ASSERT_TRUE(engine::TestInput::Click("MailNotice/UserSendBtn"));
    ASSERT_TRUE(Pump([&] { return server->Collection("Mail").size() == 2; }));
    Json sent = server->Collection("Mail")[1];
    EXPECT_EQ(sent->Get("ReceiveId")->AsInt(), kim);
    EXPECT_EQ(sent->Get("Subject")->AsText(), "hello");
    EXPECT_EQ(sent->Get("Item1")->AsText(), "2");
    // Item ids and counts are stored as the text that was typed, not as numbers.
    EXPECT_EQ(sent->Get("Item1Count")->AsText(), "500");
    EXPECT_FALSE(sent->Has("Item2"));
    EXPECT_FALSE(sent->Has("Item2Count"));
    ASSERT_TRUE(sent->Get("DeleteDay")->IsDate());
    // Seven days are 604800 s from now. The minute of tolerance covers the time between sending
    // and this check.
    EXPECT_NEAR(std::chrono::duration<double>(sent->Get("DeleteDay")->AsDate() - engine::Device::LocalNow()).count(),
                7 * 86400.0, 60.0);
    // The toast can come some frames after the server has stored the mail, so it is awaited and
    // not read at once.
    ASSERT_TRUE(Pump([] { return LastToast() == MailNotice::kSent; }));
    EXPECT_EQ(mail->m_Subject->text(), "hello");  // the fields keep their text

    // The second count is still 9 from before. Now that an item id stands beside it, both are
    // sent.
    mail->m_Item2->text("3");
    mail->OnAllSend();
    ASSERT_TRUE(Pump([&] { return server->Collection("AllMail").size() == 1; }));
    Json all = server->Collection("AllMail")[0];
    // A broadcast has no receiver; players get it when they log in.
    EXPECT_FALSE(all->Has("ReceiveId"));
    EXPECT_EQ(all->Get("Item2")->AsText(), "3");
    EXPECT_EQ(all->Get("Item2Count")->AsText(), "9");

    // the player's next login finds its mail and the broadcast, each once
    RawClient c(server->Port());
    ASSERT_EQ(loopback::LogIn(c, "login-Kim"), kim);
    Json list = c.Ask(Doc({{"File", "./file/dlgreceive"}, {"IDX", kim}, {"DBFile", "Mail"}}));
    ASSERT_EQ(ResultOf(list), "ok");
    ASSERT_EQ(list->Get("List")->Count(), 2u);
    std::set<std::string> second;
    for (const auto& m : list->Get("List")->Items()) {
        EXPECT_EQ(m->Get("Subject")->AsText(), "hello");
        second.insert(m->Has("Item2") ? m->Get("Item2")->ToText() : "");
    }
    // The set tells the two mails apart by their second item: none in the personal one, 3 in the
    // broadcast. Together with the count of 2 above, this shows that neither came twice.
    EXPECT_EQ(second, (std::set<std::string>{"", "3"}));

    // and the audit log names the operator for each of its writes
    auto audit = server->AuditLog();
    EXPECT_TRUE(std::any_of(audit.begin(), audit.end(), [&](const std::string& l) {
        // Finding the text at position 0 means that the line begins with it, so the operator's
        // name must lead the entry.
        return l.find(std::string("operator ") + kOperator + ": inserted Mail") == 0 &&
               l.find("for " + std::to_string(kim)) != std::string::npos;
    }));
    EXPECT_TRUE(std::any_of(audit.begin(), audit.end(), [](const std::string& l) {
        return l.find(std::string("operator ") + kOperator + ": inserted AllMail") == 0;
    }));
}

TEST_F(ManagerToolTest, TheComposerRefusesAMailThatCouldNotBeClaimedAndSendsNothing) {
    BootTool();
    MailNotice* mail = Composer();
    // Each row spoils one part of an otherwise usable mail and names the toast it must bring. An
    // empty first item is refused even when the second is filled in, and "0" is an unknown item,
    // not an empty field.
    const struct {
        const char* item1;
        const char* count1;
        const char* item2;
        const char* count2;
        const char* days;
        std::string message;
    } cases[] = {
        {"2", "5", "", "", "0", MailNotice::kBadDays},
        {"2", "5", "", "", "-3", MailNotice::kBadDays},
        {"2", "5", "", "", "a week", MailNotice::kBadDays},
        {"2", "5", "", "", "", MailNotice::kBadDays},
        {"", "5", "3", "1", "7", MailNotice::kNoItem},
        {"99999", "5", "", "", "7", "없는 아이템입니다: 99999"},
        {"gold", "5", "", "", "7", "없는 아이템입니다: gold"},
        {"2", "0", "", "", "7", "아이템 수량은 0보다 큰 숫자로 입력하세요: 2"},
        {"2", "-1", "", "", "7", "아이템 수량은 0보다 큰 숫자로 입력하세요: 2"},
        {"2", "", "", "", "7", "아이템 수량은 0보다 큰 숫자로 입력하세요: 2"},
        {"2", "5", "3", "lots", "7", "아이템 수량은 0보다 큰 숫자로 입력하세요: 3"},
        {"2", "5", "0", "1", "7", "없는 아이템입니다: 0"},
    };
    const std::size_t writes = server->RequestCount("UpdateDB");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        mail->m_Item1->text(c.item1);
        mail->m_Item1Count->text(c.count1);
        mail->m_Item2->text(c.item2);
        mail->m_Item2Count->text(c.count2);
        mail->m_Days->text(c.days);
        // Both send buttons go through the same rows, so a broadcast is held to the same rules as
        // a personal mail.
        for (auto send : {&MailNotice::OnUserSend, &MailNotice::OnAllSend}) {
            // Without this, the toast of the previous round could pass for the one expected now.
            NotiManager::Instance()->Clear();
            (mail->*send)();
            EXPECT_EQ(LastToast(), c.message);
        }
    }
    // Gives a request time to arrive before the count is compared over all rows and both buttons.
    Pump([] { return false; }, 10);
    EXPECT_EQ(server->RequestCount("UpdateDB"), writes);
}

TEST_F(ManagerToolTest, TheServerSwitchReconnectsToTheTypedAddress) {
    BootTool();
    const int before = server->Connections();
    // This is a loopback address too, so it reaches the same server, yet it differs from the usual
    // one enough to show which address was used.
    Tool()->m_kIP->text("127.0.0.2");
    ASSERT_TRUE(engine::TestInput::Click("ManagerTool/View/ServerBtn"));
    ASSERT_TRUE(Pump(
        [&] {
            // Hero and tool are looked up anew in each round, since both are gone or not yet ready
            // for part of the reconnect. A new connection alone is not enough: the login must have
            // given an id and the tool must be on screen.
            auto* hero = ZQHero::Instance();
            return server->Connections() > before && hero && hero->m_nID != 0 && ManagerTool::Instance() &&
                   ManagerTool::Instance()->IsShow();
        },
        600));
    EXPECT_EQ(server->ConnectionAddresses().back(), "127.0.0.2");
    EXPECT_EQ(Shown("ManagerTool/View/IP/Text"), "127.0.0.2");
    // Operator mode has to hold after the second login as well.
    EXPECT_TRUE(GameEditTool::IsSuperUser());
}

// The server's side: an ordinary login gets none of the operator's writes.
TEST_F(ManagerToolTest, TheOperatorsWritesAreRefusedFromAnOrdinaryLogin) {
    const int64_t kim = players["Kim"], other = players["axb"];
    RawClient c(server->Port());
    ASSERT_EQ(loopback::LogIn(c, "login-Kim"), kim);
    // Builds a write in the form the server expects. A null query is left out, as for a mail,
    // which is inserted and has no record to look up.
    auto update = [](const char* dbfile, Json query, Json data) {
        Json doc = Doc({{"File", "./file/UpdateDB"}, {"DBFile", dbfile}});
        if (query) doc->Add("Query", query);
        doc->Add("UpdateData", data);
        return doc;
    };
    Json superSave = loopback::SaveOf(kim, 1, 5.0);
    // This is Kim's own save with the operator's mark added. The mark is just a claim in the
    // request, and the server must judge by the login behind it.
    superSave->Add("SuperUser", 1);
    Json search = Doc({{"File", "./file/dlgreceive"}, {"IDX", kim}});
    const Json parameters = usersearch::Parameters("a");
    // Takes the search parameters from the shared builder, so the refusal cannot be due to a badly
    // formed request.
    for (auto& [k, v] : parameters->Members()) search->Add(k, v);
    // The list holds writes aimed at others as well as Kim changing its own block value: being the
    // owner of a record does not allow that either.
    const struct {
        const char* what;
        Json request;
    } cases[] = {
        {"the user search", search},
        {"a block of another", update("UserDB", Doc({{"_id", other}}), Doc({{"BlockUser", "1"}}))},
        {"a block of oneself", update("UserDB", Doc({{"_id", kim}}), Doc({{"BlockUser", "0"}}))},
        {"a mail to another", update("Mail", nullptr, Doc({{"ReceiveId", other}, {"Subject", "x"}}))},
        {"a broadcast mail", update("AllMail", nullptr, Doc({{"Subject", "x"}}))},
        {"an operator's save", superSave},
        {"a save of another", loopback::SaveOf(other, 1, 5.0)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(ResultOf(c.Ask(k.request)), "fail");
    }
    // An answer of "fail" is not enough by itself; the stores, the other player's record and the
    // audit log must show no trace of the requests.
    EXPECT_TRUE(server->Collection("Mail").empty());
    EXPECT_TRUE(server->Collection("AllMail").empty());
    EXPECT_FALSE(server->User(other)->Has("BlockUser"));
    EXPECT_TRUE(server->AuditLog().empty());
    // the game's own mail to itself still goes
    EXPECT_EQ(ResultOf(c.Ask(update("Mail", nullptr, Doc({{"ReceiveId", kim}, {"Subject", "shop"}})))), "ok");

    // an operator's block value that is neither 0 nor 1 is refused
    RawClient op(server->Port());
    ASSERT_GT(loopback::LogIn(op, kOperator), 0);
    // The block value arrives as text, so even a real operator is held to "0" or "1". An empty
    // text is refused and not taken as 0.
    for (const char* bad : {"2", "yes", ""})
        EXPECT_EQ(ResultOf(op.Ask(update("UserDB", Doc({{"_id", other}}), Doc({{"BlockUser", bad}})))), "fail") << bad;
    // The operator's login does not lift the check on the receiver: a mail to id 99999 still
    // fails.
    EXPECT_EQ(ResultOf(op.Ask(update("Mail", nullptr, Doc({{"ReceiveId", 99999}, {"Subject", "x"}})))), "fail");
}

}  // namespace
