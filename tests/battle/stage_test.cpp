// The stage scene: a fresh map per run dressed from the stage image row,
// layers scrolling at their rates with the mob anchor and the loot on the
// ground, camera zoom and weather by the stage row, the stage element and
// its advantage table, the black-out and the element re-roll widget.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/Pool_Lifetime.h"
#include "battle/RandomProperty.h"
#include "battle/StageMap.h"
#include "engine/Collider2D.h"
#include "engine/Log.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "lib/ZQLib.h"
#include "tests/support/StageFixture.h"

using engine::GameObject;
using engine::Vector3;
using ZQEnum::PROPERTYPE;
using ZQEnum::STAGETYPE;

// The four elements form a ring of WIND, LAND, FIRE and WATER. A skill of the element after the
// stage's is cut to 0.7, one of the element before it is doubled, and the same element or NONE on
// either side leaves 1.0. On a WIND stage, for example, LAND gives 0.7 and WATER, wrapping round,
// gives 2.0.
TEST(StageManager, ElementAdvantageTable) {
    struct Case {
        PROPERTYPE stage, skill;
        float rate;
    };
    const Case cases[] = {
        {PROPERTYPE::WIND, PROPERTYPE::LAND, 0.7f},   {PROPERTYPE::WIND, PROPERTYPE::WATER, 2.0f},
        {PROPERTYPE::LAND, PROPERTYPE::FIRE, 0.7f},   {PROPERTYPE::LAND, PROPERTYPE::WIND, 2.0f},
        {PROPERTYPE::FIRE, PROPERTYPE::WATER, 0.7f},  {PROPERTYPE::FIRE, PROPERTYPE::LAND, 2.0f},
        {PROPERTYPE::WATER, PROPERTYPE::WIND, 0.7f},  {PROPERTYPE::WATER, PROPERTYPE::FIRE, 2.0f},
        {PROPERTYPE::WIND, PROPERTYPE::WIND, 1.0f},   {PROPERTYPE::FIRE, PROPERTYPE::NONE, 1.0f},
        {PROPERTYPE::NONE, PROPERTYPE::WATER, 1.0f},
    };
    // Compared exactly: the rates must come back as these very floats, not as products that round
    // a little differently.
    for (const auto& c : cases)
        EXPECT_EQ(ZQStageManager::AttackRate(c.stage, c.skill), c.rate)
            << static_cast<int>(c.stage) << " vs " << static_cast<int>(c.skill);
    // no stage scene: no stage element
    EXPECT_FLOAT_EQ(ZQStageManager::GetAttackRate(PROPERTYPE::LAND), 1.0f);
}

namespace {

class StageSceneTest : public zqtest::StageFixture {
protected:
    // Read through the stage's handle at the time of the call, because Show replaces the map and a
    // pointer kept from before it would dangle. Null after ClearObject or when there is no
    // template.
    StageMap* Map() const { return stage->m_kStage.Get(); }
    // Needs a live map and a layer from 0 to 3; neither is checked here.
    GameObject* Layer(int l) const { return Map()->m_tBack[static_cast<std::size_t>(l)].Get(); }
    // The path is relative to the layer and a slash steps down to a child, as in
    // "Square/Square-1". A missing child and a child without a renderer both give null.
    static engine::SpriteRenderer* Tile(GameObject* layer, const std::string& path) {
        auto* t = layer->transform().Find(path);
        return t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    }
    static std::string SpriteName(const engine::SpriteRenderer* r) {
        return r && r->sprite() ? r->sprite()->name : std::string("(none)");
    }
};

}  // namespace

