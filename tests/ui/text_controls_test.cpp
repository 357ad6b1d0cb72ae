// The text, image and layout controls: what a text control draws (made from
// its stored text at each read), pictures by item id and by name, the
// designers' layout, and the text whose width follows it inside a row.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/ZQHero.h"
#include "data/GITEMDATA.h"
#include "data/ZQArrayManager.h"
#include "data/ZQLocalization.h"
#include "data/ZQResourceManager.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TestInput.h"
#include "tests/support/GameFixture.h"
#include "ui/ChangeNameUI.h"
#include "ui/MainUI.h"
#include "ui/UILayout.h"
#include "ui/ZQImage.h"
#include "ui/ZQText.h"

using namespace engine;
using TT = ZQText::TEXTTYPE;

namespace {

// Gives the text and layout tests a live localisation manager with a table they fill themselves. A
// test adds rows with Translate, builds controls with MakeText, sets their fields and then
// compares what the control returns, measures or draws.
class TextControls : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The manager is created after the base set-up and before any control exists, so every
        // text a test makes can find it on its first read.
        loc = GameObject::Create("ZQLocalization")->AddComponent<ZQLocalization>();
    }

    // A row of the language table: source text -> what it reads as.
    void Translate(const std::string& source, const std::string& shown) {
        // The row number comes from the table size: the first source gets row 1, the second row 2.
        // Add each source once; a repeated source does not grow the table, so the next new source
        // would be given the same row and overwrite its text.
        const int32_t row = static_cast<int32_t>(loc->m_kData.size()) + 1;
        loc->m_kData[source] = row;
        loc->m_kList[static_cast<std::size_t>(row)] = shown;
    }

    // The fields are written after the component is added, so the control is already alive with
    // its default type when they change. The object name "Label" matters: the DumpShown checks
    // search for it. A null parent makes a top-level object.
    static ZQText* MakeText(TT type, std::string header = {}, std::string tail = {}, GameObject* parent = nullptr) {
        auto* t = CreateUIObject("Label", parent)->AddComponent<ZQText>();
        t->m_kTextType = type;
        t->m_Header = std::move(header);
        t->m_Tail = std::move(tail);
        return t;
    }

    // Not owned: the component belongs to its game object. Once a test destroys that object, the
    // pointer must not be used again.
    ZQLocalization* loc = nullptr;
};

// Compares component by component with a tolerance of 0.001, since scaled positions are floats.
// The Vector3 form uses this one for x and y and adds z.
bool Near(Vector2 a, Vector2 b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; }
bool Near(Vector3 a, Vector3 b) { return Near(Vector2{a.x, a.y}, Vector2{b.x, b.y}) && std::abs(a.z - b.z) < 1e-3f; }

}  // namespace

// ---------------------------------------------------------------- text ----

