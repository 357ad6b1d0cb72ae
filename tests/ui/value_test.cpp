// Value views on the game scene: every key read from its source through a
// view of the kind that shows it, the display kinds, formats and maximum
// views, the refresh on open, on enable, by polling and on a currency
// notice, the counting number and the pop-in child.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/GamePlay.h"
#include "battle/ZQDoActionManager.h"
#include "battle/ZQHero.h"
#include "battle/ZQMob.h"
#include "battle/ZQMobManager.h"
#include "battle/ZQSimob.h"
#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQPlayerPrefs.h"
#include "data/ZQTableManager.h"
#include "engine/Format.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "net/ZQMainGame.h"
#include "screens/quest/TutoQuestDlg.h"
#include "screens/reward/ScrollADDlg.h"
#include "screens/summon/GachaDlg.h"
#include "tests/support/GameFixture.h"
#include "tests/ui/WindowProbes.h"
#include "ui/MainUI.h"
#include "ui/ValueUI.h"
#include "ui/WindowSteps.h"
#include "ui/ZQShowUI.h"

#if __has_include("ui/SlotItemUI.h")
#include "ui/SlotItemUI.h"
// Set only where the list row header can be found. RowKeysReadTheNearestListRow is compiled only
// then, as it is the one test that names SlotItemUI; the key table checks the row keys without it,
// with no row around the view.
#define ZQ_TEST_ROWS 1
#endif

using namespace engine;
using ZQEnum::COIN;
using ZQEnum::STAGETYPE;
using ZQStruct::SLOTITEM;
using UITYPE = ValueUI::UITYPE;

namespace {

// A hero whose combat values a test chooses.
class FakeHero : public ZQHero {
    ENGINE_COMPONENT(FakeHero, ZQHero)
public:
    // All start at 0, so a row that sets one value leaves the others at 0. The overrides below
    // return these fields as they are, which lets a row pick exact inputs such as 4.4 or 150.26 to
    // test rounding.
    double damage = 0, maxHP = 0, hpRefresh = 0, criRate = 0, criAttack = 0, manaRefresh = 0, hit = 0, avoid = 0;
    double GetDamage() override { return damage; }
    double GetMaxHP() override { return maxHP; }
    double GetHPRefresh() override { return hpRefresh; }
    double GetCriRate() override { return criRate; }
    double GetCriAttack() override { return criAttack; }
    double GetManaRefresh() override { return manaRefresh; }
    double GetHitValue() override { return hit; }
    double GetAvoidValue() override { return avoid; }
};

ENGINE_NO_METHODS(FakeHero)

// How a view shows its value, and so what a test reads back.
enum class Shows { Text, Slider, Sprite, Fill, Texture, Icon, Count };

// The sources of the scene, set the way a test needs them.
struct Sources {
    // These three belong to the booted scene and are filled in by ValueTest::SetUp. The hero below
    // stays null until Hero() is first called.
    ZQInvenManager* inven = nullptr;
    ZQArrayManager* tables = nullptr;
    GamePlay* page = nullptr;
    GameObject* canvas = nullptr;
    FakeHero* hero = nullptr;

    // The id must have a record, because the result of GetItem is dereferenced without a test.
    SLOTITEM& Rec(int id) { return *inven->GetItem(id); }
    void Coin(COIN c, double v) {
        // A currency is the count of an item record. Level and used are written back unchanged, so
        // only the count moves. The write goes straight to the record and not through
        // ZQCoinManager, so no view is told of it; tests of notices call AddCoin instead.
        SLOTITEM& r = Rec(ZQEnum::CoinItem(c));
        r.SetItem(v, r.NLevel(), r.RawUsed());
    }
    // Sets all three numbers at once, in the order count, level, used. A row that cares about only
    // one of them still has to give the other two.
    void Item(int id, double count, int level, int used) { Rec(id).SetItem(count, level, used); }
    FakeHero& Hero() {
        // Made on first use and then kept, so rows that need no chosen hero leave the scene's own
        // as it is. The object's name is also the text that the 주인공이름 row expects.
        if (!hero) {
            GameObject* g = GameObject::Create("용사", canvas);
            hero = g->AddComponent<FakeHero>();
        }
        return *hero;
    }
    void Stage(STAGETYPE kind) { page->StageType = static_cast<int>(kind); }
    // The first record of a kind word.
    SLOTITEM& First(std::string_view kind) {
        // Slots without a record and records without an item row are passed over, so a kind is
        // compared only where there is one.
        for (auto& r : inven->m_nInvenDB)
            if (r && r->ItemData() && r->ItemData()->type == kind) return *r;
        // Ends the test with the missing kind in the message, since there is no record to return a
        // reference to.
        throw std::runtime_error("no record of kind " + std::string(kind));
    }
    // The first record whose item row passes a test.
    SLOTITEM& Where(const std::function<bool(const ZQStruct::GITEMDATA&)>& pred) {
        // The test function sees only rows that exist, so it can read the data without checking.
        // Choosing by data and not by id keeps a test valid when items are renumbered.
        for (auto& r : inven->m_nInvenDB)
            if (r && r->ItemData() && pred(*r->ItemData())) return *r;
        throw std::runtime_error("no such record");
    }
    ZQObject* Mob(GameObject* parent, double hp, double maxHP, bool dead) {
        GameObject* g = GameObject::Create("Mob", parent);
        auto* m = g->AddComponent<ZQMob>();
        // Health and the dead flag are written directly, so a mob can be dead with full health, as
        // in Mobs() below. The rows for a boss use 25 of 100.
        m->m_NowHP = hp;
        m->m_MaxHP = maxHP;
        m->m_bDieFlag = dead;
        return m;
    }
    // Three listed mobs, one of them dead.
    void Mobs() {
        auto* mobs = ZQMobManager::Instance();
        // Cleared first, so the total is three whatever the scene has already listed. With one
        // dead of three, the rows expect 2/3 = 0.6666667 for the living share, "2/3" for the
        // living and "1/3" for the dead.
        mobs->m_kMoblist.clear();
        for (bool dead : {false, true, false}) mobs->m_kMoblist.emplace_back(Mob(canvas, 1, 1, dead));
    }
};

class ValueTest : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Both are static and outlive a test, so they are reset before the scene boots and again
        // in TearDown.
        ValueUI::g_SelectSlotItem = nullptr;
        ValueUI::g_bMailflag = false;
        // The scene is booted and given one frame before any manager is fetched, since the
        // pointers below come from their Instance() calls.
        BootToGame();
        Runtime::Step();
        // Both loads get empty JSON and run before a test touches a record, because the key rows
        // write to records by id and take it that those exist.
        ZQTableManager::Instance()->ReceiveCSV(MakeObject());
        ZQInvenManager::Instance()->AddJObject(MakeArray());
        src.inven = ZQInvenManager::Instance();
        src.tables = ZQArrayManager::Instance();
        src.page = GamePlay::Instance();
        // A fatal failure in SetUp keeps the test body from running, so no test has to check these
        // pointers again.
        ASSERT_NE(src.inven, nullptr);
        ASSERT_NE(src.tables, nullptr);
        ASSERT_NE(src.page, nullptr);
        src.canvas = CreateUIObject("Canvas");
    }
    void TearDown() override {
        // The selection may point at a record of this scene's inventory, so it is dropped before
        // the base class takes the scene down.
        ValueUI::g_SelectSlotItem = nullptr;
        ValueUI::g_bMailflag = false;
        GameFixture::TearDown();
    }

    // A view on key under parent, with the control its kind shows on.
    ValueUI* View(const std::string& key, Shows shows, int number = 0, GameObject* parent = nullptr,
                  const std::function<void(GameObject&, ValueUI&)>& more = {}) {
        // Key, number and control are put on inside the callback, because the view picks its kind
        // from the controls it finds on its own object. The kind test reads m_Type as soon as
        // MakeWith returns.
        return wintest::MakeWith<ValueUI>(parent ? parent : src.canvas, "View", [&](GameObject& g, ValueUI& v) {
            v.m_szValues = key;
            v.m_nNumber = number;
            switch (shows) {
                case Shows::Text: g.AddComponent<Text>(); break;
                case Shows::Slider: g.AddComponent<Slider>(); break;
                case Shows::Sprite: g.AddComponent<Image>(); break;
                // Sprite and Fill both use an Image. The Filled type is what makes the view drive
                // fillAmount instead of choosing a picture.
                case Shows::Fill: g.AddComponent<Image>()->type(Image::Type::Filled); break;
                case Shows::Texture: g.AddComponent<RawImage>(); break;
                // Icon and Count set the kind by hand, since a RawImage alone would be taken as
                // TEXTURE and a Text alone as TEXT.
                case Shows::Icon:
                    g.AddComponent<RawImage>();
                    v.m_Type = UITYPE::ICON;
                    break;
                case Shows::Count:
                    g.AddComponent<Text>();
                    v.m_Type = UITYPE::INC_NUMBER;
                    break;
            }
            // Runs last, so a test can add to or override what was set above. The default is an
            // empty function, which tests as false and is skipped.
            if (more) more(g, v);
        });
    }
    ValueUI* Polling(const std::string& key) {
        // Differs from a plain text view only in the polling flag, so the two can be compared side
        // by side in the polling test.
        return View(key, Shows::Text, 0, nullptr, [](GameObject&, ValueUI& v) { v.m_bAutoUpdated = true; });
    }
    // What the view shows.
    static std::string Shown(ValueUI& v, Shows shows) {
        switch (shows) {
            case Shows::Text:
            case Shows::Count: return v.GetComponent<Text>()->text();
            // Numbers are turned into text so that one string comparison serves every kind; a
            // quarter full slider reads "0.25".
            case Shows::Slider: return ToText(v.GetComponent<Slider>()->value());
            case Shows::Fill: return ToText(v.GetComponent<Image>()->fillAmount());
            case Shows::Sprite: {
                const auto& s = v.GetComponent<Image>()->sprite();
                // A missing sprite reads as "(none)", which keeps it apart from a sprite whose
                // name is empty.
                return s ? s->name : "(none)";
            }
            case Shows::Texture:
            case Shows::Icon: {
                const auto& t = v.GetComponent<RawImage>()->texture();
                return t ? t->name : "(none)";
            }
        }
        // Each value of Shows returns inside the switch; this line only gives the function a
        // result on the path after it.
        return "";
    }
    // Refreshes the view and lets a count finish.
    static std::string Refresh(ValueUI& v, Shows shows) {
        // Calls UpdateData directly, so a test need not wait for the view to start or poll. Only a
        // count lets frames pass: 20 frames of a thirtieth of a second are 0.67 s, longer than the
        // half second a count takes. For other kinds the result is that of the refresh alone.
        v.UpdateData();
        if (shows == Shows::Count) Runtime::Step(20);
        return Shown(v, shows);
    }

    Sources src;
};

