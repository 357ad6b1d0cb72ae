// The data-bound list on a small window: rows from a sheet through the
// condition, from the screen's delegates, from a folder and from the row
// views already placed; binding five row views a frame; selection and the
// clicks the window hears; the cursor; the content size of the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/ZQGlobal.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/TestInput.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ListFixture.h"

using namespace engine;
using namespace listtest;

namespace {

const char* kGoods =
    "ID\tNAME\tLEVEL\tGROUP\tCOUNT\n"
    "1\tApple\t1\tfruit\t2\n"
    "2\tBread\t3\tFOOD\t0\n"
    "3\tCake\t3\tfood\t2\n"
    "4\tDates\t5\tfruit\t1\n"
    "5\tEggs\t3.5\tfood\t2\n"
    "6\tFigs\t\tfruit\t3\n";

class ListTest : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        canvas = CreateUIObject("Canvas");
    }

    // A list of `n` rows from the window's delegates: column "NAME" is "r<row>".
    static void Delegates(ScrollListUI& list, int& n) {
        list.m_Type = ScrollListUI::TYPE::LIST;
        list.GetListCount = [&n] { return n; };
        list.GetListColumnCount = [] { return 1; };
        list.GetListColumn = [](int) { return std::string("name"); };
        list.GetListValue = [](int r, int) { return "r" + std::to_string(r); };
    }
    static std::vector<std::string> Names(int from, int to) {
        std::vector<std::string> v;
        for (int i = from; i < to; ++i) v.push_back("r" + std::to_string(i));
        return v;
    }

    GameObject* canvas = nullptr;
};

TEST_F(ListTest, ASheetListShowsExactlyTheRowsItsConditionSelectsInOrder) {
    MakeTables(canvas, "Goods", kGoods);
    Built b = MakeList(canvas, {"ID", "NAME", "LEVEL"}, {}, [](ScrollListUI& l) { l.m_szValues = "goods"; });
    struct Case {
        const char* condition;
        std::vector<std::string> names;
    };
    const std::vector<std::string> all{"Apple", "Bread", "Cake", "Dates", "Eggs", "Figs"};
    const std::vector<Case> cases{
        {"", all},
        {"L", all},  // one character is no condition
        {"&&&", all},
        {"level=", all},  // a column without a value
        {"LEVEL>=3", {"Bread", "Cake", "Dates"}},
        {"LEVEL<=3", {"Apple", "Bread", "Cake"}},
        {"LEVEL>3", {"Dates"}},  // 3.5 is no whole number: compared as text
        {"LEVEL==3", {"Bread", "Cake"}},
        {"level=3", {"Bread", "Cake"}},
        {"LEVEL=3.5", {"Eggs"}},
        {"Group = food && Count > 0", {"Cake", "Eggs"}},
        {"GROUP=FOOD&COUNT>0", {"Cake", "Eggs"}},
        {"NOPE=1", {}},
        {"LEVEL,3", {}},
        {"GROUP=fruit && COUNT>0 && LEVEL>=5", {"Dates"}},  // every clause counts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        b.list->m_szCondition = c.condition;
        b.list->UpdateData(nullptr, true);
        Runtime::Step(2);
        ASSERT_EQ(b.list->GetCount(), static_cast<int>(c.names.size()));
        EXPECT_EQ(ShownTexts(b, "NAME"), c.names);
        EXPECT_EQ(b.emptyBox->activeSelf(), c.names.empty());
    }
    // each row view shows its own row's cells under the column names
    b.list->m_szCondition = "LEVEL>=3";
    b.list->UpdateData(nullptr, true);
    EXPECT_EQ(ShownTexts(b, "ID"), (std::vector<std::string>{"2", "3", "4"}));
    EXPECT_EQ(ShownTexts(b, "LEVEL"), (std::vector<std::string>{"3", "3", "5"}));
    // row views are kept: the list grew to six and hides what it does not need
    EXPECT_EQ(Rows(b).size(), 6u);
}