TEST_F(TextControls, TheShownTextIsMadeFromTheStoredTextByType) {
    // The key is the whole pattern, header + "{0}" + tail, not the finished text. The tail " 골드"
    // therefore needs the key "{0} 골드", with the space kept.
    Translate("Lv.{0}", "Level {0}!");
    Translate("{0} 골드", "{0} gold");
    Translate("치명 {0}", "Critical {0}");
    // The table holds a backslash followed by the letter n, two characters; the control must turn
    // them into a real line break.
    Translate("안녕", "Hello\\nWorld");
    struct Case {
        TT type;
        const char* header;
        const char* tail;
        const char* stored;
        const char* shown;
    } cases[] = {
        {TT::NORMAL, "Lv.", "", "7", "Level 7!"},
        {TT::NORMAL, "Hp ", "", "7", "Hp 7"},  // no translation: the pattern as it is
        {TT::NORMAL, "", "", "그냥", "그냥"},
        {TT::NUMBER, "", "", "1234567", "1,234,567"},
        {TT::NUMBER, "", " 골드", "1234567.4", "1,234,567 gold"},
        {TT::NUMBER, "", "", "abc", "0"},
        {TT::NUMBER, "", "", "max", "MAX"},
        {TT::NUMBER, "", "", "-2500", "-2,500"},
        {TT::NUMBER_ZERO, "", "", "0", ""},
        {TT::NUMBER_ZERO, "", "", "none", ""},
        {TT::NUMBER_ZERO, "", "", "12.6", "13"},
        {TT::NUMBER_ZERO, "", " 골드", "4000", "4,000 gold"},
        {TT::PERCENT, "치명 ", "", "0.256", "Critical 25.6%"},
        {TT::PERCENT, "", "", "1", "100.0%"},
        {TT::PERCENT, "", "", "Max", "MAX"},
        {TT::TRANSTEXT, "", "", "안녕", "Hello\nWorld"},
        {TT::TRANSTEXT, "[", "]", "안녕", "[Hello\nWorld]"},
        {TT::TRANSTEXT, "", "", "  모름 ", "모름"},  // a missing row shows the source, trimmed
        {static_cast<TT>(9), "Lv.", "", "7", "7"},
    };
    // Two cases traced: 1234567.4 is rounded and grouped to "1,234,567", then put in the
    // translated "{0} gold"; 0.256 becomes "25.6%" and then "Critical 25.6%". The unknown type 9
    // skips the pattern altogether, so "7" stays "7" although "Lv.{0}" has a translation.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ZQText* t = MakeText(c.type, c.header, c.tail);
        t->text(c.stored);
        EXPECT_EQ(t->text(), c.shown);
        EXPECT_EQ(t->GetValue(c.stored), c.shown);
        // The stored text must stay raw. If the shown form were written back, the next read would
        // format "1,234,567" or "Level 7!" a second time.
        EXPECT_EQ(t->m_szLocalText, c.stored);
    }
}

TEST_F(TextControls, TheEngineDrawsTheGetterAndFollowsLanguageHeaderAndTypeAtEveryRead) {
    ZQText* t = MakeText(TT::NORMAL, "Lv.");
    t->fontSize(10);
    t->text("7");
    EXPECT_NE(TestInput::DumpShown().find("Label \"Lv.7\""), std::string::npos);
    // At font size 10 a narrow character is 5 wide, so "Lv.7" gives 20. Measuring the stored "7"
    // would give only 5.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 4 * 5.0f);  // measured on what is drawn

    // nothing is stored again: the next read already shows the change
    Translate("Lv.{0}", "{0} 레벨");
    EXPECT_EQ(t->text(), "7 레벨");
    // With an empty header the pattern becomes "{0}%", which has no row in the table, so it is
    // used as it stands.
    t->m_Header = "";
    t->m_Tail = "%";
    EXPECT_EQ(t->text(), "7%");
    t->m_kTextType = TT::NUMBER;
    t->text("98765");
    EXPECT_NE(TestInput::DumpShown().find("Label \"98,765%\""), std::string::npos);
    // The parsed number is kept apart from the shown text: grouping and the "%" tail do not reach
    // it.
    EXPECT_DOUBLE_EQ(t->m_kNumber, 98765);
    EXPECT_DOUBLE_EQ(t->GetNumber(), 98765);
}

