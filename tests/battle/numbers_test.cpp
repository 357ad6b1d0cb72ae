// Damage numbers: values printed through the display formatter as glyph
// images side by side, centred, cut at the image's edge, in the glyph set of
// the hit's mode.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "battle/DamageText.h"
#include "battle/ZQNumberFntManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/GameFixture.h"

using engine::Texture2D;

namespace {

// Each test prints into one shared image and reads it back as text, so expectations are strings
// instead of pixels. View and image have the same size, which lets pixel widths be compared
// directly with the view's position.
class NumbersTest : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto* g = engine::GameObject::Create("ZQNumberFntManager");
        fnt = g->AddComponent<ZQNumberFntManager>();
        ZQNumberFntManager::BuildView(*g);
        fnt->Create();
        view = engine::CreateUIObject("Number")->AddComponent<engine::RawImage>();
        view->rectTransform()->sizeDelta({ZQNumberFntManager::WIDTH, ZQNumberFntManager::SIZE});
        image = std::make_shared<Texture2D>(ZQNumberFntManager::WIDTH, ZQNumberFntManager::SIZE,
                                            engine::TextureFormat::RGBA32, false);
    }

    // What the image shows, read back glyph by glyph against a set's art
    // from the left; "?" where the pixels match no glyph. Sets the pen.
    std::string Read(const Texture2D& img, int set) {
        // The art is made afresh for the set instead of taken from the manager's lists, so a wrong
        // list cannot agree with itself. Sets count from 1 here, modes from 0.
        const auto art = ZQNumberFntManager::MakeGlyphArt(set);
        // Alpha alone decides: a pixel with any colour but alpha 0 still counts as blank.
        const auto blank = [&](int x, int w) {
            for (const auto& c : img.GetPixels(x, 0, w, ZQNumberFntManager::SIZE))
                if (c.a != 0) return false;
            return true;
        };
        std::string out;
        pen = 0;
        // Reading ends once the rest of the image is transparent, so trailing blanks add neither
        // text nor width, and a clear image gives "" with the pen at 0.
        while (pen < ZQNumberFntManager::WIDTH && !blank(pen, ZQNumberFntManager::WIDTH - pen)) {
            bool found = false;
            // Index 10 is the comma, after the ten digits.
            for (int i = 0; i <= 10 && !found; ++i) {
                const int w = art[i]->width;
                // A glyph that does not fit is passed over, which keeps the pixel reads inside the
                // image. At pen 992 a 64 wide digit would end at 1056, so the comma alone is still
                // tried.
                if (pen + w > ZQNumberFntManager::WIDTH) continue;
                // the whole column of the glyph: its art below, nothing above
                if (img.GetPixels(pen, 0, w, w) != art[i]->GetPixels() ||
                    (w < ZQNumberFntManager::SIZE &&
                     img.GetPixels(pen, w, w, ZQNumberFntManager::SIZE - w) !=
                         std::vector<engine::Color>(static_cast<std::size_t>(w * (ZQNumberFntManager::SIZE - w)),
                                                    engine::Color::clear())))
                    continue;
                out += i == 10 ? ',' : static_cast<char>('0' + i);
                pen += w;
                found = true;
            }
            if (!found) return out + "?";
        }
        return out;
    }
    float CentreX() const { return view->rectTransform()->anchoredPosition().x; }

    ZQNumberFntManager* fnt = nullptr;
    engine::RawImage* view = nullptr;
    std::shared_ptr<Texture2D> image;
    // Width of the glyphs matched by the latest Read, so a test must call Read before it compares
    // the pen or a centre worked out from it.
    int pen = 0;
};

}  // namespace

TEST_F(NumbersTest, PrintsTheWholeNumberWithCommasCentredInTheView) {
    struct Case {
        double value;
        const char* shown;
    };
    // Rounding comes before grouping: 1234567.6 becomes 1234568 and then 1,234,568. The values
    // that are not finite print nothing, so their width is 0 and the view is expected at 512.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567.6, "1,234,568"},
        {0.4, "0"},
        {2.6, "3"},
        {2.5, "3"},   // halves away from zero, as every number shown
        {3.5, "4"},
        {-2.5, "3"},  // no glyph for the sign
        {std::numeric_limits<double>::quiet_NaN(), ""},
        {std::numeric_limits<double>::infinity(), ""},
        {-std::numeric_limits<double>::infinity(), ""},
    };
    for (const auto& c : cases) {
        fnt->Print(image, view, c.value, 0);
        // Read comes before the centre check because it sets the pen that check uses.
        EXPECT_EQ(Read(*image, 1), c.shown) << c.value;
        EXPECT_FLOAT_EQ(CentreX(), ZQNumberFntManager::WIDTH / 2.0f - static_cast<float>(pen) / 2) << c.value;
        EXPECT_EQ(view->texture(), image);
    }
    fnt->Print(image, view, 1000, 0);
    Read(*image, 1);
    EXPECT_EQ(pen, 4 * 64 + 32) << "the comma advances half a digit";
    // Half of the 288 pixels printed is 144, so the view moves left from 512 to 368 to keep the
    // number in the middle.
    EXPECT_FLOAT_EQ(CentreX(), 512 - 144);
}

