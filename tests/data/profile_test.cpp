// The player profile: the login intake (refusals, day values, user record,
// inventory and loadouts, settings continuation, daily reset, offline
// reward), the promotion and equipment setters and the option sums.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "battle/GamePlay.h"
#include "battle/ZQHero.h"
#include "data/SLOTITEM.h"
#include "data/ZQCoinManager.h"
#include "data/ZQBgmManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQPlayerPrefs.h"
#include "data/ZQTableManager.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/TestInput.h"
#include "lib/FileLoader.h"
#include "screens/idle/OffLineRewardDlg.h"
#include "tests/support/GameFixture.h"
#include "tests/support/NetFixture.h"
#include "ui/MessageOneBoxDlg.h"

namespace {

using engine::Json;
using engine::MakeArray;
using engine::MakeObject;
using ZQStruct::SLOTITEM;

// Number list in the shape the reply uses for "DailyReward" and the loadouts; one test also passes
// it as a settings entry of the wrong type.
Json Ids(const std::vector<int>& ids) {
    Json a = MakeArray();
    for (int id : ids) a->Push(id);
    return a;
}

// One inventory record. "Slot" counts from zero while item ids count from one, so slot 0 is
// Item(1). The count is a double so that a test can send NaN or an infinity; the level is an int,
// and a test that needs a larger one has to replace "NLevel" afterwards.
Json Element(int slot, double count, int level, int used) {
    Json e = MakeObject();
    e->Add("Slot", slot);
    e->Add("NCount", count);
    e->Add("NLevel", level);
    e->Add("NUsed", used);
    return e;
}

// A successful login reply; tests add or replace members.
Json Reply(int64_t id = 77) {
    Json sys = MakeObject();
    sys->Add("TODAY_TICKET", 6);
    sys->Add("DAYCOUNT", 812);
    Json user = MakeObject();
    user->Add("_id", id);
    user->Add("Name", "용사");
    user->Add("DayCount", 5);
    // On a day change the first 0 in this list is opened, which turns it into 2, 1, 1; without one
    // the list is stored as sent.
    user->Add("DailyReward", Ids({2, 1, 0}));
    user->Add("ManaRate", 1.25);
    user->Add("Inven", MakeArray());
    user->Add("Grade", 3);
    user->Add("ActiveskillCount", 4);
    user->Add("SelectSkill", 1);
    user->Add("AllMail", 19);
    // "SelectSkill" counts from zero and the list names from one, so the 1 above selects this
    // list. The other four loadouts are left out of the reply.
    user->Add("Activeskill2", Ids({63, 64}));
    user->Add("SelectWeapon", 0);
    user->Add("SelectAccess", 0);
    user->Add("SelectGradePower", 2);
    user->Add("AutoPlay", 1);
    Json r = MakeObject();
    r->Add("Result", "ok");
    r->Add("GameSystem", sys);
    r->Add("UserData", user);
    r->Add("OffSec", 1234.9);
    r->Add("Todaycheck", "0");
    return r;
}

// Brings the game up to the point just before a login: tables built, inventory holding a new
// player's records, profile alive. Tests can therefore call the setters directly or hand a reply
// to TakeData.
class ProfileTest : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BootToGame();
        engine::Runtime::Step();
        // An empty update brings no server sheets, so the packed ones are used. It has to come
        // before the inventory is filled, because the records refer to table rows through
        // ItemData().
        ZQTableManager::Instance()->ReceiveCSV(MakeObject());
        inven = ZQInvenManager::Instance();
        profile = ZQHeroManager::Instance();
        ASSERT_NE(profile, nullptr);
        // An empty record list still gives the inventory its starting records; several tests read
        // the weapon and grade lists without logging in first.
        inven->AddJObject(MakeArray());
        for (int k = 0; k < 4; ++k) {
            figures[k] = engine::GameObject::Create("Friend" + std::to_string(k));
            // The login switches these figures on or off according to the companions owned, so the
            // profile needs four real objects to act on.
            profile->m_gFriends[static_cast<std::size_t>(k)] = engine::Handle<engine::GameObject>(figures[k]);
        }
    }
    // Returns the node inside the reply, not a copy: a Set on the result changes what TakeData
    // will read.
    static Json User(const Json& reply) { return reply->Get("UserData"); }
    // Dereferences without a check, so the id must belong to an existing item.
    SLOTITEM& Item(int id) { return *inven->GetItem(id); }

    ZQInvenManager* inven = nullptr;
    ZQHeroManager* profile = nullptr;
    engine::GameObject* figures[4] = {};
};