// One stage object goes through a first run, a second run that replaces the map, a clear, and a
// run without a template. The steps build on each other, so their order matters.
TEST_F(StageSceneTest, EveryRunGetsAFreshMapAndPooledEffectsOutliveTheOldOne) {
    stage->Show(1, STAGETYPE::STAGE);
    StageMap* first = Map();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->parent(), stage->gameObject());
    EXPECT_EQ(first->transform().localPosition(), Vector3(0, 2.5f, 0));
    EXPECT_TRUE(hero->m_visible->activeSelf()) << "the hero is shown";
    ASSERT_NE(stage->GetStageDir(), nullptr);
    // The stage transform is layer 0, the ground, so whatever is parented to it scrolls at the
    // full rate.
    EXPECT_EQ(stage->GetStageTransform(), Layer(0));

    // The effect hangs under the first map's ground, so it would be destroyed with that map if
    // Show did not give it back to the pool first.
    GameObject* loot = pool->RunParticle(stage->GetStageTransform(), {3, 1, 0}, {1, 1, 1}, "effect_gold", 60);
    ASSERT_NE(loot, nullptr);
    // A handle turns null when its target is destroyed. The raw pointer must not be read after the
    // next Show.
    engine::Handle<StageMap> old(first);
    stage->Show(1, STAGETYPE::DUNGUN3);
    EXPECT_FALSE(old) << "the old map is gone";
    ASSERT_NE(Map(), nullptr);
    EXPECT_EQ(Map()->transform().localPosition(), Vector3(-7, 2.5f, 0)) << "the score dungeon's map sits left";
    EXPECT_FALSE(loot->activeSelf()) << "closed first, so it outlives the map";
    EXPECT_EQ(loot->parent(), pool->gameObject());

    stage->ClearObject();
    EXPECT_EQ(Map(), nullptr);
    EXPECT_EQ(stage->GetStageDir(), nullptr);
    EXPECT_EQ(stage->GetStageTransform(), nullptr);
    // Neither call has a check of its own: with no map they must simply return without touching
    // one.
    stage->BkRun();
    stage->BlackOut();  // nothing to scroll or darken

    stage->m_kStagePrefab = nullptr;
    // Cleared first, so that the message found below can come from this Show alone.
    engine::Log::Clear();
    stage->Show(1, STAGETYPE::STAGE);
    EXPECT_EQ(Map(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("no map template"));
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5) << "the rest of the scene is still set";
}

TEST_F(StageSceneTest, CameraZoomWeatherAndElementFollowTheStageRow) {
    struct Case {
        int stage;
        STAGETYPE kind;
        float zoom;
        const char* weather;  // "" for none
        PROPERTYPE element;
    };
    // Along the hunting stages the element changes between the sampled rows 1, 21, 41, 61 and 81.
    // Boss stage 30 has the weather and element of stage 21, with the closer zoom. Stage 0 lies
    // below the list and must look like stage 1.
    const Case cases[] = {
        {1, STAGETYPE::STAGE, 5, "", PROPERTYPE::WIND},       {21, STAGETYPE::STAGE, 5, "Fog", PROPERTYPE::LAND},
        {41, STAGETYPE::STAGE, 5, "Sand", PROPERTYPE::FIRE},  {61, STAGETYPE::STAGE, 5, "Snow", PROPERTYPE::WATER},
        {81, STAGETYPE::STAGE, 5, "Ash", PROPERTYPE::NONE},   {1, STAGETYPE::BOSS, 4.5f, "", PROPERTYPE::WIND},
        {30, STAGETYPE::BOSS, 4.5f, "Fog", PROPERTYPE::LAND}, {0, STAGETYPE::STAGE, 5, "", PROPERTYPE::WIND},
    };
    for (const auto& c : cases) {
        // The sample row is checked before the scene, so changed data stops the test here instead
        // of looking like a scene error. A Zoomsize of zero stands for the default of 5.
        const auto row = table->GetStageData(c.stage, c.kind);
        ASSERT_EQ(row.Zoomsize > 0 ? row.Zoomsize : 5.0f, c.zoom) << "the sample row of stage " << c.stage;
        ASSERT_EQ(row.BkEffect, c.weather) << c.stage;
        // No case expects 3, so a Show that left the camera alone would fail.
        camera->orthographicSize(3);
        stage->Show(c.stage, c.kind);
        EXPECT_FLOAT_EQ(camera->orthographicSize(), c.zoom) << "stage " << c.stage;
        // The comparison by name catches a wrong weather left on, but it would pass if no child
        // had the row's name. The count catches that: one for a named weather, zero for none.
        int shown = 0;
        for (const auto& w : stage->m_tWeathers->children()) {
            EXPECT_EQ(w->activeSelf(), w->name() == c.weather) << w->name() << " on stage " << c.stage;
            shown += w->activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, *c.weather ? 1 : 0);
        EXPECT_EQ(stage->m_Property, c.element) << "stage " << c.stage;
    }

    stage->Show(1, STAGETYPE::STAGE);  // wind
    // The one-argument form takes the element from the stage in play, so the same call changes its
    // answer after the next Show.
    EXPECT_EQ(ZQStageManager::GetAttackRate(PROPERTYPE::LAND), 0.7f);
    EXPECT_EQ(ZQStageManager::GetAttackRate(PROPERTYPE::WATER), 2.0f);
    EXPECT_EQ(ZQStageManager::GetAttackRate(PROPERTYPE::FIRE), 1.0f);
    stage->Show(81, STAGETYPE::STAGE);  // no element: every attack as it is
    for (int e = 0; e <= 4; ++e) EXPECT_EQ(ZQStageManager::GetAttackRate(static_cast<PROPERTYPE>(e)), 1.0f);

    // This dungeon draws its element instead of reading it from the row. With a fixed seed the 40
    // draws repeat from run to run, and they are plenty for all four elements to turn up.
    ZQLib::RandomInit(7);
    std::set<PROPERTYPE> drawn;
    for (int i = 0; i < 40; ++i) {
        stage->Show(1, STAGETYPE::DUNGUN2);
        drawn.insert(stage->m_Property);
    }
    EXPECT_EQ(drawn.count(PROPERTYPE::NONE), 0u) << "a drawn element is never NONE";
    EXPECT_EQ(drawn.size(), 4u);
}