// The fallback is the raw stored text, not a half-formatted one. That is why the cases expect
// "1500" for number and percent types too, and not "1,500" or "150000.0%".
TEST_F(TextControls, AMalformedPatternShowsTheStoredTextInsteadOfFailing) {
    struct Case {
        TT type;
        const char* header;
        const char* tail;
        const char* translation;  // of the pattern, when set
    } cases[] = {
        {TT::NORMAL, "{", "", nullptr},
        {TT::NORMAL, "", "}", nullptr},
        {TT::NUMBER, "Lv.{1}", "", nullptr},  // a value that is not given
        {TT::PERCENT, "{x", "", nullptr},
        {TT::TRANSTEXT, "}", "{", nullptr},
        {TT::NORMAL, "Hp ", "", "{0 hp"},  // a broken translation
        {TT::NUMBER_ZERO, "Hp ", "", "hp {0} }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.header) + "{0}" + c.tail);
        // Leaves the table with at most the row of the current case. The last two cases share the
        // key "Hp {0}", and the untranslated ones must fall back to their own pattern.
        loc->m_kData.clear();
        if (c.translation) Translate(std::string(c.header) + "{0}" + c.tail, c.translation);
        ZQText* t = MakeText(c.type, c.header, c.tail);
        EXPECT_NO_THROW(t->text("1500"));
        EXPECT_EQ(t->text(), "1500");
        EXPECT_NE(TestInput::DumpShown().find("\"1500\""), std::string::npos);
    }
}

TEST_F(TextControls, WithoutTheLocalisationManagerTheStoredTextShows) {
    Translate("Lv.{0}", "Level {0}");
    ZQText* t = MakeText(TT::NUMBER, "Lv.");
    t->text("max");
    // "max" becomes the bare "MAX": the header "Lv." is not put in front, even though its pattern
    // has a translation.
    EXPECT_EQ(t->text(), "MAX");
    // The read right after this already sees the manager gone, with no frame between. From then on
    // the type has no effect: "max" stays in lower case and "1234" gets neither comma nor header.
    Destroy(loc->gameObject());
    EXPECT_EQ(t->text(), "max");
    t->text("1234");
    EXPECT_EQ(t->text(), "1234");
}

// The order is translation first, then the name: the source is looked up with "@User" still in it,
// and the placeholders are replaced in the result. The "[" and "]" are set to show that this path
// ignores header and tail.
TEST_F(TextControls, ATranslatedTextWithANameWidgetTakesTheNicknameAndNoPattern) {
    Translate("@User님 환영", "Welcome @User, @User!");
    ZQText* t = MakeText(TT::TRANSTEXT, "[", "]");
    t->AddComponent<ChangeNameUI>();
    t->text("@User님 환영");
    EXPECT_EQ(t->text(), "");  // no hero before login

    // The nickname is the name of the hero's game object. The text was stored before the hero
    // existed, so the same read that gave an empty string now finds him.
    GameObject::Create("Kim")->AddComponent<ZQHero>();
    EXPECT_EQ(t->text(), "Welcome Kim, Kim!");
    t->text("이름없음");
    EXPECT_EQ(t->text(), "이름없음");  // no "@": unchanged, and still no frame
}

TEST_F(TextControls, EnablingTakesTheGameFontEachTime) {
    ZQText* t = MakeText(TT::NORMAL);
    EXPECT_EQ(t->font(), "NotoSansCJKkr-Bold");
    t->font("Other");
    // Switching off and on runs the enabling again, which overwrites a font set by hand.
    t->gameObject()->SetActive(false);
    t->gameObject()->SetActive(true);
    EXPECT_EQ(t->font(), "NotoSansCJKkr-Bold");
}

// Storing a text must both resize the label and lay out the row again in the same call; otherwise
// the icon would overlap a longer price until the next frame.
TEST_F(TextControls, AWidthFollowingTextRelaysItsRowAtOnce) {
    auto* row = CreateUIObject("Row");
    RectTransform::Of(row)->sizeDelta({400, 40});
    row->AddComponent<HorizontalLayoutGroup>()->spacing(10);
    ZQText* price = MakeText(TT::NUMBER, "", " G", row);
    price->fontSize(20);
    price->TextSizeFix = true;
    auto* icon = CreateUIObject("Icon", row);
    RectTransform::Of(icon)->sizeDelta({30, 30});
    // Lets the first layout settle, so the positions checked below come from the text change
    // alone.
    Runtime::Step();

    price->text("1000");  // drawn "1,000 G": 7 narrow characters of 10
    auto* rt = RectTransform::Of(price->gameObject());
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 70);
    EXPECT_FLOAT_EQ(rt->sizeDelta().y, 100);  // height unchanged
    // the icon moved behind the text in the same call, before any frame
    EXPECT_FLOAT_EQ(RectTransform::Of(icon)->anchoredPosition().x, 70 + 10 + 15);

    price->text("5");
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 30);
    EXPECT_FLOAT_EQ(RectTransform::Of(icon)->anchoredPosition().x, 30 + 10 + 15);

    // without the switch the size is the designer's
    price->TextSizeFix = false;
    // "123,456,789 G" has 13 characters and would need a width of 130, so an unchanged 30 proves
    // the switch is off.
    price->text("123456789");
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 30);
}