TEST_F(ListTest, ASourceWithoutRowsShowsTheEmptyBoxAndADelegateListOfNoneLeavesItAlone) {
    Built b = MakeList(canvas, {"NAME"}, {}, [](ScrollListUI& l) { l.m_szValues = "NoSuchSheet"; });
    b.list->UpdateData(nullptr, true);
    EXPECT_TRUE(b.emptyBox->activeSelf());
    EXPECT_TRUE(ShownTexts(b, "NAME").empty());
    EXPECT_EQ(CallsOf({"EmptySlot"}).size(), 1u);  // no row view at the cursor

    int n = 0;
    Delegates(*b.list, n);
    b.emptyBox->SetActive(false);
    b.list->UpdateData(nullptr, true);
    EXPECT_FALSE(b.emptyBox->activeSelf());
    EXPECT_TRUE(ShownTexts(b, "NAME").empty());

    // a pending hook binds even without rows, and runs once on the rows
    int hooked = 0;
    n = 2;
    b.list->UpdateData([&](const Json& rows) { hooked += static_cast<int>(rows->Count()); }, false);
    b.list->UpdateData(nullptr, false);
    EXPECT_EQ(hooked, 2);
}

TEST_F(ListTest, RowViewsAreBoundFivePerFrameAfterEachBuild) {
    int n = 12;
    Built b = MakeList(canvas, {"NAME"}, {}, [&](ScrollListUI& l) { Delegates(l, n); });
    // the texts of the first k row views
    auto first = [&](int k) {
        std::vector<std::string> v;
        for (int i = 0; i < k; ++i) v.push_back(TextOf(Rows(b)[static_cast<std::size_t>(i)]->gameObject(), "NAME"));
        return v;
    };
    for (int build = 0; build < 2; ++build) {
        SCOPED_TRACE(build);
        Calls().clear();
        b.list->UpdateData(nullptr, false);
        // the row views are all there at once; the first five bind inside
        // the build, then five a frame
        ASSERT_EQ(Rows(b).size(), 12u);
        EXPECT_EQ(CallsOf({"SetSlotUI"}).size(), 5u);
        EXPECT_EQ(first(5), Names(0, 5));
        Runtime::Step();
        EXPECT_EQ(CallsOf({"SetSlotUI"}).size(), 10u);
        Runtime::Step();
        EXPECT_EQ(CallsOf({"SetSlotUI"}).size(), 12u);
        EXPECT_EQ(ShownTexts(b, "NAME"), Names(0, 12));
        Runtime::Step(3);
        EXPECT_EQ(CallsOf({"SetSlotUI"}).size(), 12u);
    }
    // fewer rows: the surplus row views hide as the binding reaches them
    n = 7;
    b.list->UpdateData(nullptr, false);
    Runtime::Step(2);
    EXPECT_EQ(ShownTexts(b, "NAME"), Names(0, 7));
    EXPECT_EQ(Rows(b).size(), 12u);
    // with a count of 0 everything binds inside the build
    b.list->WAITCOUNT = 0;
    n = 3;
    Calls().clear();
    b.list->UpdateData(nullptr, false);
    EXPECT_EQ(ShownTexts(b, "NAME"), Names(0, 3));
    EXPECT_EQ(CallsOf({"SetSlotUI"}).size(), 3u);
}

TEST_F(ListTest, AListHiddenInTheMiddleOfABindingFinishesItWhenShownAgain) {
    int n = 12;
    Built b = MakeList(canvas, {"NAME"}, {}, [&](ScrollListUI& l) { Delegates(l, n); });
    b.list->UpdateData(nullptr, false);
    Runtime::Step(3);
    b.list->GetListValue = [](int r, int) { return "s" + std::to_string(r); };
    b.list->UpdateData(nullptr, false);
    b.list->gameObject()->SetActive(false);
    Runtime::Step(3);
    b.list->gameObject()->SetActive(true);
    Runtime::Step(3);
    std::vector<std::string> want;
    for (int i = 0; i < 12; ++i) want.push_back("s" + std::to_string(i));
    EXPECT_EQ(ShownTexts(b, "NAME"), want);

    // a build while hidden binds nothing; its rows stay readable
    b.list->gameObject()->SetActive(false);
    Calls().clear();
    b.list->UpdateData(nullptr, false);
    EXPECT_TRUE(CallsOf({"SetSlotUI"}).empty());
    EXPECT_EQ(b.list->GetString(11, "name"), "s11");
}

