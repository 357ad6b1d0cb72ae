// The translation table: the packed language sheet through the real start-up,
// then small server copies of the sheet for the rules on rows, blanks and
// row indexes, the language choice and the hook the time texts read.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/ZQLocalization.h"
#include "data/ZQTableManager.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "lib/FileLoader.h"
#include "lib/ZQLib.h"
#include "tests/support/GameFixture.h"

namespace {

constexpr const char* kHeader = "No\tname\tKorea\tEnglish\t중국어\tJapanese\t인도네시아\n";

class Localisation : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ZQLib::g_Localize = nullptr;
        BootToGame();
        engine::Runtime::Step();  // the root's start sends "Create": the pack loads
        loc = ZQLocalization::Instance();
        ASSERT_NE(loc, nullptr);
        ASSERT_NE(ZQTableManager::Instance(), nullptr);
    }
    void TearDown() override {
        ZQLib::g_Localize = nullptr;
        GameFixture::TearDown();
    }

    // The sheet update: the packed sheets, or a server copy of the language sheet over them.
    static void BuildSheets(const std::string& languageSheet = {}) {
        engine::Json reply = engine::MakeObject();
        if (!languageSheet.empty()) {
            engine::Json e = engine::MakeObject();
            e->Add("Name", ZQLocalization::kSheet);
            e->Add("Filedata", languageSheet);
            engine::Json list = engine::MakeArray();
            list->Push(e);
            reply->Add("CSVFile", list);
        }
        ZQTableManager::Instance()->ReceiveCSV(reply);
    }

    ZQLocalization* loc = nullptr;
};

TEST_F(Localisation, BeforeTheBuildTextsShowTrimmedAndTheHookIsUnset) {
    EXPECT_EQ(loc->GetDataCount(), 0);
    EXPECT_EQ(loc->GetLanguage("  취소 "), "취소");
    EXPECT_EQ(loc->GetLanguage(""), "");
    EXPECT_EQ(loc->GetLanguage(1), "");
    EXPECT_FALSE(ZQLib::g_Localize);
    EXPECT_EQ(loc->GetCount(), 5);
}