// ----------------------------------------------------------- key table ----

struct KeyRow {
    // Must be spelled exactly as in ValueUI::Keys(); the ValueKeys test reports a row whose key is
    // not in that table. One key may have several rows, for other kinds or edge cases.
    const char* key;
    Shows shows;
    // Sets the source and gives what the view must show.
    std::function<std::string(Sources&)> set;
    // Goes to the view's m_nNumber, which some keys use to choose a variant; the summon level
    // keys, for example, read another record for 1 than for 0.
    int number = 0;
};

// Takes the expected title from the tables and not from a literal, so a change of wording in the
// data does not break a row.
std::string Title(Sources& s, int id) { return s.tables->GetItemData(id)->m_szTitle; }

const std::vector<KeyRow>& Rows() {
    using S = Sources;
    // Built once, on the first call, which comes when gtest asks how many rows there are and no
    // scene has been booted yet. For that reason a row may touch the scene only inside its
    // function, which gets the sources when the test runs.
    static const std::vector<KeyRow> rows = {
        // currencies
        {"Gold", Shows::Text, [](S& s) { s.Coin(COIN::GOLD, 1234.5); return "1235"; }},
        {"Gold", Shows::Sprite, [](S&) { return "gold"; }},
        {"경험치", Shows::Text, [](S& s) { s.Coin(COIN::EXP, 77); return "77"; }},
        {"경험치", Shows::Sprite, [](S&) { return "exp"; }},
        {"Gem", Shows::Text, [](S& s) { s.Coin(COIN::GEM, 1234.5); return "1235"; }},
        {"Gem", Shows::Sprite, [](S&) { return "dia"; }},
        {"Emerald", Shows::Text, [](S& s) { s.Coin(COIN::EMERALD, 2.5); return "2.5"; }},
        {"Emerald", Shows::Sprite, [](S&) { return "Emerald"; }},
        {"티켓", Shows::Text, [](S& s) { s.Coin(COIN::TICKET, 1e15); return "1E+15"; }},
        {"티켓", Shows::Sprite, [](S&) { return "TICKET"; }},
        {"황금열쇠", Shows::Text, [](S& s) { s.Coin(COIN::GOLDKEY, 0.25); return "0.25"; }},
        {"황금열쇠", Shows::Sprite, [](S&) { return "GoldKey"; }},
        {"StatsPoint", Shows::Text, [](S& s) { s.Coin(COIN::STATSPOINT, 4.5); return "5"; }},
        {"강화큐브", Shows::Count, [](S& s) { s.Coin(COIN::CUBE, 9); return "9"; }},
        {"주사위", Shows::Text, [](S& s) { s.Coin(COIN::DICE, -2.5); return "-3"; }},
        {"불속성", Shows::Text, [](S& s) { s.Coin(COIN::FIRE, 1); return "1"; }},
        {"물속성", Shows::Text, [](S& s) { s.Coin(COIN::WATER, 2); return "2"; }},
        {"바람속성", Shows::Text, [](S& s) { s.Coin(COIN::WIND, 3); return "3"; }},
        {"흙속성", Shows::Text, [](S& s) { s.Coin(COIN::LAND, 4); return "4"; }},
        // hero level and experience: level 3 needs 102 for the next
        {"주인공Level", Shows::Text, [](S& s) { s.Coin(COIN::LEVEL, 7); return "7"; }},
        {"경험치구간", Shows::Fill, [](S& s) { s.Coin(COIN::LEVEL, 3); s.Coin(COIN::EXP, 51); return "0.5"; }},
        {"경험치백분율", Shows::Text, [](S& s) { s.Coin(COIN::LEVEL, 3); s.Coin(COIN::EXP, 51); return "50.00"; }},
        {"다음 경험치", Shows::Text, [](S& s) { s.Coin(COIN::LEVEL, 3); return "102"; }},
        {"레벨업이 가능한가?", Shows::Text, [](S& s) { s.Coin(COIN::LEVEL, 3); s.Coin(COIN::EXP, 102); return "1"; }},
        {"레벨업이 가능한가?", Shows::Text, [](S& s) { s.Coin(COIN::LEVEL, 3); s.Coin(COIN::EXP, 101); return "0"; }},
        {"레벨업스탯이 있는가", Shows::Text, [](S& s) { s.Coin(COIN::STATSPOINT, 1); return "1"; }},
        {"레벨업스탯이 있는가", Shows::Text, [](S& s) { s.Coin(COIN::STATSPOINT, 0); return "0"; }},
        // hero stats and profile
        {"주인공공격력", Shows::Text, [](S& s) { s.Hero().damage = 1234.5; return "1234.5"; }},
        {"주인공MaxHP", Shows::Text, [](S& s) { s.Hero().maxHP = 1e15; return "1E+15"; }},
        {"체력회복", Shows::Text, [](S& s) { s.Hero().hpRefresh = 12.5; return "13"; }},
        {"치명타 확률", Shows::Text, [](S& s) { s.Hero().criRate = 4.4; return "4"; }},
        {"치명타 데미지", Shows::Text, [](S& s) { s.Hero().criAttack = 150.26; return "150.3"; }},
        {"마나", Shows::Text, [](S& s) { s.Hero().m_NowMana = 33; return "33"; }},
        {"마나회복", Shows::Text, [](S& s) { s.Hero().manaRefresh = 1.6; return "2"; }},
        {"명중", Shows::Text, [](S& s) { s.Hero().hit = 130; return "130"; }},
        {"회피", Shows::Text, [](S& s) { s.Hero().avoid = 7; return "7"; }},
        {"추가골드획득량", Shows::Text, [](S& s) { s.Hero(); return "100"; }},
        {"추가경험치", Shows::Text, [](S& s) { s.Hero(); return "100"; }},
        {"마나백분율", Shows::Text,
         [](S& s) {
             // As text the share is a whole percentage: 50 of 100 gives "50". The fill row below
             // reads the same key as a fraction, so 25 of 100 gives 0.25.
             s.Hero().m_NowMana = 50;
             // The pointer can be used directly here because Hero() on the line above has made the
             // hero.
             s.hero->m_MaxMana = 100;
             return "50";
         }},
        {"마나백분율", Shows::Fill,
         [](S& s) {
             s.Hero().m_NowMana = 25;
             s.hero->m_MaxMana = 100;
             return "0.25";
         }},
        {"주인공이름", Shows::Text, [](S& s) { s.Hero(); return "용사"; }},
        {"주인공등급", Shows::Text, [](S& s) { ZQHeroManager::Instance()->Grade(2); return Title(s, 103); }},
        {"주인공등급", Shows::Sprite, [](S&) { ZQHeroManager::Instance()->Grade(2); return "Grade2"; }},
        {"주인공등급", Shows::Count, [](S&) { ZQHeroManager::Instance()->Grade(2); return "2"; }},
        {"장착무기", Shows::Text, [](S& s) { return Title(s, s.inven->Weapon[0]->NItem()); }},
        {"자동스킬", Shows::Text, [](S&) { ZQHeroManager::Instance()->m_bAutoPlay = true; return "1"; }},
        // stage and battle
        {"스테이지인가", Shows::Text, [](S& s) { s.Stage(STAGETYPE::STAGE); return "1"; }},
        {"스테이지인가", Shows::Text, [](S& s) { s.Stage(STAGETYPE::BOSS); return "0"; }},
        {"전투중인가", Shows::Text, [](S& s) { s.Stage(STAGETYPE::BOSS); return "1"; }},
        {"보스맵인가", Shows::Text, [](S& s) { s.Stage(STAGETYPE::GRADE); return "1"; }},
        {"보스맵인가", Shows::Text, [](S& s) { s.Stage(STAGETYPE::FRIEND); return "1"; }},
        {"보스맵인가", Shows::Text, [](S& s) { s.Stage(STAGETYPE::DUNGUN3); return "0"; }},
        {"모험인가", Shows::Text, [](S& s) { s.Stage(STAGETYPE::ADVENTURE); return "1"; }},
        {"던전1인가", Shows::Text, [](S& s) { s.Stage(STAGETYPE::DUNGUN1); return "1"; }},
        {"던전2인가", Shows::Text, [](S& s) { s.Stage(STAGETYPE::DUNGUN2); return "1"; }},
        {"던전3인가", Shows::Text, [](S& s) { s.Stage(STAGETYPE::DUNGUN3); return "1"; }},
        {"던전3인가", Shows::Text, [](S& s) { s.Stage(STAGETYPE::DUNGUN2); return "0"; }},
        {"모험보스", Shows::Text, [](S& s) { s.page->m_ADBoss = true; return "1"; }},
        {"스테이지번호", Shows::Text,
         [](S& s) {
             s.Stage(STAGETYPE::ADVENTURE);
             // The stage kind selects the slot of NowStage that is read: ADVENTURE uses slot 2,
             // while the next row sets STAGE and uses slot 0. Setting the wrong slot would leave
             // the view on another kind's number.
             s.page->NowStage[2] = 5;
             return "5";
         }},
        {"맵 이름", Shows::Text,
         [](S& s) {
             s.Stage(STAGETYPE::STAGE);
             s.page->NowStage[0] = 1;
             return s.tables->GetStageData(1, STAGETYPE::STAGE).title;
         }},
        {"맵 부제목", Shows::Text, [](S& s) { s.page->m_kStageData.subtitle = "어두운 숲"; return "어두운 숲"; }},
        {"맵 진행율", Shows::Slider,
         [](S& s) {
             // Distance 30 on a map of 60 is 0.5, and this key is expected to give half of that,
             // 0.25. The 맵 진행율2 row below uses the same numbers and expects 0.75, which is 0.5
             // more.
             s.Hero().m_fDist = 30;
             ZQMobManager::Instance()->m_MapDist = 60;
             return "0.25";
         }},
        {"맵 진행율", Shows::Text,
         [](S& s) {
             s.Hero().m_fDist = 30;
             // A map without length must give 0 and not the result of a division by zero.
             ZQMobManager::Instance()->m_MapDist = 0;
             return "0";
         }},
        {"맵 진행율2", Shows::Text,
         [](S& s) {
             s.Hero().m_fDist = 30;
             ZQMobManager::Instance()->m_MapDist = 60;
             return "0.75";
         }},
        {"게임타이머", Shows::Fill,
         [](S& s) {
             // With 15 of 60 gone the bar shows what is left: 1 - 15 / 60 = 0.75.
             s.page->m_gTimer = 60;
             s.page->m_fTimer = 15;
             return "0.75";
         }},
        {"몹카운트", Shows::Text, [](S& s) { s.Mobs(); return "0.6666667"; }},
        {"몹카운트표시", Shows::Text, [](S& s) { s.Mobs(); return "2/3"; }},
        {"몹카운트표시2", Shows::Text, [](S& s) { s.Mobs(); return "1/3"; }},
        {"보스HP", Shows::Text,
         [](S& s) {
             // The cast is sound because Mob() adds a ZQMob and only returns it as its base.
             // Health of 25 out of 100 gives 0.25; the next row clears the pointer and expects 0.
             ZQMob::g_Boss = static_cast<ZQMob*>(s.Mob(s.canvas, 25, 100, false));
             return "0.25";
         }},
        {"보스HP", Shows::Text, [](S&) { ZQMob::g_Boss = nullptr; return "0"; }},
        {"파멸몹레벨", Shows::Text,
         [](S& s) {
             // The boss is only placed in the scene and not handed to the view, so the getter has
             // to find it. The "Lv." comes from the getter, as this view has no format of its own.
             GameObject::Create("Simob", s.canvas)->AddComponent<ZQSimob>()->NLevel(3);
             return "Lv.3";
         }},
        {"파멸몹HP", Shows::Text,
         [](S& s) {
             auto* boss = GameObject::Create("Simob", s.canvas)->AddComponent<ZQSimob>();
             boss->m_NowHP = 50;
             boss->m_MaxHP = 200;
             return "0.25";
         }},
        {"20스테이지이하", Shows::Text,
         [](S& s) {
             // Two conditions must hold for a yes: record 310 at level 2, and a stage below 20.
             // Stage 19 is the last that passes.
             s.Item(310, 0, 2, 0);  // the tutorial is over
             s.Coin(COIN::STAGE, 19);
             return "1";
         }},
        {"20스테이지이하", Shows::Text,
         [](S& s) {
             // Same record as above with stage 20, which already gives 0, so the limit is
             // exclusive.
             s.Item(310, 0, 2, 0);
             s.Coin(COIN::STAGE, 20);
             return "0";
         }},
        {"20스테이지이하", Shows::Text,
         [](S& s) {
             // Stage 5 is well under the limit, so the 0 can only come from the level of record
             // 310.
             s.Item(310, 0, 1, 0);  // the tutorial runs
             s.Coin(COIN::STAGE, 5);
             return "0";
         }},
        // quests: a record done and not yet claimed
        {"퀘스트가있는가", Shows::Text, [](S& s) { s.First("LoofQuest").SetUse(1); return "1"; }},
        {"퀘스트가있는가", Shows::Text, [](S& s) { s.First("Quest").SetUse(2); return "0"; }},
        {"일일퀘스트있는가?", Shows::Text, [](S& s) { s.First("DayQuest").SetUse(1); return "1"; }},
        {"반복퀘스트가있는가?", Shows::Text, [](S& s) { s.First("DayQuest").SetUse(1); return "0"; }},
        {"반복퀘스트가있는가?", Shows::Text, [](S& s) { s.First("LoofQuest").SetUse(1); return "1"; }},
        {"업적이 있는가?", Shows::Text, [](S& s) { s.First("Quest").SetUse(1); return "1"; }},
        // skill proficiency, record 358
        {"스킬 숙련도 레벨", Shows::Text, [](S& s) { s.Item(358, 0, 4, 0); return "4"; }},
        {"스킬 숙련도 값", Shows::Text,
         [](S& s) {
             // The record is set first, so that EquipPower is worked out from the same level and
             // use that the view will read.
             s.Item(358, 0, 4, 1);
             return FormatValue(s.Rec(358).EquipPower(), "F0");
         }},
        {"스킬 숙련도", Shows::Text,
         [](S& s) {
             // The count 1500 is above a thousand to show the group separator. The maximum is
             // asked of the record after it has been set.
             s.Item(358, 1500, 4, 1);
             return "1,500/" + Format("{0:#,0}", s.Rec(358).MaxCount());
         }},
        {"스킬 숙련도율", Shows::Text,
         [](S& s) {
             // Divided as double here, while the summon bar rows divide as float. The texts are
             // compared digit by digit, and the two types can give a different number of digits
             // for the same ratio.
             s.Item(358, 3, 4, 1);
             return ToText(3.0 / s.Rec(358).MaxCount());
         }},
        {"스킬카드존재하나", Shows::Text,
         [](S& s) {
             s.Coin(COIN::LEVEL, 100000);
             // The answer is asked of the tables for the same level, so the row holds whatever
             // cards the data has.
             return s.tables->IsAddSkillCard(100000) ? "1" : "0";
         }},
        // summon levels: variant 0 reads record 259, 1 record 260, others none
        {"소환레벨", Shows::Text, [](S& s) { s.Item(259, 0, 3, 0); return "3"; }, 0},
        {"소환레벨", Shows::Text, [](S& s) { s.Item(260, 0, 6, 0); return "6"; }, 1},
        {"소환레벨", Shows::Text, [](S& s) { s.Item(260, 0, 6, 0); return "0"; }, 2},
        {"소환수치", Shows::Text,
         [](S& s) {
             s.Item(259, 1234, 1, 0);
             return "1,234/" + Format("{0:#,0}", s.Rec(259).MaxCount());
         }},
        {"소환수치바", Shows::Text,
         [](S& s) {
             // Variant 1 reads record 260, hence the 1 after the function. The next row asks for
             // variant 5, which has no record, and expects 0 and no error.
             s.Item(260, 2, 1, 0);
             return ToText(2.0f / static_cast<float>(s.Rec(260).MaxCount()));
         },
         1},
        {"소환수치바", Shows::Text, [](S&) { return "0"; }, 5},
        {"소환레벨_엑세사리", Shows::Text, [](S& s) { s.Item(260, 0, 2, 0); return "2"; }, 0},
        {"소환수치_엑세사리", Shows::Text,
         [](S& s) {
             // The accessory key reads record 260 with the view's number left at 0, whereas the
             // plain summon key needs number 1 to reach it.
             s.Item(260, 7, 1, 0);
             return "7/" + Format("{0:#,0}", s.Rec(260).MaxCount());
         }},
        {"소환수치바_엑세사리", Shows::Slider,
         [](S& s) {
             s.Item(260, 1, 1, 0);
             // A slider stops at 1, so the expected value is capped in the same way; otherwise a
             // maximum count below 1 would make the two differ.
             return ToText(std::min(1.0f, 1.0f / static_cast<float>(s.Rec(260).MaxCount())));
         }},
        // summon screen
        {"가챠가격1", Shows::Text, [](S&) { GachaDlg::Instance()->m_nType(3); return "300"; }},
        {"가챠가격11", Shows::Text, [](S&) { GachaDlg::Instance()->m_nType(0); return "500"; }},
        {"가챠가격33", Shows::Text, [](S&) { GachaDlg::Instance()->m_nType(1); return "1500"; }},
        {"스킬가차인가", Shows::Text, [](S&) { GachaDlg::Instance()->m_nType(3); return "1"; }},
        {"스킬가차인가", Shows::Text, [](S&) { GachaDlg::Instance()->m_nType(2); return "0"; }},
        {"가챠개수", Shows::Text, [](S&) { ZQPlayerPrefs::SetInt("WeaponGachaADCount", 5); return "11"; }, 0},
        {"가챠개수", Shows::Text, [](S&) { ZQPlayerPrefs::SetInt("WeaponGachaADCount", 14); return "14"; }, 0},
        {"가챠개수", Shows::Text, [](S&) { ZQPlayerPrefs::SetInt("AcceryGachaADCount", 20); return "20"; }, 1},
        {"가챠개수", Shows::Text, [](S&) { return "1"; }, 2},
        {"가챠개수", Shows::Text, [](S&) { return ""; }, 3},
        // ad summons
        {"무기광고가능한가?", Shows::Text, [](S&) { ZQPlayerPrefs::SetInt("WeaponGachaADTimer", 0); return "1"; }},
        {"무기광고가능한가?", Shows::Text, [](S&) { ZQPlayerPrefs::SetInt("WeaponGachaADTimer", 5); return "0"; }},
        {"무기광고시간", Shows::Text,
         [](S&) {
             // One of three is used up, so 2/3 remain. The wait of 125 s splits into 125 / 60 = 2
             // minutes and 5 seconds, and the seconds are not padded with a zero.
             ZQPlayerPrefs::SetInt("WeaponGachaADLimt", 1);
             ZQPlayerPrefs::SetInt("WeaponGachaADTimer", 125);
             return "2/3(2:5)";
         }},
        {"무기광고시간", Shows::Text,
         [](S&) {
             // With no wait left the part in brackets is dropped altogether, not shown as (0:0).
             ZQPlayerPrefs::SetInt("WeaponGachaADLimt", 1);
             ZQPlayerPrefs::SetInt("WeaponGachaADTimer", 0);
             return "2/3";
         }},
        {"엑세광고가능한가?", Shows::Text, [](S&) { ZQPlayerPrefs::SetInt("AcceryGachaADTimer", 1); return "0"; }},
        {"엑세광고시간", Shows::Text,
         [](S&) {
             // All three are used, giving 0/3. A full hour stays in minutes, so 3600 s reads 60:0.
             ZQPlayerPrefs::SetInt("AcceryGachaADLimt", 3);
             ZQPlayerPrefs::SetInt("AcceryGachaADTimer", 3600);
             return "0/3(60:0)";
         }},
        {"스킬광고가능한가?", Shows::Text, [](S&) { ZQPlayerPrefs::SetInt("SkillGachaADTimer", -1); return "1"; }},
        {"스킬광고시간", Shows::Text,
         [](S&) {
             // Below a minute the minutes still show as 0, so 59 s reads 0:59.
             ZQPlayerPrefs::SetInt("SkillGachaADLimt", 2);
             ZQPlayerPrefs::SetInt("SkillGachaADTimer", 59);
             return "1/3(0:59)";
         }},
        {"스킬광고카운트", Shows::Text, [](S&) { ZQPlayerPrefs::SetInt("SkillGachaADLimt", 2); return "2/3"; }},
        // ad buffs: the minutes left
        {"ADsec0", Shows::Text,
         [](S&) {
             // The buff is flagged as running and has 600 s left: 600 / 60 = 10 minutes. The
             // ADsec1 row sets neither value and expects 0m.
             ZQPlayerPrefs::SetInt("ScrollADPlay0", 1);
             ZQPlayerPrefs::SetInt("ScrollADSEC0", 600);
             return "10m";
         }},
        {"ADsec1", Shows::Text, [](S&) { return "0m"; }},
        {"ADsec2", Shows::Text,
         [](S&) {
             // Minutes are rounded down: 119 s is one second short of two minutes and reads 1m.
             ZQPlayerPrefs::SetInt("ScrollADPlay2", 1);
             ZQPlayerPrefs::SetInt("ScrollADSEC2", 119);
             return "1m";
         }},
        {"ADsec3", Shows::Text,
         [](S&) {
             ZQPlayerPrefs::SetInt("ScrollADPlay3", 1);
             ZQPlayerPrefs::SetInt("ScrollADSEC3", 3600);
             return "60m";
         }},
        // passes and timed goods
        {"30일효과가 있는가?", Shows::Text, [](S& s) { s.Item(378, 1, 30, 0); return "1"; }},
        {"30일효과가 있는가?", Shows::Text, [](S& s) { s.Item(378, 0, 30, 0); return "0"; }},
        {"30일효과", Shows::Text,
         [](S& s) {
             // The level of the record is the day on which the effect ends and the count says that
             // it is owned. On day 25, with the end on day 30, 30 - 25 = 5 days are left.
             s.Item(378, 1, 30, 0);
             ZQGlobal::DAYCOUNT = 25;
             return "D-5";
         }},
        {"30일효과", Shows::Text,
         [](S& s) {
             // On the last day nothing is left, and the text is a bare "0" without the "D-".
             s.Item(378, 1, 30, 0);
             ZQGlobal::DAYCOUNT = 30;
             return "0";
         }},
        {"30일다이아있는가?", Shows::Text, [](S& s) { s.Item(271, 2, 0, 0); return "1"; }},
        {"30일다이아", Shows::Text,
         [](S& s) {
             // The same rule on record 271: the end on day 12 less day 2 leaves 10.
             s.Item(271, 1, 12, 0);
             ZQGlobal::DAYCOUNT = 2;
             return "D-10";
         }},
        {"오토스킬시간", Shows::Text, [](S&) { ZQPlayerPrefs::SetInt("AutoSkillTimer", 59); return "59s"; }},
        {"오토스킬시간", Shows::Text, [](S&) { ZQPlayerPrefs::SetInt("AutoSkillTimer", 60); return "1m"; }},
        {"오토스킬시간", Shows::Text, [](S&) { ZQPlayerPrefs::SetInt("AutoSkillTimer", 3599); return "59m"; }},
        {"오토스킬시간", Shows::Text, [](S&) { ZQPlayerPrefs::SetInt("AutoSkillTimer", 0); return ""; }},
        {"오토스킬시간", Shows::Text, [](S&) { return ""; }},  // never set
        {"오토스킬시간", Shows::Text,
         [](S& s) {
             // The same 59 s that read "59s" in the first row of this key, so the empty text here
             // is due to record 376 alone.
             ZQPlayerPrefs::SetInt("AutoSkillTimer", 59);
             s.Item(376, 1, 0, 0);  // the pass is owned
             return "";
         }},
        // the selected item
        {"선택아이템레벨1이상", Shows::Text,
         [](S& s) {
             s.Item(3, 0, 1, 0);
             // Holds the address of the record itself, not a copy. The row after this one leaves
             // the selection null, as SetUp made it, and expects 0.
             ValueUI::g_SelectSlotItem = &s.Rec(3);
             return "1";
         }},
        {"선택아이템레벨1이상", Shows::Text, [](S&) { return "0"; }},
        {"사용한적없는아이템", Shows::Text,
         [](S& s) {
             // Count and level match the next row; only used differs, and 0 gives yes while 1
             // gives no.
             s.Item(3, 0, 1, 0);
             ValueUI::g_SelectSlotItem = &s.Rec(3);
             return "1";
         }},
        {"사용한적없는아이템", Shows::Text,
         [](S& s) {
             s.Item(3, 0, 1, 1);
             ValueUI::g_SelectSlotItem = &s.Rec(3);
             return "0";
         }},
        {"보유2능력있나", Shows::Text,
         [](S& s) {
             ValueUI::g_SelectSlotItem = &s.Where([](const ZQStruct::GITEMDATA& d) { return d.HoldPower2 > 0; });
             return "1";
         }},
        {"보유2능력있나", Shows::Text,
         [](S& s) {
             ValueUI::g_SelectSlotItem = &s.Where([](const ZQStruct::GITEMDATA& d) { return d.HoldPower2 <= 0; });
             return "0";
         }},
        {"보유3능력있나", Shows::Text,
         [](S& s) {
             ValueUI::g_SelectSlotItem = &s.Where([](const ZQStruct::GITEMDATA& d) { return d.HoldPower3 > 0; });
             return "1";
         }},
        {"보유3능력있나", Shows::Text, [](S&) { return "0"; }},
        {"장착스킬", Shows::Text,
         [](S& s) {
             SLOTITEM& skill = s.First("스킬");
             // The record of item n sits at index n - 1, so item 1 is at index 0. The list takes
             // the inventory's own entry, so the equipped skill and the selected one are the same
             // record.
             s.inven->ActiveSkill = {s.inven->m_nInvenDB[static_cast<std::size_t>(skill.NItem() - 1)]};
             ValueUI::g_SelectSlotItem = &skill;
             return "1";
         }},
        {"장착스킬", Shows::Text,
         [](S& s) {
             // The selection is still a skill record here, so the 0 comes from the empty list of
             // equipped skills and not from a wrong kind of item.
             s.inven->ActiveSkill.clear();
             ValueUI::g_SelectSlotItem = &s.First("스킬");
             return "0";
         }},
        {"장착스킬", Shows::Text, [](S&) { return "0"; }},
        {"아이템융합이가능", Shows::Text,
         [](S& s) {
             // The three rows of this key use the same count, level and used, so only the id
             // decides: 25 and 50 give 0, and 3 gives 1.
             s.Item(25, 1, 1, 1);
             ValueUI::g_SelectSlotItem = &s.Rec(25);
             return "0";
         }},
        {"아이템융합이가능", Shows::Text,
         [](S& s) {
             s.Item(50, 1, 1, 1);
             ValueUI::g_SelectSlotItem = &s.Rec(50);
             return "0";
         }},
        {"아이템융합이가능", Shows::Text,
         [](S& s) {
             s.Item(3, 1, 1, 1);
             ValueUI::g_SelectSlotItem = &s.Rec(3);
             return "1";
         }},
        // list rows: none around the view
        {"슬롯4배수", Shows::Text, [](S&) { return "0"; }},
        {"슬롯전직레벨", Shows::Text, [](S&) { return "0"; }},
        {"상위아이템", Shows::Text, [](S&) { return "0"; }},
        {"최상위", Shows::Text, [](S&) { return "0"; }},
        // mail
        {"메일이왔는가", Shows::Text, [](S&) { ValueUI::g_bMailflag = true; return "1"; }},
        {"메일이왔는가", Shows::Text, [](S&) { return "0"; }},
    };
    return rows;
}