TEST_F(StageSceneTest, TheMapIsDressedFromItsStageImageRow) {
    stage->Show(1, STAGETYPE::STAGE);  // "Map_Forest"
    for (int l = 0; l < 4; ++l) {
        const std::string picture = table->GetStageImage("Map_Forest", l, 0);
        ASSERT_FALSE(picture.empty());
        // Both tiles of a layer wear the same picture, since they take turns in front as the layer
        // scrolls.
        for (const char* name : {"Square", "Square2"}) {
            auto* tile = Tile(Layer(l), name);
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(SpriteName(tile), picture) << l << name;
            EXPECT_EQ(tile->drawMode(), engine::SpriteDrawMode::Sliced);
            EXPECT_EQ(tile->size(), engine::Vector2(20.48f, 10.24f));
            EXPECT_EQ(tile->color(), table->GetStageColor("Map_Forest", l, 0));
        }
        // The second tile starts one tile width to the right, so the edges meet without a gap.
        EXPECT_FLOAT_EQ(Tile(Layer(l), "Square2")->transform().localPosition().x, 20.48f);
    }
    EXPECT_EQ(Tile(Layer(1), "Square")->color(), engine::Color(220 / 255.0f, 1, 220 / 255.0f, 1));
    // decorations where the row names one, the template's look elsewhere
    EXPECT_EQ(SpriteName(Tile(Layer(0), "Square/Square-1")), "Map_Forest_L1_Deco1");
    // The decoration is on both tiles, or it would vanish whenever the second tile is in view.
    EXPECT_EQ(SpriteName(Tile(Layer(0), "Square2/Square-1")), "Map_Forest_L1_Deco1");
    EXPECT_EQ(SpriteName(Tile(Layer(0), "Square/Square-2")), "(none)");
    EXPECT_EQ(SpriteName(Tile(Layer(2), "Square/Square-1")), "(none)");

    // Made straight from the template, as this needs Begin with a map name that has no image row.
    auto* plain = engine::Instantiate(*stage->m_kStagePrefab);
    plain->Begin("NoSuchMap");
    auto* tile = plain->m_tBack[0]->transform().Find("Square")->gameObject()->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(tile->sprite(), nullptr) << "a map without a row keeps the template's look";
    EXPECT_EQ(tile->color(), engine::Color::white());
    EXPECT_EQ(plain->m_kChild.size(), 4u);
}