// ---------------------------------------------------------------- layout ----

TEST_F(TextControls, TheDesignLayoutPlacesThreeTimesLargerFromTheScreenCentre) {
    auto* root = CreateUIObject("MainUI");
    root->AddComponent<MainUI>();
    root->transform().localPosition({5, 5, 0});  // the root's own offset is not taken off
    auto* panel = CreateUIObject("Panel", root);
    panel->transform().localPosition({100, -50, 0});
    struct Case {
        GameObject* parent;
        Vector2 pos, size;
        Vector3 local;
        Vector2 sized;
    } cases[] = {
        {root, {0, 0}, {360, 640}, {0, 0, 0}, {1080, 1920}},
        {root, {10, 20}, {100, 40}, {-360, 840, 0}, {300, 120}},
        {panel, {10, 20}, {100, 40}, {-460, 890, 0}, {300, 120}},
        {nullptr, {10, 20}, {100, 40}, {-360, 840, 0}, {300, 120}},  // no root: up to the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.local.x);
        ZQText* t = MakeText(TT::NORMAL, "", "", c.parent);
        auto* rt = RectTransform::Of(t->gameObject());
        // Stretched anchors and a scale of 2 are set on purpose, so the checks below fail unless
        // Apply resets both.
        rt->anchorMin({0, 0});
        rt->anchorMax({1, 1});
        t->transform().localScale({2, 2, 2});
        t->Pos = c.pos;
        t->Size = c.size;
        t->Apply();
        EXPECT_TRUE(Near(t->transform().localPosition(), c.local));
        EXPECT_TRUE(Near(rt->sizeDelta(), c.sized));
        EXPECT_TRUE(Near(rt->anchorMin(), {0.5f, 0.5f}));
        EXPECT_TRUE(Near(rt->anchorMax(), {0.5f, 0.5f}));
        EXPECT_TRUE(Near(t->transform().localScale(), {1, 1, 1}));
        Runtime::Step();  // the rect keeps what was written
        EXPECT_TRUE(Near(t->transform().localPosition(), c.local));
    }
}

TEST_F(TextControls, TheTextLayoutSetsOutlinesFontSizeAndOverflow) {
    ZQText* t = MakeText(TT::NORMAL);
    t->fontSize(14);
    t->resizeTextForBestFit(true);
    // A zero width stops the whole Apply, outline and font size included, not just the resizing.
    t->Size = {0, 40};  // no width: nothing changes
    t->m_bOutline = true;
    t->Apply();
    EXPECT_EQ(t->gameObject()->GetComponents<Outline>().size(), 0u);
    EXPECT_EQ(t->fontSize(), 14);

    t->Size = {100, 40};
    // The size is tripled and then cut to a whole number: 10.9 * 3 = 32.7 gives 32. Cutting first
    // would give 30.
    t->Fontsize = 10.9f;
    t->Apply();
    t->Apply();
    auto outlines = t->gameObject()->GetComponents<Outline>();
    ASSERT_EQ(outlines.size(), 1u);  // the one outline is reused
    EXPECT_EQ(outlines[0]->effectColor(), Color::black());
    EXPECT_TRUE(Near(outlines[0]->effectDistance(), {2, 1}));
    EXPECT_EQ(t->fontSize(), 32);
    EXPECT_EQ(t->horizontalOverflow(), HorizontalWrapMode::Overflow);
    EXPECT_EQ(t->verticalOverflow(), VerticalWrapMode::Overflow);
    EXPECT_FALSE(t->resizeTextForBestFit());

    t->m_bOutline2 = true;  // one more every time
    // A design font size of 0 leaves the current 32. The two calls add two outlines to the reused
    // one, which makes 3.
    t->Fontsize = 0;
    t->Apply();
    t->Apply();
    EXPECT_EQ(t->gameObject()->GetComponents<Outline>().size(), 3u);
    EXPECT_EQ(t->fontSize(), 32);
}