// The parameter is an index into Rows() and not the row itself, which lets RowName put the row's
// number into the test name.
class KeyTest : public ValueTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(KeyTest, TheViewShowsItsKeysSource) {
    const KeyRow& row = Rows()[GetParam()];
    SCOPED_TRACE(row.key);
    // The view exists before its source is set, so the value can only arrive through the refresh
    // that follows. The row's function runs first of the two, because it both changes the source
    // and works out the expected text.
    ValueUI* v = View(row.key, row.shows, row.number);
    const std::string expect = row.set(src);
    EXPECT_EQ(Refresh(*v, row.shows), expect);
    // Catches a getter that gives the right text but logs an error on the way; an unknown key
    // would also be logged.
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

// Test names must be plain ASCII and unique, and many keys are Korean, so a name is built from the
// key's place in the table, counted from 1, and the row's index. The first key tested by row 0
// becomes Key1_row0. A key that is not in the table gets the number after the last one.
std::string RowName(const ::testing::TestParamInfo<std::size_t>& info) {
    const KeyRow& row = Rows()[info.param];
    const char* const* keys = ValueUI::Keys();
    // Each entry is compared as a string, since comparing the two character pointers would compare
    // addresses.
    const int i = static_cast<int>(std::find_if(keys, keys + ValueUI::kKeyCount,
                                                [&](const char* k) { return std::string(k) == row.key; }) -
                                   keys);
    return "Key" + std::to_string(i + 1) + "_row" + std::to_string(info.param);
}

// The end of the range is exclusive, so the last index is the number of rows less one. A row added
// to Rows() becomes a test without any change here.
INSTANTIATE_TEST_SUITE_P(AllKeys, KeyTest, ::testing::Range<std::size_t>(0, Rows().size()), RowName);

TEST(ValueKeys, TheTableHasEveryKeyOnceAndTheRowsCoverThemAll) {
    const char* const* keys = ValueUI::Keys();
    std::set<std::string> table(keys, keys + ValueUI::kKeyCount);
    // A set drops duplicates, so a key listed twice would shrink it. Adding a key means raising
    // this number and giving the key at least one row.
    EXPECT_EQ(table.size(), 103u);
    std::set<std::string> covered;
    for (const auto& r : Rows()) {
        // Checked in both directions: here a row with a misspelled key is caught, and the loop
        // below catches a key that no row reads. Both go on after a failure, so one run lists them
        // all.
        EXPECT_TRUE(table.count(r.key)) << r.key << " is no key";
        covered.insert(r.key);
    }
    for (const auto& k : table) EXPECT_TRUE(covered.count(k)) << k << " has no row";
}

TEST_F(ValueTest, GettersWithoutTheirSourceGiveEmptyText) {
    // no hero, no summon or ad-buff dialog, no score boss
    Runtime::DestroyNow(*ZQHero::Instance()->gameObject());
    // The objects are destroyed at once and before any view is made, so no getter can still find
    // them.
    Runtime::DestroyNow(*GachaDlg::Instance()->gameObject());
    Runtime::DestroyNow(*ScrollADDlg::Instance()->gameObject());
    // The level and experience keys are in this list although their rows above set only
    // currencies: without a hero they give nothing either. Empty text, unlike "0", tells a missing
    // source from a value of zero.
    for (const char* key : {"주인공공격력", "주인공MaxHP", "주인공Level", "경험치구간", "주인공이름", "마나", "맵 진행율",
                            "맵 진행율2", "스킬카드존재하나", "가챠가격1", "스킬가차인가", "ADsec0", "파멸몹레벨",
                            "파멸몹HP"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Refresh(*View(key, Shows::Text), Shows::Text), "");
    }
    EXPECT_EQ(Log::Count(LogLevel::Error), 0) << "the getters log nothing";
}

#ifdef ZQ_TEST_ROWS
TEST_F(ValueTest, RowKeysReadTheNearestListRow) {
    GameObject* rowObject = CreateUIObject("Row", src.canvas);
    auto* row = rowObject->AddComponent<SlotItemUI>();
    // Puts one object between the row and the view, so the getter has to search upwards past its
    // direct parent.
    GameObject* inner = CreateUIObject("Inner", rowObject);
    // Sets the row's number and item first and then makes a fresh view for the key, so nothing
    // carries over from the previous reading. The view's own number stays 0, which shows that the
    // row's number is the one used.
    auto read = [&](const char* key, int number, int item) {
        row->m_nNumber = number;
        row->m_nItemID = item;
        return Refresh(*View(key, Shows::Text, 0, inner), Shows::Text);
    };
    // A row number divisible by four gives 1, and 0 counts as divisible; 5 gives 0.
    EXPECT_EQ(read("슬롯4배수", 0, 1), "1");
    EXPECT_EQ(read("슬롯4배수", 5, 1), "0");
    EXPECT_EQ(read("슬롯4배수", 8, 1), "1");
    // These two pin the edge at 4: row number 3 still gives 1 and row number 4 gives 2.
    EXPECT_EQ(read("슬롯전직레벨", 3, 1), "1");
    EXPECT_EQ(read("슬롯전직레벨", 4, 1), "2");
    // a rare weapon: Group 4 is "상위" below summon level 4, not from it on
    SLOTITEM& weapon = src.Where([](const ZQStruct::GITEMDATA& d) { return d.type == "무기" && d.Group == 4; });
    // Record 259 holds the weapon summon level that the two item keys compare with. It is raised
    // to 4 below with the same item, so only the level changes the answer.
    src.Item(259, 0, 3, 0);
    EXPECT_EQ(read("상위아이템", 0, weapon.NItem()), "1");
    EXPECT_EQ(read("최상위", 0, weapon.NItem()), "0");
    src.Item(259, 0, 4, 0);
    EXPECT_EQ(read("상위아이템", 0, weapon.NItem()), "0");
    EXPECT_EQ(read("상위아이템", 0, 0), "0") << "no record";
}
#endif

// --------------------------------------------------------- the view ----

TEST_F(ValueTest, TheKindComesFromTheFirstControlOnTheObject) {
    // Makes a view without a key and with just the given controls, then reads the kind it settled
    // on.
    auto kindOf = [&](const std::function<void(GameObject&)>& controls) {
        return wintest::MakeWith<ValueUI>(src.canvas, "V", [&](GameObject& g, ValueUI&) { controls(g); })->m_Type;
    };
    // The Image is added before the Text and the Text still wins, so the order is the one in which
    // the view looks and not the one in which controls were added. The RawImage and Slider pair
    // below shows the same.
    EXPECT_EQ(kindOf([](GameObject& g) {
                  g.AddComponent<Image>();
                  g.AddComponent<Text>();
              }),
              UITYPE::TEXT);
    EXPECT_EQ(kindOf([](GameObject& g) { g.AddComponent<Image>()->type(Image::Type::Filled); }), UITYPE::SPRITESLIDER);
    EXPECT_EQ(kindOf([](GameObject& g) { g.AddComponent<Image>(); }), UITYPE::SPRITE);
    EXPECT_EQ(kindOf([](GameObject& g) {
                  g.AddComponent<RawImage>();
                  g.AddComponent<Slider>();
              }),
              UITYPE::SLIDER);
    EXPECT_EQ(kindOf([](GameObject& g) { g.AddComponent<RawImage>(); }), UITYPE::TEXTURE);
    // With no control to show on, the kind stays as it was.
    EXPECT_EQ(kindOf([](GameObject&) {}), UITYPE::AUTO);
    ValueUI* set = View("Gold", Shows::Icon);
    EXPECT_EQ(set->m_Type, UITYPE::ICON) << "a kind set in the scene stays";
    // An icon view takes its value as an item id. Gold is 0 at this point, so it asks for item 0,
    // and setting gold to 1 below asks for item 1.
    EXPECT_EQ(Refresh(*set, Shows::Icon), "Empty") << "item 0 is the empty picture";
    src.Coin(COIN::GOLD, 1);
    EXPECT_EQ(Refresh(*set, Shows::Icon), "ZQAtlas_1") << "the page of item 1's icon";
}

TEST_F(ValueTest, APatternAndAMaximumViewShapeTheText) {
    src.Coin(COIN::STATSPOINT, 3);
    src.Coin(COIN::DICE, 10);
    ValueUI* max = View("주사위", Shows::Text);
    // The maximum is another view. It is not refreshed by this test, so its value is read when
    // this view refreshes: 3 against 10 gives "3/10" as text and 0.3 on the slider.
    ValueUI* ratio = View("StatsPoint", Shows::Text, 0, nullptr, [&](GameObject&, ValueUI& v) { v.m_gMaxValue = max; });
    EXPECT_EQ(Refresh(*ratio, Shows::Text), "3/10");
    ValueUI* slider =
        View("StatsPoint", Shows::Slider, 0, nullptr, [&](GameObject&, ValueUI& v) { v.m_gMaxValue = max; });
    EXPECT_EQ(Refresh(*slider, Shows::Slider), "0.3");
    src.Coin(COIN::STATSPOINT, 12);
    // 12 of 10 would be 1.2, and the slider stops at 1.
    EXPECT_EQ(Refresh(*slider, Shows::Slider), "1");
    src.Coin(COIN::DICE, 0);
    EXPECT_EQ(Refresh(*slider, Shows::Slider), "1") << "a positive value over a maximum of 0 fills the slider";
    src.Coin(COIN::STATSPOINT, 0);
    // Zero over a maximum of zero has to come out as 0, the other side of the case above.
    EXPECT_EQ(Refresh(*slider, Shows::Slider), "0");

    ValueUI* pattern =
        View("StatsPoint", Shows::Text, 0, nullptr, [](GameObject&, ValueUI& v) { v.m_szFormat = "Lv.{0} !"; });
    src.Coin(COIN::STATSPOINT, 7);
    EXPECT_EQ(Refresh(*pattern, Shows::Text), "Lv.7 !");
    // The pattern asks for a second value while the view supplies only one, so formatting fails.
    // The failure is logged and the bare value is shown.
    ValueUI* broken =
        View("StatsPoint", Shows::Text, 0, nullptr, [](GameObject&, ValueUI& v) { v.m_szFormat = "{1}"; });
    EXPECT_EQ(Refresh(*broken, Shows::Text), "7") << "a pattern without its value shows the value";
    EXPECT_TRUE(Log::Contains("bad display pattern"));
}

TEST_F(ValueTest, AnUnknownOrEmptyKeyIsLoggedAtEachLookupAndShowsNothing) {
    ValueUI* v = View("없는 키", Shows::Text);
    // The old text is there to be cleared; without it an empty result would not prove that the
    // refresh wrote anything.
    v->GetComponent<Text>()->text("old");
    EXPECT_EQ(Refresh(*v, Shows::Text), "");
    EXPECT_EQ(Refresh(*v, Shows::Text), "");
    int errors = 0;
    // Only this exact message is counted, and the space at its end is part of it. Two refreshes
    // must give two entries, so a failed lookup is repeated and reported each time.
    for (const auto& e : Log::Entries()) errors += e.text == "없는 키 함수 없다!! " ? 1 : 0;
    EXPECT_EQ(errors, 2);
    ValueUI* slider = View("없는 키", Shows::Slider);
    // Without a value a slider falls to 0, as a text view falls to empty.
    EXPECT_EQ(Refresh(*slider, Shows::Slider), "0");
    EXPECT_EQ(Refresh(*View("", Shows::Text), Shows::Text), "");
    EXPECT_TRUE(Log::Contains("ValueUI에 값이 없다!!!!!!"));
}

TEST_F(ValueTest, AGetterGivenByTheCallerReplacesTheKeysAndTheTimedBarUsesTheClock) {
    ValueUI* v = View("Gold", Shows::Text);
    // The function takes the place of the key lookup, so this view no longer reads gold and
    // GetValueString ignores the key it is given.
    v->SetValueFunction([] { return "쿨타임"; });
    EXPECT_EQ(Refresh(*v, Shows::Text), "쿨타임");
    EXPECT_EQ(v->GetValueString("Gem"), "쿨타임") << "whatever the key";

    ValueUI* bar = View("남은시간", Shows::Fill);
    // Starts the clock now with a life of 2 s. After 30 frames, which are 1 s, half is gone. One
    // frame is 0.017 of the life, so the tolerance of 0.02 allows for about one frame.
    ValueUI::g_fStartTimer = Time::time();
    ValueUI::g_fLifeTimer = 2;
    Runtime::Step(30);
    EXPECT_NEAR(bar->GetValueRate("남은시간"), 0.5f, 0.02f);
    // With a life of 0 the rate must lie above 1, so it is not capped. These lines also put both
    // statics back, which TearDown of this class does not do.
    ValueUI::g_fStartTimer = 0;
    ValueUI::g_fLifeTimer = 0;
    EXPECT_EQ(bar->GetValueRate("남은시간") > 1, true) << "never set: past its end";
}

TEST_F(ValueTest, WithoutTheRootOrTheGamePageAViewShowsNothingButTheToolShowsAnyway) {
    ValueUI* v = View("StatsPoint", Shows::Text);
    src.Coin(COIN::STATSPOINT, 4);
    // The view is made first and the page removed afterwards, so it is the refresh that finds no
    // page. The tool flag set below lets the same view show again without one.
    Runtime::DestroyNow(*src.page->gameObject());
    EXPECT_EQ(Refresh(*v, Shows::Text), "");
    ZQMainGame::Instance()->m_bManagerTool = true;
    EXPECT_EQ(Refresh(*v, Shows::Text), "4");
    // The source moves to 5 before the root goes, so a refresh that still ran would show up as
    // "5".
    src.Coin(COIN::STATSPOINT, 5);
    Runtime::DestroyNow(*ZQMainGame::Instance()->gameObject());
    EXPECT_EQ(Refresh(*v, Shows::Text), "4") << "no root, no refresh";
}

TEST_F(ValueTest, ACopyBindsItsOwnGetter) {
    ValueUI* original = View("소환레벨", Shows::Text, 1);
    src.Item(260, 0, 6, 0);
    EXPECT_EQ(Refresh(*original, Shows::Text), "6");
    // The original has already been refreshed and so used its getter when it is copied. It is then
    // destroyed, so a getter still tied to it would fail here. The two records hold 6 and 2, which
    // tells a mix-up of the numbers apart.
    ValueUI* copy = Instantiate(*original, src.canvas);
    copy->m_nNumber = 0;
    Runtime::DestroyNow(*original->gameObject());
    src.Item(259, 0, 2, 0);
    EXPECT_EQ(Refresh(*copy, Shows::Text), "2");
}

// -------------------------------------------------------- refreshing ----

TEST_F(ValueTest, BeforeTheGameStartsAViewRefreshesOnlyWhenItFirstStarts) {
    src.Coin(COIN::STATSPOINT, 1);
    // A polling view is used on purpose: its silence then comes from the game's state and not from
    // a missing flag.
    ValueUI* v = Polling("StatsPoint");
    Text* text = v->GetComponent<Text>();
    EXPECT_EQ(text->text(), "") << "not before it starts";
    Runtime::Step();
    EXPECT_EQ(text->text(), "1");
    src.Coin(COIN::STATSPOINT, 2);
    // 30 frames are a full second, more than three polling delays.
    Runtime::Step(30);
    EXPECT_EQ(text->text(), "1") << "polling refreshes nothing before the game starts";
    v->gameObject()->SetActive(false);
    v->gameObject()->SetActive(true);
    EXPECT_EQ(text->text(), "1") << "nor does enabling";

    ZQGlobal::g_bGameStart = true;
    // Setting the flag alone does not refresh the view; it has to be enabled again. The text is
    // read without a frame in between, so enabling must refresh at once.
    v->gameObject()->SetActive(false);
    v->gameObject()->SetActive(true);
    EXPECT_EQ(text->text(), "2") << "once it has started, enabling refreshes";
}

TEST_F(ValueTest, APollingViewRefreshesEveryDelayWhileTheGameRuns) {
    ZQGlobal::g_bGameStart = true;
    src.Coin(COIN::STATSPOINT, 1);
    ValueUI* v = Polling("StatsPoint");
    ValueUI* still = View("StatsPoint", Shows::Text);
    Runtime::Step();
    Text* text = v->GetComponent<Text>();
    ASSERT_EQ(text->text(), "1");
    // a raw change: no currency notice
    src.Coin(COIN::STATSPOINT, 2);
    Runtime::Step(8);  // 0.27 s
    EXPECT_EQ(text->text(), "1");
    Runtime::Step(2);  // past 0.3 s
    EXPECT_EQ(text->text(), "2");
    EXPECT_EQ(still->GetComponent<Text>()->text(), "1") << "a view that does not poll waits";

    ZQGlobal::g_bGameStart = false;
    src.Coin(COIN::STATSPOINT, 3);
    Runtime::Step(30);
    EXPECT_EQ(text->text(), "2") << "polling pauses while the game is not running";
    ZQGlobal::g_bGameStart = true;
    // Ten frames are 0.33 s, just over one delay. The view was not switched off and on, so the
    // same poller must have survived the pause.
    Runtime::Step(10);
    EXPECT_EQ(text->text(), "3");

    // a view made while the game runs is enabled and then started: still one poller
    int refreshes = 0;
    ValueUI* counted = Polling("StatsPoint");
    counted->SetValueFunction([&] {
        ++refreshes;
        return "x";
    });
    // Lets the new view start, and the counter is then reset so that the refreshes from enabling
    // and starting do not count.
    Runtime::Step();
    refreshes = 0;
    Runtime::Step(90);  // 3 s
    // 3 s at one refresh every 0.3 s make 10, give or take one at the edges. A second poller would
    // bring about 20 and break the upper bound.
    EXPECT_GE(refreshes, 9);
    EXPECT_LE(refreshes, 11);
}

TEST_F(ValueTest, ACurrencyChangeRefreshesItsViewsAtOnceAndEachIsListedOnce) {
    ZQCoinManager* coins = ZQCoinManager::Instance();
    // Compared as a difference, since views of the scene may already be on the list.
    const std::size_t before = coins->UpdateDateFunc.size();
    ValueUI* gold = View("Gold", Shows::Text);
    ValueUI* picture = View("Gold", Shows::Sprite);
    for (int i = 0; i < 3; ++i) gold->UpdateData();
    picture->UpdateData();
    EXPECT_EQ(coins->UpdateDateFunc.size(), before + 1) << "once, and the picture never subscribes";
    // AddCoin goes through the manager and so sends the notice, unlike Coin() of the sources. Gold
    // starts at 0 here, so the text becomes 250 with no frame and no direct refresh.
    coins->AddCoin(COIN::GOLD, 250);
    EXPECT_EQ(gold->GetComponent<Text>()->text(), "250");

    // a gone view's entry does nothing
    Runtime::DestroyNow(*gold->gameObject());
    coins->AddCoin(COIN::GOLD, 1);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(ValueTest, LevelUpAndHeroListsTakeTheirViewsOnce) {
    const std::size_t levelUps = src.page->UpdateLevelUPDateFunc.size();
    const std::size_t heroes = ZQHero::Instance()->UpdateDateFunc.size();
    ValueUI* autoSkill = View("자동스킬", Shows::Text);
    // Refreshed twice to show that a second refresh adds no second entry. Together with the skill
    // card view below the list grows by two.
    autoSkill->UpdateData();
    autoSkill->UpdateData();
    View("스킬카드존재하나", Shows::Text)->UpdateData();
    EXPECT_EQ(src.page->UpdateLevelUPDateFunc.size(), levelUps + 2);
    // Changing the flag does not tell the view; the level-up event on the next line does.
    ZQHeroManager::Instance()->m_bAutoPlay = true;
    src.page->UpdateLevelUPEvent();
    EXPECT_EQ(autoSkill->GetComponent<Text>()->text(), "1");

    ValueUI* damage = View("주인공공격력", Shows::Text);
    // A hero stat registers with the hero's own list instead of the page's, again only once for
    // two refreshes.
    damage->UpdateData();
    damage->UpdateData();
    EXPECT_EQ(ZQHero::Instance()->UpdateDateFunc.size(), heroes + 1);
}

TEST_F(ValueTest, OpeningAWindowAndTheMainUIRefreshTheirViews) {
    ValueUI* inside = nullptr;
    wintest::ProbeWindow* w = wintest::MakeWindow(src.canvas, "Probe", [&](GameObject& root, wintest::ProbeWindow&) {
        GameObject* view = CreateUIObject("Value", root.transform().Find("View0")->gameObject());
        view->AddComponent<Text>();
        inside = view->AddComponent<ValueUI>();
        inside->m_szValues = "StatsPoint";
    });
    Runtime::Step();
    // Found again through the finished window. The true includes inactive children, as the window
    // is not open yet.
    inside = w->GetComponentInChildren<ValueUI>(true);
    // Changed after the frame in which the view could start, so only opening the window can bring
    // the 8.
    src.Coin(COIN::STATSPOINT, 8);
    w->Open();
    EXPECT_EQ(inside->GetComponent<Text>()->text(), "8");

    // Placed under the main UI's object, because that is whose views UpdateValuedUI is asked to
    // refresh.
    ValueUI* underUI = View("StatsPoint", Shows::Text, 0, MainUI::Instance()->gameObject());
    src.Coin(COIN::STATSPOINT, 10);
    MainUI::Instance()->UpdateValuedUI();
    EXPECT_EQ(underUI->GetComponent<Text>()->text(), "10");
}

// ------------------------------------------------ counting and popping ----

TEST_F(ValueTest, TheCountingNumberCountsUpToItsValueInHalfASecond) {
    ValueUI* v = View("강화큐브", Shows::Count);
    Text* text = v->GetComponent<Text>();
    v->UpdateData();
    EXPECT_EQ(text->text(), "0") << "a first 0 is written too";
    Runtime::Step(20);
    // Brings the number to a settled 100 first, so that the next count has a known start.
    src.Coin(COIN::CUBE, 100);
    v->UpdateData();
    Runtime::Step(20);
    ASSERT_EQ(text->text(), "100");

    src.Coin(COIN::CUBE, 250);
    v->UpdateData();
    // The refresh only starts the count; the text first moves in a later frame.
    EXPECT_EQ(text->text(), "100");
    std::vector<int> seen;
    for (int f = 0; f < 20; ++f) {
        Runtime::Step();
        seen.push_back(std::stoi(text->text()));
    }
    // The number must not step back on its way. The sixth reading, at 0.2 s of the half second,
    // has to lie strictly between start and target, and the last one must be exactly the target.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen[5], 100);
    EXPECT_LT(seen[5], 250);
    EXPECT_EQ(seen.back(), 250);
    src.Coin(COIN::CUBE, 999);
    v->UpdateData();
    EXPECT_EQ(text->text(), "250") << "starts from where it settled";

    // hidden halfway, it shows the target when it comes back
    Runtime::Step(20);
    src.Coin(COIN::CUBE, 2000);
    v->UpdateData();
    // Six frames are 0.2 s, so the count to 2000 is still under way when the view is switched off.
    // The text must then jump to the target, as a hidden view would otherwise keep a number from
    // the middle of the count.
    Runtime::Step(6);
    v->gameObject()->SetActive(false);
    EXPECT_EQ(text->text(), "2000");
    v->gameObject()->SetActive(true);
    Runtime::Step(20);
    EXPECT_EQ(text->text(), "2000");

    // refreshed while hidden, it lands on the value at once
    v->gameObject()->SetActive(false);
    src.Coin(COIN::CUBE, 3);
    // No frame follows this refresh, so the 3 has to be written directly and not by a count.
    v->UpdateData();
    EXPECT_EQ(text->text(), "3");
    v->gameObject()->SetActive(true);
    src.Coin(COIN::CUBE, 4);
    v->UpdateData();
    Runtime::Step(20);
    EXPECT_EQ(text->text(), "4") << "and counts again afterwards";
}

class ShowHideTest : public ValueTest {
protected:
    ValueUI* PopView() {
        ValueUI* v = wintest::MakeWith<ValueUI>(src.canvas, "Badge", [](GameObject& g, ValueUI& view) {
            view.m_szValues = "메일이왔는가";
            // The kind is set by hand, since the object has no control from which the view could
            // tell it.
            view.m_Type = UITYPE::SHOWHIDE;
            // The child starts inactive, so the tests can see the view switch it on. The lookup by
            // name below depends on the same "Visible".
            CreateUIObject("Visible", &g)->SetActive(false);
        });
        visible = v->transform().Find("Visible")->gameObject();
        return v;
    }
    float Scale() const { return visible->transform().localScale().x; }
    // Set by PopView, so Scale() may be used only after that has run.
    GameObject* visible = nullptr;
};

TEST_F(ShowHideTest, TheVisibleChildPopsInAndOutInAFifthOfASecond) {
    ValueUI* v = PopView();
    ValueUI::g_bMailflag = true;
    v->UpdateData();
    EXPECT_TRUE(visible->activeSelf());
    // The child is switched on at once but starts at scale 0 and grows from there. The flag on the
    // view is set for as long as the pop runs.
    EXPECT_EQ(Scale(), 0);
    EXPECT_TRUE(v->m_bDWTFlag);
    Runtime::Step(3);
    EXPECT_GT(Scale(), 0);
    EXPECT_LT(Scale(), 1);
    // Three and four frames make 0.23 s, just past the fifth of a second, so the pop has ended and
    // the flag is free again.
    Runtime::Step(4);
    EXPECT_EQ(Scale(), 1);
    EXPECT_FALSE(v->m_bDWTFlag);

    ValueUI::g_bMailflag = false;
    v->UpdateData();
    Runtime::Step(3);
    // On the way out the child stays active while it shrinks; it is switched off only at the end.
    EXPECT_TRUE(visible->activeSelf());
    EXPECT_LT(Scale(), 1);
    // a change back while it runs leaves it be until a later refresh
    ValueUI::g_bMailflag = true;
    // This refresh comes while the pop out is running and is passed over, so the child still ends
    // hidden.
    v->UpdateData();
    Runtime::Step(4);
    EXPECT_FALSE(visible->activeSelf());
    // The scale is back at 1 after hiding, so the child is not left shrunk.
    EXPECT_EQ(Scale(), 1);
    EXPECT_FALSE(v->m_bDWTFlag);
    // The value has been yes for a while, but it takes this new refresh to show the child again.
    v->UpdateData();
    EXPECT_TRUE(visible->activeSelf());
}

TEST_F(ShowHideTest, WithoutTheTweenEngineItSwitchesAtOnceAndStaysFree) {
    // Removed before the view is made, so no tween can run and the switch has to work without any
    // frame passing.
    Runtime::DestroyNow(*ZQDoActionManager::Instance()->gameObject());
    ValueUI* v = PopView();
    ValueUI::g_bMailflag = true;
    v->UpdateData();
    EXPECT_TRUE(visible->activeSelf());
    EXPECT_EQ(Scale(), 1);
    // The flag must not stay set here: no tween would end to clear it, and a set flag makes later
    // refreshes do nothing.
    EXPECT_FALSE(v->m_bDWTFlag);
    ValueUI::g_bMailflag = false;
    v->UpdateData();
    EXPECT_FALSE(visible->activeSelf());
    EXPECT_EQ(Scale(), 1);
    EXPECT_FALSE(v->m_bDWTFlag);
    ValueUI::g_bMailflag = true;
    v->UpdateData();
    EXPECT_TRUE(visible->activeSelf()) << "no pending pop blocks the next one";
}


// ------------------------------------------------------- show switch ----

class ShowSwitchTest : public ValueTest {
protected:
    void SetUp() override {
        // The base class comes first, because it makes the canvas that both groups hang on.
        ValueTest::SetUp();
        shown = CreateUIObject("Shown", src.canvas);
        other = CreateUIObject("Other", src.canvas);
    }
    // A switch on the mail badge, with its value view beside it unless told otherwise.
    ZQShowUI* Switch(bool withView, const std::function<void(ZQShowUI&)>& more = {}) {
        return wintest::MakeWith<ZQShowUI>(src.canvas, "Switch", [&](GameObject& g, ZQShowUI& s) {
            if (withView) {
                g.AddComponent<Text>();
                // The value view sits on the same object as the switch, which is where the switch
                // looks for it. Left out, the switch has no value to read.
                g.AddComponent<ValueUI>()->m_szValues = "메일이왔는가";
            }
            // The null entry is deliberate: it shows that the switch passes over empty places in a
            // group.
            s.m_gShowtrue = {shown, nullptr};
            s.m_gShowfalse = {other};
            if (more) more(s);
        });
    }
    std::string Groups() const {
        // Gives both groups in one string, such as "shown/-", so one comparison also catches both
        // being on or both off.
        return std::string(shown->activeSelf() ? "shown" : "-") + "/" + (other->activeSelf() ? "other" : "-");
    }
    GameObject* shown = nullptr;
    GameObject* other = nullptr;
};

TEST_F(ShowSwitchTest, TheGroupsFollowTheValue) {
    ZQShowUI* s = Switch(true);
    EXPECT_EQ(Groups(), "-/other") << "hidden on wake, then the value's group on enable";
    ValueUI::g_bMailflag = true;
    s->UpdateData();
    EXPECT_EQ(Groups(), "shown/-");
    EXPECT_EQ(s->GetComponent<Text>()->text(), "1") << "the value view is refreshed on the way";
    ValueUI::g_bMailflag = false;
    s->UpdateData();
    EXPECT_EQ(Groups(), "-/other");

    // only the text "1" is yes
    s->GetComponent<ValueUI>()->SetValueFunction([] { return "01"; });
    s->UpdateData();
    EXPECT_EQ(Groups(), "-/other");
    // Hides both groups whatever the value is.
    s->AllFalse();
    EXPECT_EQ(Groups(), "-/-");
}

TEST_F(ShowSwitchTest, WithoutAValueViewTheSecondGroupShowsAndWithoutTheGamePageNothingDoes) {
    Switch(false);
    EXPECT_EQ(Groups(), "-/other");

    Runtime::DestroyNow(*src.page->gameObject());
    // Hidden by hand because the first switch has just shown it. The mail flag is also set to yes,
    // so a switch that worked without the page would turn a group on and be seen.
    other->SetActive(false);
    ValueUI::g_bMailflag = true;
    ZQShowUI* s = Switch(true);
    Runtime::Step();
    s->UpdateData();
    EXPECT_EQ(Groups(), "-/-") << "as set when it woke";
}

TEST_F(ShowSwitchTest, AOneShotSwitchGoesATenthOfASecondAfterItFirstSeesYes) {
    ZQShowUI* s = Switch(true, [](ZQShowUI& sw) { sw.m_bFirstUse = true; });
    // The object is kept because the switch removes only itself; afterwards the component pointer
    // must not be used, and the tests ask the object instead.
    GameObject* holder = s->gameObject();
    // Four frames are 0.13 s, longer than the tenth of a second, so a countdown started on wake
    // would already have removed the switch.
    Runtime::Step(4);
    ASSERT_NE(holder->GetComponent<ZQShowUI>(), nullptr) << "not while the value is no";
    ValueUI::g_bMailflag = true;
    s->UpdateData();
    EXPECT_EQ(Groups(), "shown/-");
    // Two frames are 0.07 s, before the limit; two more make 0.13 s, past it.
    Runtime::Step(2);
    EXPECT_NE(holder->GetComponent<ZQShowUI>(), nullptr);
    Runtime::Step(2);
    EXPECT_EQ(holder->GetComponent<ZQShowUI>(), nullptr);

    ValueUI::g_bMailflag = false;
    // The value is back to no and both ways of refreshing the scene are run, so a switch that was
    // still there would change the groups.
    MainUI::Instance()->UpdateShowUI();
    windowsteps::RefreshViews(*src.canvas);
    EXPECT_EQ(Groups(), "shown/-") << "the groups keep the state it left";
}

TEST_F(ShowSwitchTest, APollingSwitchFollowsWhileTheGameRuns) {
    ZQGlobal::g_bGameStart = true;
    Switch(true, [](ZQShowUI& sw) { sw.m_bAutoUpdated = true; });
    Runtime::Step();
    ValueUI::g_bMailflag = true;
    // Ten frames are 0.33 s, and there is no direct refresh, so the change can only come from
    // polling.
    Runtime::Step(10);
    EXPECT_EQ(Groups(), "shown/-");
    ZQGlobal::g_bGameStart = false;
    ValueUI::g_bMailflag = false;
    // A whole second passes with the value at no, long enough for several polls if they were still
    // running.
    Runtime::Step(30);
    EXPECT_EQ(Groups(), "shown/-") << "polling waits for the game";
}

}  // namespace