TEST_F(StageSceneTest, LayersScrollAtTheirRatesAndTheGroundCarriesMobsAndLoot) {
    stage->Show(1, STAGETYPE::STAGE);
    GameObject* mobs = stage->GetStageDir();
    // The line-up is at world zero although the map's own local height is 2.5, so its anchor has
    // to make up for that offset.
    EXPECT_EQ(mobs->transform().position(), Vector3(0, 0, 0)) << "the line-up stands at the hero's feet";
    GameObject* loot = pool->RunParticle(stage->GetStageTransform(), {5, 1, 0}, {1, 1, 1}, "effect_gold", 60);
    ASSERT_NE(loot, nullptr);

    int jumps[4] = {};
    // Starts at 0, where the left tile begins. A leap shows as a change of the smaller local x of
    // the two tiles, since scrolling moves the layer and not the tiles inside it.
    float lowest[4] = {};
    // Steps of 0.25 are exact in binary, so the loop ends on 100 itself, and they are far shorter
    // than a tile, so two leaps of a layer never merge into one.
    for (float d = 0; d <= 100.0f; d += 0.25f) {
        hero->m_fDist = d;
        stage->BkRun();
        for (int l = 0; l < 4; ++l) {
            const float low = std::min(Tile(Layer(l), "Square")->transform().localPosition().x,
                                       Tile(Layer(l), "Square2")->transform().localPosition().x);
            if (low != lowest[l]) ++jumps[l];
            lowest[l] = low;
        }
    }
    const float rates[] = {1.0f, 0.8f, 0.5f, 0.4f};
    // One leap per full tile width travelled. After 100 units the layers have moved 100, 80, 50
    // and 40, which over 20.48 is 4.88, 3.91, 2.44 and 1.95, so 4, 3, 2 and 1 leaps.
    const int wantJumps[] = {4, 3, 2, 1};
    for (int l = 0; l < 4; ++l) {
        EXPECT_NEAR(Layer(l)->transform().localPosition().x, -100 * rates[l], 1e-3f) << "layer " << l;
        EXPECT_EQ(jumps[l], wantJumps[l]) << "layer " << l;
        // the tile behind leapt ahead each time: the two stay side by side
        EXPECT_NEAR(lowest[l], 20.48f * static_cast<float>(wantJumps[l]), 1e-3f) << "layer " << l;
    }
    EXPECT_NEAR(mobs->transform().position().x, -100, 1e-3f) << "mobs come toward the hero at its own pace";
    EXPECT_NEAR(loot->transform().position().x, 5 - 100, 1e-3f) << "loot scrolls with the ground";

    // a loot body dropped above the ground comes to rest on it
    hero->m_fDist = 0;
    // The distance goes back to zero before the drop is placed, because its position is given in
    // world space while its parent scrolls.
    stage->BkRun();
    auto* body = GameObject::Create("Drop", stage->GetStageTransform());
    body->transform().position({2, 3, 0});
    body->AddComponent<engine::BoxCollider2D>()->size({0.5f, 0.5f});
    body->AddComponent<engine::Rigidbody2D>();
    Seconds(3);
    // A box 0.5 high rests with its centre at half of that, which puts the top of the ground at
    // height 0.
    EXPECT_NEAR(body->transform().position().y, 0.25f, 0.02f);
}

TEST_F(StageSceneTest, BlackOutFadesTheOverlayInAndOut) {
    stage->Show(1, STAGETYPE::STAGE);
    // The map needs a frame to start, and it is the start that hides the overlay.
    Frames(1);
    auto* overlay = Map()->m_kBkImage.Get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->gameObject()->activeSelf()) << "hidden when the map starts";
    stage->BlackOut();
    EXPECT_TRUE(overlay->gameObject()->activeSelf());
    Seconds(0.4f);
    EXPECT_NEAR(overlay->color().a, 1, 0.02f) << "darkest halfway";
    EXPECT_EQ(overlay->color().r, 0);
    // The samples fall at 0.4, 0.7 and 0.9 s after the call: full black, less than half left, and
    // switched off.
    Seconds(0.3f);
    EXPECT_LT(overlay->color().a, 0.5f);
    Seconds(0.2f);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
}

TEST_F(StageSceneTest, TheReRollWidgetDrawsAnElementEveryFewSeconds) {
    stage->Show(1, STAGETYPE::STAGE);
    auto* widget = engine::CreateUIObject("RandomProperty");
    auto* fill = engine::CreateUIObject("Fill", widget)->AddComponent<ZQImage>();
    auto* icon = engine::CreateUIObject("Icon", widget)->AddComponent<ZQImage>();
    // Kept inactive until both images are assigned, so that the component starts up with them in
    // place.
    widget->SetActive(false);
    auto* roll = widget->AddComponent<RandomProperty>();
    roll->m_kFillImage = engine::Handle<ZQImage>(fill);
    roll->m_kImage = engine::Handle<ZQImage>(icon);
    widget->SetActive(true);
    // Indexed by the element's number, so the order must match the enum from WIND at 0 to WATER at
    // 3.
    const char* names[] = {"WIND", "LAND", "FIRE", "WATER"};
    std::set<PROPERTYPE> seen;
    for (int period = 0; period < 12; ++period) {
        Frames(1);
        const auto e = stage->m_Property;
        ASSERT_NE(e, PROPERTYPE::NONE);
        ASSERT_NE(icon->sprite(), nullptr);
        EXPECT_EQ(icon->sprite()->name, names[static_cast<int>(e)]);
        seen.insert(e);
        Seconds(1.5f);
        // Half of the 3 s period has passed, so the fill is half. The tolerance of 0.04 amounts to
        // 0.12 s.
        EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.04f);
        Seconds(1.5f);
    }
    // A draw may repeat the last element, so two different ones in twelve periods are enough to
    // show that it is drawn anew.
    EXPECT_GE(seen.size(), 2u) << "drawn anew every 3 s";
}