TEST_F(Localisation, EachLanguageReadsItsColumnOfThePackedSheet) {
    BuildSheets();
    struct Case {
        int language;
        const char* cancel;     // row "취소"
        const char* optpower1;  // row whose Korea cell differs from its name
    } cases[] = {
        {0, "취소", "추가 공격력 : 공격력이 증가합니다"},
        {1, "Cancel", nullptr},
        {2, "取消", nullptr},
        {3, "キャンセル", nullptr},
        {4, "Batal", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        loc->SetLanguage(c.language);
        EXPECT_EQ(loc->m_nSelect, c.language);
        EXPECT_EQ(FileLoader::GetInt("Language"), c.language);
        EXPECT_EQ(loc->GetLanguage(" 취소\t"), c.cancel);
        if (c.optpower1) {
            EXPECT_EQ(loc->GetLanguage("optpower1"), c.optpower1);
        }
        EXPECT_EQ(loc->GetLanguage(loc->GetLanguageNumber("취소")), c.cancel);
        ASSERT_TRUE(ZQLib::g_Localize);
        EXPECT_EQ(ZQLib::g_Localize("취소"), c.cancel);
    }
    EXPECT_EQ(loc->GetDataCount(), 533);
}

TEST_F(Localisation, RowsBlanksAndIndexesOfASmallSheet) {
    BuildSheets(std::string(kHeader) +
                "1\t 골드 \t골드\tGold\t金币\tゴールド\tEmas\n"
                "2\t빈칸\t빈칸\t\t空\t空\tKosong\n"
                "3\t골드\t골드2\tGold again\t\t\t\n"
                "4\t{0}일{1}시\t{0}일{1}시\t{0}d {1}h\t\t\t\n"
                "5\t\t\tghost\t\t\t\n");
    loc->SetLanguage(1);

    EXPECT_EQ(loc->GetLanguage("  골드  "), "Gold");     // trimmed, then found
    EXPECT_EQ(loc->GetLanguage("  은화  "), "은화");     // no row: itself, trimmed
    EXPECT_EQ(loc->GetLanguage("빈칸"), "");             // a row with an empty cell shows empty
    EXPECT_EQ(loc->GetLanguage(""), "");                 // even with a row of empty name
    EXPECT_EQ(loc->GetLanguage("   "), "ghost");         // blanks trim to that row's name

    // the repeated name keeps its first row and still takes up index 3
    EXPECT_EQ(loc->GetLanguageNumber("골드"), 1);
    EXPECT_EQ(loc->GetLanguageNumber(" 골드"), 0);  // no trimming here
    EXPECT_EQ(loc->GetLanguageNumber("{0}일{1}시"), 4);
    EXPECT_EQ(loc->GetLanguageNumber("은화"), 0);
    EXPECT_EQ(loc->GetLanguageNumber(""), 5);  // the row of empty name is a row like any other
    EXPECT_EQ(loc->GetLanguageNumber("   "), 0);
    EXPECT_EQ(loc->GetLanguage(3), "");
    EXPECT_EQ(loc->GetLanguage(4), "{0}d {1}h");
    EXPECT_EQ(loc->GetLanguage(0), "");
    EXPECT_EQ(loc->GetLanguage(2000), "");
    EXPECT_EQ(loc->GetLanguage(-1), "");
    EXPECT_EQ(loc->GetDataCount(), 4);

    // the time texts read the table through the hook
    EXPECT_EQ(ZQLib::GetTimeString(90000), "1d 1h");
    EXPECT_EQ(ZQLib::GetTimeString(61), "01:01");  // no row for its pattern

    // Korean reads the "Korea" column, not the name
    loc->SetLanguage(0);
    EXPECT_EQ(loc->GetLanguage("골드"), "골드");
    EXPECT_EQ(loc->GetLanguage("빈칸"), "빈칸");
}

TEST_F(Localisation, TheLanguageIsClampedAndAHandEditedOneShowsSourceTexts) {
    BuildSheets();
    for (auto [asked, chosen] : std::vector<std::pair<int, int>>{{7, 4}, {-1, 0}, {5, 4}}) {
        SCOPED_TRACE(asked);
        loc->SetLanguage(asked);
        EXPECT_EQ(loc->m_nSelect, chosen);
        EXPECT_EQ(FileLoader::GetInt("Language"), chosen);
    }

    FileLoader::SetInt("Language", 9);
    loc->MakeTable();
    EXPECT_EQ(loc->m_nSelect, 9);
    EXPECT_EQ(loc->GetLanguage(" 취소 "), "취소");
    EXPECT_EQ(loc->GetLanguage("optpower1"), "optpower1");
    EXPECT_EQ(loc->GetDataCount(), 533);
}

TEST_F(Localisation, ASheetWithoutTheLanguageColumnLeavesTextsUntranslated) {
    BuildSheets("No\tname\tKorea\tEnglish\n1\t취소\t취소\tCancel\n");
    loc->SetLanguage(4);
    EXPECT_EQ(loc->GetDataCount(), 0);
    EXPECT_EQ(loc->GetLanguage("취소"), "취소");
    EXPECT_TRUE(engine::Log::Contains("인도네시아"));

    loc->SetLanguage(1);  // the columns it has still work
    EXPECT_EQ(loc->GetLanguage("취소"), "Cancel");
}

TEST_F(Localisation, TheHookIsClearedWhenTheManagerGoes) {
    BuildSheets(std::string(kHeader) + "1\t{0}일{1}시\t{0}일{1}시\t{0}d {1}h\t\t\t\n");
    loc->SetLanguage(1);
    ASSERT_EQ(ZQLib::GetTimeString(90000), "1d 1h");

    engine::Runtime::DestroyNow(*loc);
    EXPECT_FALSE(ZQLib::g_Localize);
    EXPECT_EQ(ZQLib::GetTimeString(90000), "1일1시");
}

}  // namespace