TEST_F(ListTest, AListWithoutATemplateOrRowViewBindsNothingAndSaysSo) {
    int n = 2;
    Built b = MakeList(canvas, {"NAME"}, {}, [&](ScrollListUI& l) { Delegates(l, n); });
    Destroy(Rows(b)[0]->gameObject());
    b.list->UpdateData(nullptr, true);
    EXPECT_TRUE(Log::Contains("프리펩이 없다!"));
    EXPECT_EQ(b.list->GetString(1, "NAME"), "r1");
    EXPECT_EQ(CallsOf({"EmptySlot"}).size(), 1u);
}

TEST_F(ListTest, TheCursorRowStaysSelectedAcrossARebuild) {
    int n = 4;
    Built b = MakeList(canvas, {"NAME"}, {}, [&](ScrollListUI& l) { Delegates(l, n); });
    b.list->UpdateData(nullptr, true);
    auto selected = [&] {
        std::vector<int> v;
        for (SlotItemUI* s : Rows(b))
            if (s->m_gSelectBox->activeSelf()) v.push_back(s->m_nNumber);
        return v;
    };
    EXPECT_EQ(selected(), std::vector<int>{0});

    ASSERT_TRUE(TestInput::Click(Rows(b)[2]->gameObject()));
    EXPECT_EQ(b.list->m_nSelect, 2);
    EXPECT_EQ(selected(), std::vector<int>{2});
    EXPECT_EQ(Calls().back(), "OnSelect(2)");

    Calls().clear();
    b.list->GetListValue = [](int r, int) { return "new" + std::to_string(r); };
    b.list->UpdateData(nullptr, true);
    EXPECT_EQ(b.list->m_nSelect, 2);
    EXPECT_EQ(b.list->m_kSelect.Get(), Rows(b)[2]);
    EXPECT_EQ(selected(), std::vector<int>{2});
    EXPECT_EQ(CallsOf({"OnSelect"}), (std::vector<std::string>{"OnSelect(2)", "OnSelect(2)"}));
    EXPECT_EQ(TextOf(Rows(b)[2]->gameObject(), "NAME"), "new2");

    // a button click on another row moves the selection and tells the window
    Rows(b)[3]->OnClick();
    EXPECT_EQ(b.list->m_nSelect, 3);
    EXPECT_EQ(Calls().back(), "OnButtonClick(3)");
    EXPECT_EQ(selected(), std::vector<int>{3});

    // the screens that switch the start click off keep the cursor unclicked
    b.list->m_bStartClick = false;
    b.list->m_nSelect = 1;
    Calls().clear();
    b.list->UpdateData(nullptr, false);
    EXPECT_TRUE(CallsOf({"OnSelect"}).empty());
}