TEST_F(TextControls, ImageLayoutTakesOpacityAndParentApplyFillsTheParent) {
    auto atlas = Resources::Load<SpriteAtlas>("Atlas/ZQAtlas");
    ASSERT_TRUE(atlas);
    auto* root = CreateUIObject("MainUI");
    root->AddComponent<MainUI>();
    auto* frame = CreateUIObject("Frame", root);
    auto* img = CreateUIObject("Pic", frame)->AddComponent<ZQImage>();
    img->color({0.2f, 0.4f, 0.6f, 1});
    img->Pos = {10, 20};
    img->Size = {100, 40};
    img->Opacity = 0.5f;
    img->Apply();
    EXPECT_FLOAT_EQ(img->color().a, 1);  // no picture: the colour stays
    img->sprite(atlas->GetSprite("gold"));
    img->Apply();
    // Only alpha is taken from Opacity; red, green and blue stay as they were.
    EXPECT_EQ(img->color(), Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_TRUE(Near(img->transform().localPosition(), {-360, 840, 0}));

    // The design rectangle moves from the image to its parent. The image is then stretched with
    // anchors 0 to 1 and a zero sizeDelta, so its rect equals the parent's 300 x 120.
    img->ParentApply();
    EXPECT_TRUE(Near(frame->transform().localPosition(), {-360, 840, 0}));
    EXPECT_TRUE(Near(RectTransform::Of(frame)->sizeDelta(), {300, 120}));
    auto* rt = img->rectTransform();
    EXPECT_TRUE(Near(rt->anchorMin(), {0, 0}));
    EXPECT_TRUE(Near(rt->anchorMax(), {1, 1}));
    EXPECT_TRUE(Near(rt->sizeDelta(), {0, 0}));
    EXPECT_TRUE(Near(rt->anchoredPosition(), {0, 0}));
    EXPECT_TRUE(Near(Vector2{rt->rect().width, rt->rect().height}, {300, 120}));
}

TEST_F(TextControls, UILayoutCapturesThePictureAndAtStartRestoresItAndLeaves) {
    auto* res = GameObject::Create("ZQResourceManager")->AddComponent<ZQResourceManager>();
    res->m_SpriteAtlas = Resources::Load<SpriteAtlas>("Atlas/ZQAtlas");
    ASSERT_TRUE(res->m_SpriteAtlas);

    // the tool's run: the anchors stay, the picture's name is kept
    auto* g = CreateUIObject("Banner");
    auto* rt = RectTransform::Of(g);
    rt->anchorMin({0, 1});
    rt->anchorMax({0, 1});
    auto* image = g->AddComponent<Image>();
    image->sprite(res->m_SpriteAtlas->GetSprite("dia"));
    auto* layout = g->AddComponent<UILayout>();
    layout->Pos = {10, 20};
    layout->Size = {100, 40};
    layout->Opacity = 0.25f;
    // Called by hand before any frame, since the first frame removes the component. Unlike the
    // text control's Apply, it leaves the anchors alone.
    layout->Run();
    EXPECT_EQ(layout->szImage, "dia");
    EXPECT_FLOAT_EQ(image->color().a, 0.25f);
    EXPECT_TRUE(Near(rt->anchorMin(), {0, 1}));
    EXPECT_TRUE(Near(rt->sizeDelta(), {300, 120}));

    // at run time: the picture comes back by name, then the layout is gone
    image->sprite(nullptr);
    Runtime::Step();
    EXPECT_EQ(image->sprite(), res->m_SpriteAtlas->GetSprite("dia"));
    EXPECT_EQ(g->GetComponent<UILayout>(), nullptr);

    // without a name, or a picture that is missing, it still leaves
    auto* other = CreateUIObject("Other");
    auto* plain = other->AddComponent<Image>();
    other->AddComponent<UILayout>();
    auto* gone = CreateUIObject("Gone");
    auto* missing = gone->AddComponent<Image>();
    gone->AddComponent<UILayout>()->szImage = "NoSuchPicture";
    Runtime::Step();
    EXPECT_EQ(other->GetComponent<UILayout>(), nullptr);
    EXPECT_EQ(gone->GetComponent<UILayout>(), nullptr);
    EXPECT_FALSE(plain->sprite());
    EXPECT_FALSE(missing->sprite());
    // An empty or unknown picture name counts as a normal case and must not be logged as an error.
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

// ---------------------------------------------------------------- images ----

namespace {

class Images : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        res = GameObject::Create("ZQResourceManager")->AddComponent<ZQResourceManager>();
        res->m_SpriteAtlas = Resources::Load<SpriteAtlas>("Atlas/ZQAtlas");
        ASSERT_TRUE(res->m_SpriteAtlas);
        // a small item table: a sword with its icon, a row whose icon is missing
        tables = GameObject::Create("ZQArrayManager")->AddComponent<ZQArrayManager>();
        // Resizing only makes empty pointers, so the loop gives each row its own item; a shared
        // one would spread the icon name of row 1 to the others.
        tables->m_kGItemdata.resize(ZQArrayManager::kItemCount);
        for (auto& item : tables->m_kGItemdata) item = std::make_shared<ZQStruct::GITEMDATA>();
        tables->m_kGItemdata[1]->sziconname = "Icon_sword1";
        tables->m_kGItemdata[2]->sziconname = "Icon_NoSuchSword";
        image = CreateUIObject("Icon")->AddComponent<ZQImage>();
    }
    // Reads through res, so it must not be called after a test has destroyed the resource manager.
    std::shared_ptr<Sprite> Atlas(const char* name) const { return res->m_SpriteAtlas->GetSprite(name); }

    ZQResourceManager* res = nullptr;
    ZQArrayManager* tables = nullptr;
    ZQImage* image = nullptr;
};

}  // namespace

