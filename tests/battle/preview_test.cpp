// Actor previews on the screens: the hero figure, the item-row grade figure
// with its own texture, the companion figures and the companion icon row.
#include <gtest/gtest.h>

#include <string>

#include "battle/FriendObject.h"
#include "battle/SpineAttach.h"
#include "battle/ZQHeroUI.h"
#include "battle/ZQSlotUI.h"
#include "battle/ZQSoulUI.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Camera.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "screens/inven/InvenSlot.h"
#include "tests/support/StageFixture.h"
#include "ui/BaseUI.h"

using engine::GameObject;

namespace {

class PreviewTest : public zqtest::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        inven = ZQInvenManager::Instance();
        profile = ZQHeroManager::Instance();
        ASSERT_TRUE(inven && profile);
    }
    void FillInventory() {
        inven->AddJObject(engine::MakeArray());
        ASSERT_GT(inven->Weapon.size(), 3u);
    }
    ZQHeroUI* MakeHeroUI() {
        auto* root = GameObject::Create("HeroUI");
        auto* figure = root->AddComponent<ZQHeroUI>();
        figure->m_WeaponAttach = engine::Handle<SpineAttach>(AddHeroBody(*root));
        figure->m_visible = engine::Handle<GameObject>(root->transform().Find("Body")->gameObject());
        figure->m_visible->SetActive(false);
        return figure;
    }

    ZQInvenManager* inven = nullptr;
    ZQHeroManager* profile = nullptr;
};

}  // namespace

TEST_F(PreviewTest, TheHeroFigureIdlesBareHandedOrRunsWithTheSelectedWeaponUntilAGradeDressesIt) {
    ZQHeroUI* bare = MakeHeroUI();
    ASSERT_TRUE(inven->Weapon.empty());
    bare->Create("skin1", 0, 100, 100);
    auto w = zqtest::WornBy(*bare);
    EXPECT_TRUE(bare->m_visible->activeSelf());
    EXPECT_EQ(w.clip, "idle");
    EXPECT_TRUE(w.loops);
    EXPECT_EQ(w.weapon, "sword1") << "only what the skin itself holds";

    FillInventory();
    profile->SelectWeapon(2);
    ZQHeroUI* armed = MakeHeroUI();
    armed->Create("skin1", 0, 100, 100);
    w = zqtest::WornBy(*armed);
    EXPECT_EQ(w.clip, "run");
    EXPECT_TRUE(w.loops);
    EXPECT_EQ(w.weapon, "sword3");
    // a grade change puts the skin in its setup pose: the hand holds the skin's own
    armed->SetGrade(4);
    w = zqtest::WornBy(*armed);
    EXPECT_EQ(w.skin, "skin4");
    EXPECT_EQ(w.weapon, "sword1");
    // a grade without a skin keeps the skin and the hand as they are
    armed->AttachWeapon("sword3");
    for (int grade : {0, 8, -3}) {
        armed->SetGrade(grade);
        w = zqtest::WornBy(*armed);
        EXPECT_EQ(w.skin, "skin4") << grade;
        EXPECT_EQ(w.weapon, "sword3") << grade;
    }
}