TEST_F(NumbersTest, ANumberWiderThanTheImageIsCutBeforeTheGlyphThatWouldCrossTheEdge) {
    fnt->Print(image, view, 1e18, 0);  // 1,000,000,000,000,000,000: 1536 pixels
    // The 13 digits and 5 commas that fit take 832 + 160 = 992 pixels.
    EXPECT_EQ(Read(*image, 1), "1,000,000,000,000,");
    EXPECT_EQ(pen, 992) << "the next 0 would reach 1056";
    fnt->Print(image, view, 1e20, 0);  // 100,000,...: the pen lands on 1024 exactly
    // Here 14 digits and 4 commas take 896 + 128 = 1024. A glyph may end exactly on the edge; the
    // cut applies to one that would pass it.
    EXPECT_EQ(Read(*image, 1), "100,000,000,000,00");
    EXPECT_EQ(pen, 1024);
    // The image is still full of zeros from the number before. Without a clear they would be read
    // on after the 7.
    fnt->Print(image, view, 7, 0);
    EXPECT_EQ(Read(*image, 1), "7") << "the image is cleared before each number";
}

TEST_F(NumbersTest, TheModePicksTheGlyphSetAndAnotherModeKeepsTheLastOne) {
    const int setOfMode[] = {1, 2, 3};
    for (int mode = 0; mode < 3; ++mode) {
        fnt->Print(image, view, 42, mode);
        EXPECT_EQ(Read(*image, setOfMode[mode]), "42") << "mode " << mode;
        // The next set, wrapping from 3 back to 1, must fail at the first glyph, which shows that
        // the sets differ in their art.
        EXPECT_EQ(Read(*image, setOfMode[(mode + 1) % 3]), "?") << "not another set's art";
    }
    // The loop ended with mode 2, so set 3 is the one in use here.
    fnt->Print(image, view, 42, 5);
    EXPECT_EQ(Read(*image, 3), "42") << "mode 5 keeps the set of the number before";
    // Mode 1 moves to set 2 first, so the result for -1 differs from the one for mode 5 above.
    fnt->Print(image, view, 42, 1);
    fnt->Print(image, view, 42, -1);
    EXPECT_EQ(Read(*image, 2), "42");
}

TEST_F(NumbersTest, EveryFloatingTextDrawsIntoItsOwnImage) {
    auto* tmpl = engine::Templates::Get("Prefabs/DamageText");
    ASSERT_NE(tmpl, nullptr);
    auto* a = engine::Instantiate(*tmpl)->GetComponent<DamageText>();
    auto* b = engine::Instantiate(*tmpl)->GetComponent<DamageText>();
    // Both texts are filled before either is read. With one image between them, the second number
    // would have replaced the first.
    a->SetText({10, 20}, 12, 0);
    b->SetText({0, 0}, 3400, 1);
    ASSERT_TRUE(a->m_kDestImage && b->m_kDestImage);
    EXPECT_NE(a->m_kDestImage, b->m_kDestImage);
    EXPECT_EQ(Read(*a->m_kDestImage, 1), "12");
    EXPECT_EQ(Read(*b->m_kDestImage, 2), "3,400");
    EXPECT_EQ(a->m_kImage->texture(), a->m_kDestImage);
    const auto first = a->m_kDestImage;
    a->SetText({10, 20}, 5, 0);
    EXPECT_EQ(a->m_kDestImage, first) << "kept and redrawn";
    EXPECT_EQ(Read(*first, 1), "5");
    // The copy is taken from a text that already has an image, the case in which two texts could
    // end up sharing one.
    auto* copy = engine::Instantiate(*a->gameObject())->GetComponent<DamageText>();
    EXPECT_EQ(copy->m_kDestImage, nullptr) << "a copy makes an image of its own";

    // The string overload switches to the text part and hides the number image.
    a->SetText({1, 2}, "보너스");
    EXPECT_TRUE(a->mText->gameObject()->activeSelf());
    EXPECT_FALSE(a->m_kImage->gameObject()->activeSelf());
    EXPECT_EQ(a->mText->text(), "보너스");
}

TEST_F(NumbersTest, GlyphSetsCopyTheirArtAndMissingArtPrintsBlanks) {
    // Ten digits and the comma, in the order of the art.
    ASSERT_EQ(fnt->m_kList1.size(), 11u);
    EXPECT_FLOAT_EQ(fnt->m_kList1[3].fsize, 64);
    EXPECT_FLOAT_EQ(fnt->m_kList1[10].fsize, 32);
    EXPECT_NE(fnt->m_kList1[3].m_kTexture, fnt->m_kImage1[3]) << "a glyph holds its own copy";
    EXPECT_EQ(fnt->m_kList1[3].m_kTexture->GetPixels(), fnt->m_kImage1[3]->GetPixels());
    EXPECT_EQ(fnt->m_kList1[3].m_kTexture->mipmapCount(), 1);
    EXPECT_EQ(fnt->GetImage('x'), nullptr);

    fnt->m_kImage2.resize(4);  // a set short of art: logged, blanks of the usual width
    // The glyphs hold copies, so a change to the art list shows only after the data is built
    // again.
    fnt->CreateData();
    fnt->Print(image, view, 4567, 1);  // no art for 4 to 9 and the comma
    EXPECT_EQ(Read(*image, 2), "");
    // The width is written out because Read leaves the pen at 0 for blanks: 4,567 takes four
    // digits and a comma, 288 pixels.
    EXPECT_FLOAT_EQ(CentreX(), 512 - (4 * 64 + 32) / 2.0f) << "the blanks still take their room";
    // The four images left are 0 to 3, so this number still has all its art.
    fnt->Print(image, view, 123, 1);
    EXPECT_EQ(Read(*image, 2), "123");
}