TEST_F(Images, AnItemIdShowsItsIconAndZeroOrAMissingIconShowsNothing) {
    // Without this check a missing icon would make the comparison below pass as null against null.
    ASSERT_TRUE(Atlas("Icon_sword1"));
    image->SetImageByID(1);
    EXPECT_EQ(image->sprite(), Atlas("Icon_sword1"));
    for (int id : {0, 2, -1, 5000}) {
        SCOPED_TRACE(id);
        // Shows the sword again before each id, so an empty sprite can only come from the call
        // under test.
        image->SetImageByID(1);
        image->SetImageByID(id);  // the old picture does not stay
        EXPECT_FALSE(image->sprite());
    }
    Destroy(tables->gameObject());
    image->SetImageByID(1);  // no item table: nothing
    EXPECT_FALSE(image->sprite());
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
}

TEST_F(Images, ANameShowsItsPictureAndMayGiveItsSize) {
    auto* rt = image->rectTransform();
    rt->sizeDelta({50, 60});
    image->SetImage("gold", false);
    EXPECT_EQ(image->sprite(), Atlas("gold"));
    EXPECT_TRUE(Near(rt->sizeDelta(), {50, 60}));
    // "Empty" is the name of a real 8 x 8 picture, not a request for none; with true the rect
    // takes that size.
    image->SetImage("Empty", true);
    EXPECT_EQ(image->sprite(), Atlas("Empty"));
    EXPECT_TRUE(Near(rt->sizeDelta(), {8, 8}));

    for (const char* name : {"NoSuchPicture", ""}) {
        SCOPED_TRACE(name);
        // Passing false keeps the rect at 8 x 8 while "gold" is shown, so the size check below
        // measures only the failed lookup.
        image->SetImage("gold", false);
        image->SetImage(name, true);
        EXPECT_FALSE(image->sprite());
        EXPECT_TRUE(Near(rt->sizeDelta(), {8, 8}));  // no picture, no size
    }
    Destroy(res->gameObject());
    image->SetImage("gold", true);  // no resource manager: nothing
    EXPECT_FALSE(image->sprite());
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
}