TEST_F(PreviewTest, AnItemRowFigureWearsItsGradesSkinInItsOwnTextureAndGivesItBack) {
    FillInventory();
    struct Case {
        int item;  // 0: not inside an item row
        const char* skin;
    };
    const Case cases[] = {{102, "skin1"}, {103, "skin2"}, {106, "skin5"}, {261, "skin6"},
                          {262, "skin7"}, {263, "skin1"}, {0, "skin1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        auto* window = GameObject::Create("Window");
        auto* ui = window->AddComponent<BaseUI>();
        GameObject* parent = window;
        if (c.item != 0) {
            parent = GameObject::Create("Row", window);
            parent->AddComponent<InvenSlot>()->m_nItemID = c.item;
        }
        auto* root = GameObject::Create("Figure", parent);
        root->SetActive(false);
        auto* figure = root->AddComponent<ZQSlotUI>();
        figure->m_WeaponAttach = engine::Handle<SpineAttach>(AddHeroBody(*root));
        auto* raw = GameObject::Create("Texture", root)->AddComponent<engine::RawImage>();
        auto* cam = GameObject::Create("Camera", root)->AddComponent<engine::Camera>();
        figure->m_kTexture = engine::Handle<engine::RawImage>(raw);
        figure->m_kCamera = engine::Handle<engine::Camera>(cam);
        figure->SelectWeapon = 3;
        root->SetActive(true);
        Frames(1);
        const auto w = zqtest::WornBy(*figure);
        EXPECT_EQ(w.skin, c.skin);
        EXPECT_EQ(w.clip, "idle");
        EXPECT_EQ(w.weapon, "sword1") << "the first weapon of the list";
        EXPECT_EQ(figure->m_kParent.Get(), ui);
        auto texture = std::dynamic_pointer_cast<engine::RenderTexture>(raw->texture());
        ASSERT_TRUE(texture);
        EXPECT_EQ(cam->targetTexture(), texture);
        EXPECT_EQ(texture->width, 256);
        EXPECT_EQ(texture->height, 256);
        EXPECT_TRUE(texture->IsCreated());
        engine::Destroy(window);
        Frames(1);
        EXPECT_FALSE(texture->IsCreated()) << "released with the row";
    }
}

TEST_F(PreviewTest, ACompanionFigureShowsItsLookOrItsNextJobsAndKeepsItsSkinPastTheLast) {
    FillInventory();
    auto* root = GameObject::Create("Soul");
    auto* soul = root->AddComponent<ZQSoulUI>();
    engine::spine::SkeletonAnimation::AddToGameObject(
        GameObject::Create("Body", root), engine::Resources::Load<engine::spine::SkeletonDataAsset>("Spine/Char1"));
    auto* cam = GameObject::Create("Camera", root)->AddComponent<engine::Camera>();
    soul->m_kCamera = engine::Handle<engine::Camera>(cam);
    auto* record = inven->GetItem(107);
    ASSERT_NE(record, nullptr);
    struct Case {
        int used, next;
        const char* skin;
    };
    // the look of 7 + next and of 0 has no skin: the one worn stays
    const Case cases[] = {{2, 1, "skin3"}, {2, 0, "skin2"}, {7, 1, "skin2"}, {6, 1, "skin7"}, {0, 0, "skin7"}};
    for (const auto& c : cases) {
        record->NUsed(c.used);
        soul->Begin(107, c.next);
        const auto w = zqtest::WornBy(*soul);
        EXPECT_EQ(w.skin, c.skin) << c.used << "+" << c.next;
        EXPECT_EQ(w.clip, "idle");
    }
    EXPECT_EQ(cam->targetTexture(), res->GetRenderTexture(107)) << "the texture its item keeps";
}

TEST_F(PreviewTest, ACompanionIconRowShowsItsIconAndOneParticle) {
    // the sample rows carry no particle: give one row a known effect
    const_cast<ZQStruct::GITEMDATA*>(table->GetItemData(108))->m_szParticle = "Hit_1";
    auto* row = GameObject::Create("FriendRow");
    auto* icon = row->AddComponent<FriendObject>();
    auto* sprite = row->AddComponent<engine::SpriteRenderer>();
    auto* dir = GameObject::Create("Dir", row);
    icon->m_kSprite = engine::Handle<engine::SpriteRenderer>(sprite);
    icon->m_gDir = engine::Handle<GameObject>(dir);
    icon->Create(0);
    EXPECT_FALSE(sprite->sprite());
    icon->Create(108);
    icon->Create(108);
    ASSERT_TRUE(sprite->sprite());
    EXPECT_EQ(sprite->sprite(), res->GetSprite("Icon_Friend2_1"));
    ASSERT_EQ(dir->children().size(), 1u);
    const auto& t = dir->children()[0]->transform();
    EXPECT_EQ(t.localPosition(), engine::Vector3{});
    EXPECT_EQ(t.localScale(), (engine::Vector3{1, 1, 1}));
    Frames(1);
    EXPECT_EQ(dir->children().size(), 1u);
    // a row without a particle shows the icon alone
    icon->Create(107);
    EXPECT_EQ(sprite->sprite(), res->GetSprite("Icon_Friend1_1"));
    EXPECT_TRUE(dir->children().empty());
}