// A refusing "Result" value and the exact text the player must see for it.
struct Refusal {
    const char* result;
    const char* message;
};

// The one-button message shows the text; the app quits when the player closes it.
void ExpectMessageThenQuit(const std::string& message) {
    // The ASSERTs leave just this helper when they fail; the calling test carries on with its own
    // checks.
    MessageOneBoxDlg* box = MessageOneBoxDlg::Instance();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsShow());
    EXPECT_EQ(box->m_Message->text(), message);
    // Read before the click, so the quit is shown to come from the button and not from the refusal
    // itself. It also means that a caller must start with no quit requested.
    EXPECT_FALSE(engine::Application::QuitRequested());
    ASSERT_TRUE(engine::TestInput::Click("MessageOneBoxDlg/View/OKBtn"));
    EXPECT_TRUE(engine::Application::QuitRequested());
}

class RefusedLoginTest : public ProfileTest, public ::testing::WithParamInterface<Refusal> {};

// The reply is complete apart from "Result", so anything loaded from it would show up in the
// checks at the end.
TEST_P(RefusedLoginTest, LoadsNothingAndQuits) {
    const Refusal& c = GetParam();
    // Without this, a quit left over from an earlier test would be blamed on the message box.
    ASSERT_FALSE(engine::Application::QuitRequested());
    Json reply = Reply();
    reply->Set("Result", c.result);
    bool ran = false;
    profile->TakeData(reply, [&] { ran = true; });
    ExpectMessageThenQuit(c.message);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(profile->m_bLoaded);
    EXPECT_EQ(profile->ID, 0);
    // 812 is the "DAYCOUNT" of Reply(); finding it here would mean that the system values were
    // taken before the refusal was noticed.
    EXPECT_NE(ZQGlobal::DAYCOUNT, 812);
}

INSTANTIATE_TEST_SUITE_P(Results, RefusedLoginTest,
                         ::testing::Values(Refusal{"system", "죄송합니다. 서버 점검 중입니다. 잠시 뒤에 접속해 주세요."},
                                           Refusal{"vision", "새버전이 있습니다. 업데이트 해주세요"},
                                           Refusal{"fail", "접속 에러입니다"}, Refusal{"block", "차단된 유저입니다!"}));

// ---------------------------------------------- replies of the wrong shape ----

struct Unreadable {
    const char* name;
    // A function rather than a finished document, so the reply is built while the test runs and
    // not when the parameters are listed.
    Json (*reply)();
    // GoogleTest finds this by argument lookup and prints the case name on failure instead of the
    // raw bytes of the struct.
    friend void PrintTo(const Unreadable& u, std::ostream* os) { *os << u.name; }
};

class UnreadableLoginTest : public ProfileTest, public ::testing::WithParamInterface<Unreadable> {};

// A reply that cannot be read must end just like "fail": same text, quit after the click, no
// continuation and no id.
TEST_P(UnreadableLoginTest, IsTheFailedLogin) {
    bool ran = false;
    profile->TakeData(GetParam().reply(), [&] { ran = true; });
    ExpectMessageThenQuit("접속 에러입니다");
    EXPECT_FALSE(ran);
    EXPECT_FALSE(profile->m_bLoaded);
    EXPECT_EQ(profile->ID, 0);
}