TEST_F(ListTest, StartClickWithTwoClickGivesTheWindowAButtonClickOnEveryBuild) {
    struct Case {
        bool twoClick;
        std::vector<std::string> first, rebuild;
    };
    const std::vector<Case> cases{
        // the start click selects the cursor row, the build then selects it again
        {false, {"OnSelect(0)", "OnSelect(0)"}, {"OnSelect(0)", "OnSelect(0)"}},
        // every selection of the already selected row view is a button click first
        {true,
         {"OnSelect(0)", "OnButtonClick(0)", "OnSelect(0)"},
         {"OnButtonClick(0)", "OnSelect(0)", "OnButtonClick(0)", "OnSelect(0)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.twoClick);
        int n = 3;
        Built b = MakeList(canvas, {"NAME"}, {}, [&](ScrollListUI& l) {
            Delegates(l, n);
            l.m_bTwoClick = c.twoClick;
        });
        b.list->UpdateData(nullptr, true);
        Runtime::Step(2);
        EXPECT_EQ(CallsOf({"OnSelect", "OnButtonClick"}), c.first);
        Calls().clear();
        b.list->UpdateData(nullptr, true);
        Runtime::Step(2);
        EXPECT_EQ(CallsOf({"OnSelect", "OnButtonClick"}), c.rebuild);
    }
}

TEST_F(ListTest, ACursorSetBeforeTheRowsScrollsTheFirstBuildThatPlacesThem) {
    int n = 0;
    Built b = MakeList(canvas, {"NAME"}, {}, [&](ScrollListUI& l) { Delegates(l, n); });
    b.list->UpdateData(nullptr, true);
    b.list->NCursor(5);
    EXPECT_EQ(b.list->NCursor(), 5);
    b.list->UpdateData(nullptr, false);  // still no rows: nothing to scroll to
    EXPECT_EQ(b.list->m_nSelect, 5);

    n = 10;
    b.list->UpdateData(nullptr, false);
    EXPECT_FLOAT_EQ(b.scroll->verticalNormalizedPosition(), 0.5f);
    EXPECT_EQ(b.list->m_nSelect, 5);
    // the cursor scrolls once; later builds leave the player's scroll alone
    b.scroll->verticalNormalizedPosition(0.0f);
    b.list->UpdateData(nullptr, false);
    Runtime::Step(3);
    EXPECT_FLOAT_EQ(b.scroll->verticalNormalizedPosition(), 0.0f);

    // with rows it moves the cursor and scrolls to it at once
    b.list->NCursor(0);
    EXPECT_FLOAT_EQ(b.scroll->verticalNormalizedPosition(), 1.0f);
    b.list->NCursor(5);
    EXPECT_EQ(b.list->m_nSelect, 5);
    EXPECT_FLOAT_EQ(b.scroll->verticalNormalizedPosition(), 0.5f);
}

TEST_F(ListTest, RowsFromTheDelegatesTheRowViewsInPlaceAndAFolder) {
    // delegates: upper-case columns, asked again for every row
    int n = 2;
    Built b = MakeList(canvas, {"NAME", "KIND"}, {}, [&](ScrollListUI& l) { Delegates(l, n); });
    int columnAsks = 0;
    b.list->GetListColumnCount = [&] {
        ++columnAsks;
        return 2;
    };
    b.list->GetListColumn = [](int c) { return std::string(c == 0 ? "name" : "Kind"); };
    b.list->GetListValue = [](int r, int c) { return (c == 0 ? "r" : "k") + std::to_string(r); };
    b.list->UpdateData(nullptr, true);
    EXPECT_EQ(columnAsks, 2);
    EXPECT_FALSE(b.list->m_bCountUpdate);
    EXPECT_EQ(ShownTexts(b, "KIND"), (std::vector<std::string>{"k0", "k1"}));
    EXPECT_TRUE(b.list->IsRecord(1, "kind"));
    // a row view re-reads its row from the delegates
    b.list->GetListValue = [](int r, int c) { return (c == 0 ? "x" : "y") + std::to_string(r); };
    Rows(b)[1]->UpdateSlot();
    EXPECT_EQ(ShownTexts(b, "NAME"), (std::vector<std::string>{"r0", "x1"}));

    // the row views already placed bind as they are, without rows
    b.list->m_Type = ScrollListUI::TYPE::NONE;
    Calls().clear();
    b.list->UpdateData(nullptr, false);
    EXPECT_EQ(ShownTexts(b, "NAME").size(), 2u);
    EXPECT_EQ(CallsOf({"OnSelect"}), std::vector<std::string>{"OnSelect(0)"});
    EXPECT_TRUE(CallsOf({"SetSlotUI"}).empty());

    // a folder of the source project: one row per file, ".meta" skipped
    namespace fs = std::filesystem;
    fs::path src = dataDir / "project";
    fs::create_directories(src / "Resources/Icons");
    for (const char* f : {"sword.png", "sword.png.meta", "shield", "bow.tar.gz"}) std::ofstream(src / "Resources/Icons" / f) << "x";
    Application::dataPath(src.string());
    Built f = MakeList(canvas, {"NAME"}, {}, [](ScrollListUI& l) {
        l.m_Type = ScrollListUI::TYPE::RESOURCE;
        l.m_szValues = "Icons";
    });
    f.list->UpdateData(nullptr, true);
    auto names = ShownTexts(f, "NAME");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"bow.tar", "shield", "sword"}));
    // without the source project there are no rows
    Application::dataPath("");
    Built none = MakeList(canvas, {"NAME"}, {}, [](ScrollListUI& l) {
        l.m_Type = ScrollListUI::TYPE::RESOURCE;
        l.m_szValues = "Icons";
    });
    none.list->UpdateData(nullptr, true);
    EXPECT_EQ(none.list->GetCount(), 0);
    EXPECT_TRUE(none.emptyBox->activeSelf());
}

TEST_F(ListTest, ARowOfASelfRefreshingListRereadsItsRowEveryThreeSecondsWhileShownDuringPlay) {
    int n = 2;
    std::string value = "a";
    Built b = MakeList(canvas, {"NAME"}, {}, [&](ScrollListUI& l) {
        Delegates(l, n);
        l.GetListValue = [&value](int r, int) { return value + std::to_string(r); };
        l.m_bRefrshLoof = true;
    });
    b.list->UpdateData(nullptr, false);
    EXPECT_EQ(ShownTexts(b, "NAME"), (std::vector<std::string>{"a0", "a1"}));
    value = "b";
    Runtime::Step(80);
    EXPECT_EQ(ShownTexts(b, "NAME"), (std::vector<std::string>{"a0", "a1"}));
    Runtime::Step(12);
    EXPECT_EQ(ShownTexts(b, "NAME"), (std::vector<std::string>{"b0", "b1"}));

    // hidden, the refresh stops; shown again during play, it starts over at once
    b.list->gameObject()->SetActive(false);
    value = "c";
    Runtime::Step(100);
    ZQGlobal::g_bGameStart = true;
    b.list->gameObject()->SetActive(true);
    EXPECT_EQ(ShownTexts(b, "NAME"), (std::vector<std::string>{"c0", "c1"}));
    // duplicate column names keep the first and are reported once
    b.list->GetListColumnCount = [] { return 2; };
    b.list->UpdateData(nullptr, false);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1);
}

TEST_F(ListTest, CellReadersAnswerMissingRowsAndCellsWithNeutralValues) {
    Built b = MakeList(canvas, {"NAME"});
    ScrollListUI& l = *b.list;
    Json rows = ParseJson(R"([{"PRICE":"1,000","NAME":"a","NOTHING":null,"WHEN":"2024-05-06T10:00:00","BAD":"soon"},
                              {"LIST":["x","y"],"EMPTY":[],"NULLFIRST":[null,"z"]}])");
    ASSERT_TRUE(l.MakeJsData(rows));
    EXPECT_EQ(l.GetInt(0, "price"), 1000);
    EXPECT_FLOAT_EQ(l.GetFloat(0, "Price"), 1000.0f);
    EXPECT_EQ(l.GetInt(0, "missing"), 0);
    EXPECT_EQ(l.GetInt(9, "price"), 0);
    EXPECT_EQ(l.GetString(-1, "name"), "");
    EXPECT_EQ(l.GetString(0, "name"), "a");
    EXPECT_TRUE(l.IsRecord(0, "nothing"));  // a null cell is there
    EXPECT_EQ(l.GetString(0, "nothing"), "");
    EXPECT_FALSE(l.IsRecord(0, "missing"));
    EXPECT_EQ(l.GetDateTime(0, "when"), MakeDate(2024, 5, 6, 10));
    EXPECT_EQ(l.GetDateTime(0, "bad"), MinDate());
    EXPECT_EQ(l.GetDateTime(5, "when"), MinDate());
    EXPECT_EQ(l.GetJObject(7), nullptr);
    l.SetString(0, "new", "v");
    EXPECT_EQ(l.GetString(0, "NEW"), "v");
    l.SetString(7, "new", "v");  // no row: nothing
    EXPECT_EQ(l.GetCount(), 2);

    // server rows keep their keys, and a list cell reads as its first element
    l.m_Type = ScrollListUI::TYPE::DB;
    EXPECT_EQ(l.GetString(0, "PRICE"), "1,000");
    EXPECT_EQ(l.GetString(0, "price"), "");
    EXPECT_EQ(l.GetString(1, "LIST"), "x");
    EXPECT_EQ(l.GetString(1, "EMPTY"), "");
    EXPECT_NE(l.GetString(1, "NULLFIRST").find("z"), std::string::npos);

    // a null row or a refused one never enters the rows
    l.CBCheckData = [](const Json& row) { return !row->Has("SKIP"); };
    EXPECT_FALSE(l.MakeJsData(ParseJson(R"([null, {"SKIP":1}])")));
    EXPECT_EQ(l.GetCount(), 0);
    EXPECT_FALSE(l.MakeJsData(nullptr));
}