// The shapes are a null handle, a bare value, a good reply wrapped in a list, and a document
// without "Result". The last differs from an empty "Result", which the intake accepts. The names
// become part of the test names, so they must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Replies, UnreadableLoginTest,
    ::testing::Values(Unreadable{"none", [] { return Json(); }},
                      Unreadable{"text", [] { return engine::MakeValue("ok"); }},
                      Unreadable{"list", [] {
                                     Json a = MakeArray();
                                     a->Push(Reply());
                                     return a;
                                 }},
                      Unreadable{"noResult",
                                 [] {
                                     Json r = Reply();
                                     r->Remove("Result");
                                     return r;
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Seven list members times three wrong types makes 21 logins on one profile. Each must spoil its
// own member and nothing else.
TEST_F(ProfileTest, AListMemberOfAnotherTypeReadsAsEmptyAndTheIntakeCompletes) {
    const char* lists[] = {"DailyReward",  "Inven",        "Activeskill1", "Activeskill2",
                           "Activeskill3", "Activeskill4", "Activeskill5"};
    const Json others[] = {engine::MakeValue("1,2"), engine::MakeValue(7), Reply()->Get("GameSystem")};
    // Read before the first login, because later rounds overwrite the amount of this item with 3.
    const double fresh = Item(1).NCount();  // a new player's amount
    for (const char* key : lists) {
        for (const Json& other : others) {
            SCOPED_TRACE(std::string(key) + " = " + other->ToText());
            Json reply = Reply();
            Json inv = MakeArray();
            inv->Push(Element(0, 3, 2, 1));
            User(reply)->Set("Inven", inv);
            // Gives each loadout one skill, 63 to 67, so a spoilt list stands out as size 0 among
            // sizes of 1.
            for (int i = 1; i <= 5; ++i) User(reply)->Set("Activeskill" + std::to_string(i), Ids({62 + i}));
            // Cloned because the same wrong value goes into seven different replies.
            User(reply)->Set(key, other->Clone());
            // Puts back values that differ from the reply's, otherwise the results of the round
            // before could satisfy the checks.
            profile->DailyReward.clear();
            profile->m_bAutoPlay = false;
            profile->m_SelectGradePower = 0;
            int ran = 0;
            profile->TakeData(reply, [&] { ++ran; });

            // the whole record and the continuation, after the odd member
            EXPECT_EQ(ran, 1);
            EXPECT_EQ(profile->ID, 77);
            EXPECT_TRUE(profile->m_bAutoPlay);
            EXPECT_EQ(profile->m_SelectGradePower, 2);
            // The std::string makes this a comparison of the text; two const char pointers would
            // be compared by address.
            const bool noDays = key == std::string("DailyReward");
            const std::vector<int> days = noDays ? std::vector<int>{} : std::vector<int>{2, 1, 0};
            EXPECT_EQ(profile->DailyReward, days);
            // The "Inven" rounds follow rounds that stored 3, so expecting the starting amount
            // also shows that a login rebuilds the inventory rather than keeping the previous
            // records.
            EXPECT_EQ(Item(1).NCount(), key == std::string("Inven") ? fresh : 3);
            for (int i = 0; i < 5; ++i) {
                const bool odd = key == "Activeskill" + std::to_string(i + 1);
                EXPECT_EQ(inven->Loadout(i)->size(), odd ? 0u : 1u) << i;
            }
        }
    }
}

TEST_F(ProfileTest, LoginLoadsDaysUserRecordLoadoutsAndRunsTheContinuation) {
    // The id of the first weapon is taken from the table, so the test does not depend on its
    // number. It has to lie within the 110 slots filled below for the weapon to count as owned.
    const int w0 = inven->Weapon[0]->NItem();
    Json reply = Reply();
    Json inv = MakeArray();
    // Slots 0 to 109 cover ids 1 to 110, far enough to include companion 108. Slots with nothing
    // to say hold an empty document, which keeps each record at the position of its slot.
    for (int slot = 0; slot < 110; ++slot) {
        const int id = slot + 1;
        if (id == w0) inv->Push(Element(slot, 1, 1, 1));
        else if (id == 108) inv->Push(Element(slot, 1, 1, 1));  // a companion owned
        else inv->Push(MakeObject());
    }
    User(reply)->Set("Inven", inv);
    reply->Set("first", 1);
    int ran = 0;
    profile->TakeData(reply, [&] { ++ran; });

    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(profile->m_bLoaded);
    EXPECT_TRUE(profile->m_bFirstGame);  // "first" as a number reads "1" too
    EXPECT_EQ(ZQGlobal::TODAY_TICKET, 6);
    EXPECT_EQ(ZQGlobal::DAYCOUNT, 812);
    EXPECT_EQ(profile->ID, 77);
    EXPECT_EQ(profile->GetIDX(), 77);
    EXPECT_EQ(profile->DayCount, 5);
    EXPECT_EQ(profile->DailyReward, (std::vector<int>{2, 1, 0}));
    EXPECT_FLOAT_EQ(profile->ManaRate, 1.25f);
    EXPECT_EQ(profile->Grade(), 3);
    EXPECT_EQ(profile->ActiveSkillCount, 4);
    EXPECT_EQ(profile->SelectSkill, 1);
    EXPECT_EQ(profile->AllMailID, 19);
    EXPECT_EQ(profile->m_SelectGradePower, 2);
    EXPECT_TRUE(profile->m_bAutoPlay);
    // The record arrives with "NUsed" 1, owned; the 2 can only come from applying "SelectWeapon"
    // after the inventory was read.
    EXPECT_EQ(inven->Weapon[0]->NUsed(), 2);  // equipped from "SelectWeapon"
    // Equipping at login repeats what the server already knows, so it must not mark the record as
    // changed.
    EXPECT_FALSE(inven->Weapon[0]->m_bUpdated());

    // the selected loadout is the second one
    ASSERT_EQ(inven->ActiveSkill.size(), 2u);
    EXPECT_TRUE(profile->IsActiveSkill(64));
    EXPECT_FALSE(profile->IsActiveSkill(65));

    // the hero is made for the account: its effects, the grade's skin and
    // the equipped weapon (the skeleton's part, as far as actors have one)
    ZQHero* hero = ZQHero::Instance();
    EXPECT_EQ(hero->m_nID, 77);
    EXPECT_EQ(hero->gameObject()->name(), "용사");
    EXPECT_FALSE(hero->m_visible->activeSelf());
    EXPECT_EQ(hero->m_szDie, "DieEffect_1");
    EXPECT_EQ(hero->m_szHit, "HIt_2");
    const zqtest::Worn worn = zqtest::WornBy(*hero);
    EXPECT_EQ(worn.skin, "skin3");
    EXPECT_EQ(worn.weapon, inven->Weapon[0]->ItemData()->szname);
    // Guards the comparison above, which two empty names would also satisfy.
    EXPECT_FALSE(worn.weapon.empty());

    // Companion 108 belongs to the figure at index 1; the login must switch the other three off as
    // well as this one on.
    EXPECT_FALSE(figures[0]->activeSelf());
    EXPECT_TRUE(figures[1]->activeSelf());
    EXPECT_FALSE(figures[2]->activeSelf());
    EXPECT_FALSE(figures[3]->activeSelf());

    // the offline reward gets the truncated seconds: 1234 s are 20 minutes
    EXPECT_EQ(OffLineRewardDlg::Instance()->Minites, 20);
    EXPECT_FALSE(GamePlay::Instance()->m_bToday);  // no day change
}

// The smallest reply that is still accepted: an empty "Result", no user record, no system values
// and no continuation. A negative "OffSec" must give 0 minutes.
TEST_F(ProfileTest, MissingValuesFallBackToGradeAndOptionSetOne) {
    Json reply = MakeObject();
    reply->Add("Result", "");
    reply->Add("OffSec", -5);
    profile->TakeData(reply);
    EXPECT_TRUE(profile->m_bLoaded);
    EXPECT_EQ(profile->ID, 0);
    EXPECT_EQ(profile->Grade(), 1);
    EXPECT_EQ(profile->m_SelectGradePower, 1);
    EXPECT_FALSE(profile->m_bAutoPlay);
    EXPECT_FALSE(profile->m_bFirstGame);
    EXPECT_EQ(OffLineRewardDlg::Instance()->Minites, 0);
    // grade 1: the first promotion reached, the second the next one, the rest further off
    ASSERT_GE(inven->GradePower.size(), 3u);
    EXPECT_EQ(inven->GradePower[0]->NUsed(), 0);
    EXPECT_EQ(inven->GradePower[1]->NUsed(), 1);
    for (std::size_t p = 2; p < inven->GradePower.size(); ++p) EXPECT_EQ(inven->GradePower[p]->NUsed(), 2) << p;
    EXPECT_TRUE(inven->GradePower[1]->m_bUpdated());  // goes out with the next save
}

TEST_F(ProfileTest, ANewAccountsGradeZeroNeverReachesTheHero) {
    // before any login the profile already holds the first grade
    EXPECT_EQ(profile->Grade(), 1);
    ZQHero* hero = ZQHero::Instance();
    ASSERT_NE(hero, nullptr);
    // The hero needs a valid grade and skin beforehand, so that a bad grade passed on to it would
    // show as a change.
    hero->Create("skin1", 1, 0, 0);  // a hero already dressed, as on a second login
    // Both values end as grade 1, but 0 is the ordinary state of a new account and stays silent,
    // while -3 is logged.
    for (int grade : {0, -3}) {
        SCOPED_TRACE(grade);
        Json reply = Reply();
        User(reply)->Set("Grade", grade);
        // The log is shared by both rounds and the boot, so old lines have to go before the
        // searches below.
        engine::Log::Clear();
        profile->TakeData(reply);
        EXPECT_EQ(profile->Grade(), 1);
        EXPECT_EQ(hero->m_nGrade, 1);
        EXPECT_EQ(zqtest::WornBy(*hero).skin, "skin1");
        EXPECT_FALSE(engine::Log::Contains("skin0"));
        EXPECT_EQ(engine::Log::Contains("grade -3"), grade < 0);
    }
}

TEST_F(ProfileTest, GradeOpensTheOptionsOfItsSetsOnly) {
    profile->Grade(4);
    int checked = 0;
    for (const auto& r : inven->GradeAddPower) {
        const auto* d = r->ItemData();
        // Groups above 3 are the companions' options, which do not follow the grade.
        if (d->Group > 3) continue;
        // An option is open once the grade reaches its own: at grade 4, one asking for 4 reads 1
        // and one asking for 5 reads 0.
        EXPECT_EQ(r->NUsed(), 4 >= d->Grade ? 1 : 0) << r->NItem();
        ++checked;
    }
    // Fails if the table has no option in the first three groups, where the loop would otherwise
    // pass without testing anything.
    EXPECT_GT(checked, 0);
    EXPECT_EQ(ZQHero::Instance()->m_nGrade, 4);
}

TEST_F(ProfileTest, OptionPowerCountsTheSelectedSetAndEveryCompanionOption) {
    SLOTITEM *set1 = nullptr, *set2 = nullptr, *mate = nullptr;
    for (const auto& r : inven->GradeAddPower) {
        // Wipes the kind of each option first, so that the three set below are the only ones that
        // can add to the sums.
        r->SetItem(r->NCount(), 0, 1);  // kind NONE, owned
        const int g = r->ItemData()->Group;
        if (g == 1 && !set1) set1 = r.get();
        if (g == 2 && !set2) set2 = r.get();
        if (g >= 4 && !mate) mate = r.get();
    }
    ASSERT_TRUE(set1 && set2 && mate);
    const int kind = static_cast<int>(ZQEnum::OPTIONPOWER::AddAttack);
    // an option's power is its amount; its level names the kind
    set1->SetItem(10, kind, 1);
    set2->SetItem(20, kind, 1);
    mate->SetItem(300, kind, 1);

    profile->m_SelectGradePower = 1;
    // Set 1 is selected: 10 from it plus 300 from the companion. The 20 of set 2 is left out;
    // selecting set 2 swaps the 10 for the 20 and gives 320.
    EXPECT_FLOAT_EQ(profile->GetOptionPower(kind), 310.0f);
    profile->m_SelectGradePower = 2;
    EXPECT_FLOAT_EQ(profile->GetOptionPower(kind), 320.0f);
    // No option holds this kind any more, so the sum is empty and must be 0.
    EXPECT_FLOAT_EQ(profile->GetOptionPower(static_cast<int>(ZQEnum::OPTIONPOWER::AddHP)), 0.0f);
}

TEST_F(ProfileTest, EquippingMovesTheMarkWithoutMarkingRecordsChanged) {
    ASSERT_GE(inven->Weapon.size(), 4u);
    ZQHero::Instance()->Create("skin1", 1, 0, 0);  // as the login makes it
    // Starts with each weapon owned (1) and then one equipped (2), so the mark's move from index 1
    // to index 3 can be followed. SetUse itself leaves the records unmarked, which the m_bUpdated
    // checks rely on.
    for (const auto& w : inven->Weapon) w->SetUse(1);
    inven->Weapon[1]->SetUse(2);
    profile->SelectWeapon(3);
    EXPECT_EQ(inven->Weapon[1]->NUsed(), 1);
    EXPECT_EQ(inven->Weapon[3]->NUsed(), 2);
    EXPECT_FALSE(inven->Weapon[1]->m_bUpdated());
    EXPECT_FALSE(inven->Weapon[3]->m_bUpdated());
    EXPECT_EQ(profile->SelectWeapon(), 3);
    EXPECT_EQ(zqtest::WornBy(*ZQHero::Instance()).weapon, inven->Weapon[3]->ItemData()->szname);  // the hero holds it
    // a position outside the list only clears the old mark
    profile->SelectAccess(100000);
    // There is no weapon at -1, so the old mark drops from 2 to 1 and the hero ends up holding
    // nothing.
    profile->SelectWeapon(-1);
    EXPECT_EQ(inven->Weapon[3]->NUsed(), 1);
    EXPECT_EQ(zqtest::WornBy(*ZQHero::Instance()).weapon, "");
}

// With a 0 left, the first one becomes 1: index 3 in the first case. With none left, the list
// returns to zeros with day one open, so 2, 2, 2 becomes 1, 0, 0. An empty list must stay empty,
// as it has no first day to open.
TEST_F(ProfileTest, AttendanceOpensTheNextDayOrStartsANewCycle) {
    struct Case {
        std::vector<int> before, after;
    } cases[] = {
        {{2, 2, 1, 0, 0}, {2, 2, 1, 1, 0}},
        {{2, 2, 2}, {1, 0, 0}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        profile->DailyReward = c.before;
        profile->TodayFunction();
        EXPECT_EQ(profile->DailyReward, c.after);
    }
}

// Kinds 0 and 1 read the STAGE amount and kind 2 the ADVENTURE amount; kind 4 has no number and
// gives 0. The amount is cut, not rounded: 42.9 reads as 42.
TEST_F(ProfileTest, StageNumberFollowsTheRunningKind) {
    Item(ZQEnum::CoinItem(ZQEnum::COIN::STAGE)).NCount(42.9);
    Item(ZQEnum::CoinItem(ZQEnum::COIN::ADVENTURE)).NCount(7);
    struct Case {
        int kind, expected;
    } cases[] = {{0, 42}, {1, 42}, {2, 7}, {4, 0}};
    for (const Case& c : cases) {
        GamePlay::Instance()->StageType = c.kind;
        EXPECT_EQ(profile->StageNumber(), c.expected) << c.kind;
    }
}

// Two stores are involved: damage and shake come from ZQPlayerPrefs, music and sound from
// FileLoader. A missing key means on, while a stored value means on only if it is "1".
TEST_F(ProfileTest, SettingsContinuationReadsServerAndLocalSwitches) {
    ZQPlayerPrefs::SetString("DamageFlag", "0");  // "ShakeFlag" missing: on
    FileLoader::SetString("BGM", "0");            // "Sound" missing: on
    // The two switches with missing keys start off, so finding them on proves that the call set
    // them.
    ZQGlobal::g_bShakeFlag = false;
    ZQGlobal::g_bSoundOn = false;
    profile->OnPlayerPrefs();
    EXPECT_FALSE(ZQGlobal::g_bDamageFlag);
    EXPECT_TRUE(ZQGlobal::g_bShakeFlag);
    EXPECT_FALSE(ZQBgmManager::Instance()->_BgmOn);
    EXPECT_TRUE(ZQGlobal::g_bSoundOn);

    ZQPlayerPrefs::SetString("DamageFlag", "1");
    // Neither "0" nor "1": a stored value other than "1" must switch off, unlike a missing one.
    ZQPlayerPrefs::SetString("ShakeFlag", "2");
    FileLoader::SetString("BGM", "1");
    FileLoader::SetString("Sound", "0");
    profile->OnPlayerPrefs();
    EXPECT_TRUE(ZQGlobal::g_bDamageFlag);
    EXPECT_FALSE(ZQGlobal::g_bShakeFlag);
    EXPECT_TRUE(ZQBgmManager::Instance()->_BgmOn);
    EXPECT_FALSE(ZQGlobal::g_bSoundOn);
}

TEST_F(ProfileTest, BalancesAndCountsOutOfRangeAreStoredAsZeroWithAWarningEach) {
    using ZQEnum::COIN;
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // From coin kind to zero-based slot, the form used both in the records and in the warnings.
    auto slot = [](COIN c) { return ZQEnum::CoinItem(c) - 1; };
    Json reply = Reply();
    const struct {
        COIN coin;
        double count, level;
    } records[] = {{COIN::EXP, -kInf, 0}, {COIN::GOLD, kNaN, 2}, {COIN::GEM, kInf, 0},
                   {COIN::STAGE, 12, 3},  {COIN::LEVEL, -40, 1e12}};
    Json inv = MakeArray();
    // The list ends at the LEVEL slot, so a coin added to the records with a higher slot would
    // never be sent.
    for (int i = 0; i <= slot(COIN::LEVEL); ++i) {
        Json e = MakeObject();
        for (const auto& r : records)
            if (slot(r.coin) == i) {
                e = Element(i, r.count, 0, 1);
                // Set separately because Element takes an int level, and 1e12 does not fit in one.
                e->Set("NLevel", r.level);
            }
        inv->Push(e);
    }
    User(reply)->Set("Inven", inv);
    User(reply)->Set("DayCount", -3);
    User(reply)->Set("AllMail", kNaN);
    reply->Get("GameSystem")->Set("DAYCOUNT", kInf);
    engine::Log::Clear();
    profile->TakeData(reply);

    auto* coins = ZQCoinManager::Instance();
    for (COIN c : {COIN::GOLD, COIN::GEM, COIN::EXP, COIN::LEVEL}) {
        const double v = coins->GetCoin(c);
        // A NaN coin would poison later sums and comparisons, so the value itself is checked and
        // printed on failure.
        EXPECT_TRUE(std::isfinite(v) && v == 0) << ZQEnum::ToInt(c) << ": " << v;
    }
    EXPECT_EQ(coins->GetCoin(COIN::STAGE), 12);
    // The two fields of one record are judged apart: the count of -40 becomes 0, while the level
    // of 1e12 is held at the largest int.
    EXPECT_EQ(inven->GetItem(ZQEnum::CoinItem(COIN::LEVEL))->NLevel(), std::numeric_limits<int>::max())
        << "a level past the whole numbers is held at their end";
    EXPECT_EQ(inven->GetItem(ZQEnum::CoinItem(COIN::GOLD))->NLevel(), 2);
    EXPECT_EQ(profile->DayCount, 0);
    EXPECT_EQ(profile->AllMailID, 0);
    EXPECT_EQ(ZQGlobal::DAYCOUNT, 0);
    const std::string gold = "Inven slot " + std::to_string(slot(COIN::GOLD)) + " NCount: the count NaN";
    const std::string level = "Inven slot " + std::to_string(slot(COIN::LEVEL)) + " NCount: the count -40";
    // The line for "DAYCOUNT" stops before the value, so the way an infinity is printed is left
    // open.
    for (const std::string& line : {gold, level, std::string("login \"DayCount\": the count -3"),
                                    std::string("login \"DAYCOUNT\": the count")})
        EXPECT_TRUE(engine::Log::Contains(line)) << line;
}

// ------------------------------------------- the settings fetch on the wire ----

class ProfileNetTest : public zqtest::NetFixture {};

// On a day change some settings are zeroed locally while the fetch of the stored ones is still
// under way. The late reply must fill in the other keys without bringing the old counts back.
TEST_F(ProfileNetTest, DayChangeZerosOutliveTheServersSettingsWhichFillTheRest) {
    Boot();
    Connect();
    const int64_t idx = LoginAs("profiled");
    ASSERT_GT(idx, 0);
    ZQTableManager::Instance()->ReceiveCSV(MakeObject());
    // the account's stored settings
    ZQPlayerPrefs::SetString("수련동굴", "3");
    ZQPlayerPrefs::SetString("ADMOBManagerCount", "5");
    ZQPlayerPrefs::SetString("DamageFlag", "0");
    ZQPlayerPrefs::Instance()->UpdateData();
    // The server must have received these settings before the login asks for them, or there would
    // be no old values to compete with the zeros.
    ASSERT_TRUE(server->WaitForRequests("UpdatePlayerData", 1));

    Json reply = Reply(idx);
    reply->Set("Todaycheck", "1");
    bool ran = false;
    auto* profile = ZQHeroManager::Instance();
    // Cleared so that the 2, 1, 1 below is known to be the reply's 2, 1, 0 with its last day
    // opened by the day change.
    profile->DailyReward.clear();
    profile->TakeData(reply, [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(GamePlay::Instance()->m_bToday);
    EXPECT_EQ(profile->DailyReward, (std::vector<int>{2, 1, 1}));
    // on until the settings arrive
    EXPECT_TRUE(ZQGlobal::g_bDamageFlag);
    EXPECT_EQ(ZQPlayerPrefs::GetString("수련동굴"), "0");

    // The stored "DamageFlag" is "0", so the flag going off is the sign that the settings reply
    // has been taken in.
    ASSERT_TRUE(Pump([] { return !ZQGlobal::g_bDamageFlag; })) << "no settings reply";
    // The server still holds 3 for this key and 5 for the next; both must lose to the zeros.
    // "DamageFlag" was not zeroed by the day change, so its "0" comes from the server.
    EXPECT_EQ(ZQPlayerPrefs::GetString("수련동굴"), "0");
    EXPECT_EQ(ZQPlayerPrefs::GetString("ADMOBManagerCount"), "0");
    EXPECT_EQ(ZQPlayerPrefs::GetString("DamageFlag"), "0");
}

TEST_F(ProfileNetTest, SettingsOfAnotherTypeReadAsEmptyAndTheContinuationStillRuns) {
    Boot();
    Connect();
    ASSERT_GT(LoginAs("settings"), 0);
    // Keeps the test server from answering by itself, so the malformed reply is the one the client
    // gets.
    server->Silent("GetPlayerData");  // the test answers instead
    auto entry = [](Json key, Json value) {
        Json e = MakeObject();
        e->Add("key", std::move(key));
        e->Add("value", std::move(value));
        return e;
    };
    struct Case {
        const char* name;
        Json pdata;
        std::vector<std::pair<std::string, std::string>> stored;
    };
    // Two usable entries stand among a list, a number and a null. The odd ones must be skipped
    // without ending the loop, and the value 1 sent as a number must read as "1".
    Json mixed = MakeArray();
    mixed->Push(Ids({1, 2}));
    mixed->Push(entry(engine::MakeValue("DamageFlag"), engine::MakeValue("0")));
    mixed->Push(engine::MakeValue(5));
    mixed->Push(engine::MakeNull());
    mixed->Push(entry(engine::MakeValue("ShakeFlag"), engine::MakeValue(1)));
    const Case cases[] = {
        {"text", engine::MakeValue("DamageFlag"), {}},
        {"document", entry(engine::MakeValue("DamageFlag"), engine::MakeValue("0")), {}},
        {"null", engine::MakeNull(), {}},
        {"mixed", mixed, {{"DamageFlag", "0"}, {"ShakeFlag", "1"}}},
    };
    // Requests are counted over the whole test, so each round waits for one more than the last.
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool ran = false;
        ZQPlayerPrefs::Instance()->InitPlayerPrefs([&] { ran = true; });
        ASSERT_TRUE(server->WaitForRequests("GetPlayerData", ++asked));
        Json reply = MakeObject();
        // The reply repeats the "Func" of the request it answers, cloned from the recorded
        // request.
        reply->Add("Func", Last("GetPlayerData").document->Get("Func")->Clone());
        reply->Add("Result", "ok");
        reply->Add("PData", c.pdata->Clone());
        ASSERT_TRUE(server->SendFrames({reply}));
        ASSERT_TRUE(Pump([&] { return ran; })) << "the continuation never ran";
        for (const auto& [key, value] : c.stored) EXPECT_EQ(ZQPlayerPrefs::GetString(key), value) << key;
        // These cases must store nothing. The mixed case, which does store "DamageFlag", comes
        // last and so cannot disturb them.
        if (c.stored.empty()) {
            EXPECT_FALSE(ZQPlayerPrefs::HasKey("DamageFlag"));
        }
    }
}

}  // namespace

TEST_F(ProfileNetTest, SettingsThatAreNoCountOfZeroOrMoreAreStoredAsZero) {
    Boot();
    Connect();
    ASSERT_GT(LoginAs("counts"), 0);
    server->Silent("GetPlayerData");
    bool ran = false;
    ZQPlayerPrefs::Instance()->InitPlayerPrefs([&] { ran = true; });
    ASSERT_TRUE(server->WaitForRequests("GetPlayerData", 1));
    // Key, text sent and text expected. Negative, NaN and infinite values become "0"; 1e300 is
    // finite and not negative, so it is kept, and in its original spelling.
    const struct {
        const char *key, *value, *stored;
    } cases[] = {{"ADMOBManagerCount", "-5", "0"}, {"AutoSkillTimer", "NaN", "0"}, {"SkillGachaADTimer", "Infinity", "0"},
                 {"WeaponGachaADTimer", "-Infinity", "0"}, {"수련동굴", "2", "2"}, {"ChangeName", "1", "1"},
                 {"ScrollADSEC0", "1e300", "1e300"}};
    Json list = MakeArray();
    for (const auto& c : cases) {
        Json e = MakeObject();
        e->Add("key", c.key);
        e->Add("value", c.value);
        list->Push(e);
    }
    Json reply = MakeObject();
    reply->Add("Func", Last("GetPlayerData").document->Get("Func")->ToText());
    reply->Add("Result", "ok");
    reply->Add("PData", list);
    engine::Log::Clear();
    ASSERT_TRUE(server->Push(reply));
    ASSERT_TRUE(Pump([&] { return ran; }));
    for (const auto& c : cases) {
        EXPECT_EQ(ZQPlayerPrefs::GetString(c.key), c.stored) << c.key;
        // A value counts as refused when the stored text differs from the one sent. A case that
        // sends "0" would therefore never expect a warning.
        const bool refused = std::string(c.stored) != c.value;
        // Compares both ways: a refused value must be logged with its key and text, and an
        // accepted one must not be.
        EXPECT_EQ(engine::Log::Contains("\"" + std::string(c.key) + "\" = \"" + c.value + "\" is stored as 0"), refused)
            << c.key;
    }
    EXPECT_FALSE(ZQPlayerPrefs::Instance()->m_bUpdated) << "the intake is no local write";
}