TEST_F(ListTest, TheContentIsSizedForTheGridAndScrollsOnlyWhenItOverflows) {
    using C = GridLayoutGroup::Constraint;
    using A = GridLayoutGroup::Axis;
    struct Case {
        bool vertical;
        C constraint;
        A axis;
        int count;  // the constraint's count
        int rows;
        Vector2 size;
    };
    // cells 100 x 100, spacing 10, padding left 3 and top 5, grid 350 x 350
    const std::vector<Case> cases{
        {true, C::FixedColumnCount, A::Horizontal, 3, 7, {3 * 110 + 3, 3 * 110 + 5}},
        {true, C::FixedRowCount, A::Vertical, 3, 7, {3 * 110 + 3, 3 * 110 + 5}},
        {true, C::Flexible, A::Horizontal, 0, 7, {3 * 110 + 3, 3 * 110 + 5}},  // 350 / 110 = 3 a line
        {true, C::Flexible, A::Vertical, 0, 7, {7 * 110 + 3, 7 * 110 + 5}},
        {false, C::FixedRowCount, A::Horizontal, 3, 7, {2 * 110 + 3, 2 * 110 + 5}},  // cut down, not up
        {false, C::Flexible, A::Vertical, 0, 7, {2 * 110 + 3, 2 * 110 + 5}},
        {false, C::Flexible, A::Horizontal, 0, 7, {7 * 110 + 3, 7 * 110 + 5}},
        {true, C::FixedColumnCount, A::Horizontal, 3, 0, {3, 5}},
    };
    Built b = MakeList(canvas, {"NAME"});
    GridLayoutGroup& g = *b.grid;
    g.cellSize({100, 100});
    g.spacing({10, 10});
    g.padding({3, 0, 5, 0});
    RectTransform::Of(b.content)->sizeDelta({350, 350});
    b.list->m_kGrid = &g;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.vertical << " " << static_cast<int>(c.constraint) << " "
                                          << static_cast<int>(c.axis) << " " << c.rows);
        b.scroll->vertical(c.vertical);
        b.scroll->horizontal(!c.vertical);
        g.constraint(c.constraint);
        g.startAxis(c.axis);
        if (c.count) g.constraintCount(c.count);
        Vector2 s = b.list->CalGridSize(c.rows);
        EXPECT_FLOAT_EQ(s.x, c.size.x);
        EXPECT_FLOAT_EQ(s.y, c.size.y);
    }
    // a step of 0 puts one cell a line
    g.cellSize({0, 0});
    g.spacing({0, 0});
    b.scroll->vertical(true);
    g.constraint(C::Flexible);
    g.startAxis(A::Horizontal);
    EXPECT_FLOAT_EQ(b.list->CalGridSize(4).y, 5);

    // after a build: the content takes the height, scrolling and the blind
    // box follow whether it is taller than the view (250)
    int n = 2;
    Built v = MakeList(canvas, {"NAME"}, {}, [&](ScrollListUI& l) { Delegates(l, n); });
    GameObject* blind = CreateUIObject("Blind", v.list->gameObject());
    v.list->m_gBrindBox = blind;
    v.list->UpdateData(nullptr, false);
    EXPECT_FLOAT_EQ(RectTransform::Of(v.content)->sizeDelta().y, 200);
    EXPECT_FALSE(v.scroll->enabled());
    EXPECT_FALSE(blind->activeSelf());
    n = 3;
    v.list->UpdateData(nullptr, false);
    EXPECT_FLOAT_EQ(RectTransform::Of(v.content)->sizeDelta().y, 300);
    EXPECT_TRUE(v.scroll->enabled());
    EXPECT_TRUE(blind->activeSelf());
    // a fixed content is left alone
    v.list->m_bFixMove = true;
    n = 9;
    v.list->UpdateData(nullptr, false);
    EXPECT_FLOAT_EQ(RectTransform::Of(v.content)->sizeDelta().y, 300);
}

}  // namespace
