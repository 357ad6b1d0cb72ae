// The skeletal-animation stand-in: skeletons and atlases read from JSON,
// clip timing on the virtual clock and under time scales, the tools' queue,
// skins with the return to the setup pose, attachments made from atlas
// regions, copies, and the shipped skeletons the battle and screens name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SkeletonAnimation.h"

using namespace engine;
using namespace engine::spine;

namespace {

constexpr float kDt = static_cast<float>(Time::kFrame);

const char* kAtlas = R"({"regions": [
    {"name": "sword/old", "size": [40, 200], "original": [48, 210]},
    {"name": "sword/sword3", "size": [44, 212], "original": [64, 232]},
    {"name": "body/a"}, {"name": "body/b", "size": [10, 10]}
]})";

const char* kSkeleton = R"({
    "scale": 0.01, "atlas": "Spine/Test_Atlas",
    "slots": [{"name": "body", "attachment": "body"}, {"name": "weapon", "attachment": "weapon"}, {"name": "fx"}],
    "skins": {
        "default": {"body": "body/b"},
        "skin1": {"weapon": "sword/old"},
        "skin2": {"weapon": {"path": "sword/sword3", "type": "mesh", "size": [50, 300]}},
        "bare": {}
    },
    "animations": {"run": 0.8, "idle": 1.0, "attack01": 0.6, "hit": 0.3, "zero": 0}
})";

// kAtlas above is refused ("body/a" has no size); the fixture reads this one.
const char* kGoodAtlas = R"({"regions": [
    {"name": "sword/old", "size": [40, 200], "original": [48, 210]},
    {"name": "sword/sword3", "size": [44, 212], "original": [64, 232]},
    {"name": "body/b", "size": [10, 10]}
]})";

std::shared_ptr<SkeletonDataAsset> TestData() {
    std::string err;
    auto atlas = ParseAtlasAsset(kGoodAtlas, "Test_Atlas", &err);
    EXPECT_TRUE(atlas) << err;
    Resources::Register("Spine/Test_Atlas", atlas);
    auto data = ParseSkeletonDataAsset(kSkeleton, "Knight", &err);
    EXPECT_TRUE(data) << err;
    return data;
}

class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Log::Clear();
        data = TestData();
        obj = GameObject::Create("Knight");
        skel = SkeletonAnimation::AddToGameObject(obj, data);
        skel->initialSkinName("skin1");
    }
    void TearDown() override {
        Runtime::Reset();
        Resources::ResetTyped();
    }

    std::shared_ptr<TrackEntry> Current() { return skel->state()->GetCurrent(0); }

    std::shared_ptr<SkeletonDataAsset> data;
    GameObject* obj = nullptr;
    SkeletonAnimation* skel = nullptr;
};

TEST(SkeletonReadTest, RefusesMalformedSkeletonsAndAtlasesWithTheReason) {
    Resources::ResetTyped();
    Resources::Register("Spine/Test_Atlas", ParseAtlasAsset(kGoodAtlas, "Test_Atlas"));
    struct Case {
        const char* json;
        const char* reason;
    };
    const Case skeletons[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"skins": {}, "animations": {}})", "\"slots\""},
        {R"({"slots": [{"name": "a"}, {"name": "a"}], "skins": {}, "animations": {}})", "given twice"},
        {R"({"slots": [{"name": "a"}], "skins": {"s": {"b": "x"}}, "animations": {}})", "no slot 'b'"},
        {R"({"slots": [{"name": "a"}], "skins": {}, "animations": {"run": -1}})", "duration"},
        {R"({"slots": [{"name": "a"}], "skins": {}, "animations": {"run": "long"}})", "duration"},
        {R"({"scale": 0, "slots": [], "skins": {}, "animations": {}})", "\"scale\""},
        {R"({"atlas": "Spine/Missing", "slots": [], "skins": {}, "animations": {}})", "atlas Spine/Missing"},
        {R"({"atlas": "Spine/Test_Atlas", "slots": [{"name": "a"}], "skins": {"s": {"a": "sword/none"}}, "animations": {}})",
         "no region 'sword/none'"},
        {R"({"slots": [{"name": "a"}], "skins": {"s": {"a": {"path": "p", "type": "bone"}}}, "animations": {}})",
         "unknown \"type\""},
        {R"({"slots": [{"name": "a"}], "skins": {"s": {"a": 3}}, "animations": {}})", "region path or an object"},
    };
    for (const auto& c : skeletons) {
        std::string err;
        EXPECT_FALSE(ParseSkeletonDataAsset(c.json, "x", &err)) << c.json;
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.json << " -> " << err;
    }
    const Case atlases[] = {
        {kAtlas, "\"size\" is missing"},
        {R"({"regions": [{"name": "a", "size": [4, 4]}, {"name": "a", "size": [4, 4]}]})", "given twice"},
        {R"({"regions": [{"name": "a", "size": [4, 4], "original": [2, 8]}]})", "smaller"},
        {R"({"regions": [{"name": "a", "size": [4.5, 4]}]})", "whole pixels"},
        {R"({"regions": [{"name": "a", "size": [1e9, 4]}]})", "0..16384"},
    };
    for (const auto& c : atlases) {
        std::string err;
        EXPECT_FALSE(ParseAtlasAsset(c.json, "x", &err)) << c.json;
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.json << " -> " << err;
    }
    Resources::ResetTyped();
}

TEST_F(SkeletonTest, ReadsSlotsSkinsClipsAndAttachmentSizes) {
    auto d = data->GetSkeletonData();
    ASSERT_EQ(d->Slots().size(), 3u);
    EXPECT_EQ(d->FindSlotIndex("weapon"), 1);
    EXPECT_EQ(d->FindSlot("fx")->attachmentName, "");
    EXPECT_EQ(d->FindSkin("default"), d->DefaultSkin());
    EXPECT_FALSE(d->FindSkin("skin9"));
    ASSERT_TRUE(d->FindAnimation("attack01"));
    EXPECT_FLOAT_EQ(d->FindAnimation("attack01")->Duration(), 0.6f);
    EXPECT_FALSE(d->FindAnimation("Attack01"));  // names are exact
    ASSERT_EQ(data->atlasAssets.size(), 1u);

    // sizes: the region's before packing, or the given one, times the scale
    auto old = std::dynamic_pointer_cast<RegionAttachment>(d->FindSkin("skin1")->GetAttachment(1, "weapon"));
    ASSERT_TRUE(old);
    EXPECT_EQ(old->Path(), "sword/old");
    EXPECT_FLOAT_EQ(old->Width(), 0.48f);
    EXPECT_FLOAT_EQ(old->Height(), 2.10f);
    EXPECT_EQ(old->RendererObject(), data->atlasAssets[0]->GetAtlas()->FindRegion("sword/old"));
    auto mesh = std::dynamic_pointer_cast<MeshAttachment>(d->FindSkin("skin2")->GetAttachment(1, "weapon"));
    ASSERT_TRUE(mesh);
    EXPECT_FLOAT_EQ(mesh->Width(), 0.5f);
    EXPECT_FLOAT_EQ(mesh->Height(), 3.0f);
}

TEST_F(SkeletonTest, OnceClipCompletesAtItsDurationAndHoldsItsLastFrame) {
    auto e = skel->state()->SetAnimation(0, "attack01", false);
    ASSERT_TRUE(e);
    EXPECT_EQ(skel->AnimationName(), "attack01");
    Runtime::Step(17);  // 0.567 s
    EXPECT_FALSE(e->IsComplete());
    EXPECT_NEAR(e->AnimationTime(), 17 * kDt, 1e-4f);
    Runtime::Step(2);  // 0.633 s
    EXPECT_TRUE(e->IsComplete());
    Runtime::Step(60);
    EXPECT_FLOAT_EQ(e->AnimationTime(), 0.6f);  // the last frame stays
    EXPECT_EQ(Current(), e);
    EXPECT_EQ(skel->AnimationName(), "attack01");

    // a loop wraps and is complete after its first pass
    auto run = skel->state()->SetAnimation(0, "run", true);
    Runtime::Step(30);  // 1.0 s of a 0.8 s loop
    EXPECT_TRUE(run->IsComplete());
    EXPECT_NEAR(run->AnimationTime(), 0.2f, 1e-4f);
    EXPECT_NEAR(run->TrackTime(), 1.0f, 1e-4f);

    // a clip of no length is complete at once
    auto zero = skel->state()->SetAnimation(0, "zero", false);
    EXPECT_TRUE(zero->IsComplete());
    EXPECT_EQ(zero->AnimationTime(), 0);
}

TEST_F(SkeletonTest, TimingFollowsEveryTimeScaleAndWaitsWhileInactive) {
    // the component's time scale
    skel->timeScale(2);
    auto e = skel->state()->SetAnimation(0, "attack01", false);
    Runtime::Step(8);  // 0.533 s of clip
    EXPECT_FALSE(e->IsComplete());
    Runtime::Step(2);
    EXPECT_TRUE(e->IsComplete());

    // the game's, the state's and the entry's multiply
    skel->timeScale(1);
    Time::timeScale(0.5f);
    Runtime::Step(1);  // the game's new scale takes effect from this frame
    e = skel->state()->SetAnimation(0, "idle", false);
    skel->state()->TimeScale(2);
    e->TimeScale(1.5f);
    Runtime::Step(10);
    EXPECT_NEAR(e->TrackTime(), 10 * kDt * 0.5f * 2 * 1.5f, 1e-4f);
    Time::timeScale(0);
    Runtime::Step(1);
    const float paused = e->TrackTime();
    Runtime::Step(30);
    EXPECT_EQ(e->TrackTime(), paused);
    Time::timeScale(1);
    skel->state()->TimeScale(1);
    e->TimeScale(1);
    Runtime::Step(1);

    // an inactive object or a disabled component waits, and is not stepped at all
    const float t = e->TrackTime();
    obj->SetActive(false);
    Runtime::Step(10);
    EXPECT_EQ(e->TrackTime(), t);
    EXPECT_EQ(SkeletonAnimation::PlayingCount(), 0);
    obj->SetActive(true);
    Runtime::Step(1);
    EXPECT_NEAR(e->TrackTime(), t + kDt, 1e-5f);
    skel->enabled(false);
    Runtime::Step(5);
    EXPECT_NEAR(e->TrackTime(), t + kDt, 1e-5f);
    skel->enabled(true);
    Runtime::Step(1);
    EXPECT_NEAR(e->TrackTime(), t + 2 * kDt, 1e-5f);
    EXPECT_EQ(SkeletonAnimation::PlayingCount(), 1);

    Destroy(obj);
    Runtime::Step(1);
    EXPECT_EQ(SkeletonAnimation::PlayingCount(), 0);
}

TEST_F(SkeletonTest, SetAnimationReplacesAndRefusesWhatTheDataLacks) {
    skel->state()->SetAnimation(0, "run", true);
    Runtime::Step(3);
    auto hit = skel->state()->SetAnimation(0, "hit", false);
    EXPECT_EQ(hit->TrackTime(), 0);  // from the start
    EXPECT_EQ(Current(), hit);

    EXPECT_FALSE(skel->state()->SetAnimation(0, "fly", true));
    EXPECT_TRUE(Log::Contains("no clip 'fly'"));
    EXPECT_EQ(Current(), hit);  // the current clip goes on
    EXPECT_THROW(skel->state()->SetAnimation(1, "run", true), GameError);
    EXPECT_FALSE(skel->state()->GetCurrent(1));

    // the component's clip name: plays with its loop flag, empty clears the track
    skel->loop(true);
    skel->AnimationName("idle");
    ASSERT_TRUE(Current());
    EXPECT_EQ(Current()->Animation()->Name(), "idle");
    EXPECT_TRUE(Current()->Loop());
    auto same = Current();
    skel->AnimationName("idle");  // already so: goes on
    EXPECT_EQ(Current(), same);
    skel->AnimationName("");
    EXPECT_FALSE(Current());
    EXPECT_EQ(skel->AnimationName(), "");
}

TEST_F(SkeletonTest, QueuedClipsTakeOverAtTheEndOfTheOneBefore) {
    auto state = skel->state();
    state->SetAnimation(0, "attack01", false);  // 0.6 s
    auto run = state->AddAnimation(0, "run", true, 0);
    EXPECT_FLOAT_EQ(run->Delay(), 0.6f);
    EXPECT_EQ(Current()->Next(), run);
    Runtime::Step(17);
    EXPECT_EQ(Current()->Animation()->Name(), "attack01");
    Runtime::Step(3);  // 0.667 s: the rest of the step went to "run"
    EXPECT_EQ(Current(), run);
    EXPECT_NEAR(run->TrackTime(), 20 * kDt - 0.6f, 1e-4f);

    // after a loop: at the end of its current pass; a negative delay comes earlier
    Runtime::Step(25);  // run at 0.9 s: in its second pass
    auto idle = state->AddAnimation(0, "idle", false, -0.1f);
    EXPECT_NEAR(idle->Delay(), 1.6f - 0.1f, 1e-5f);
    // a positive delay counts from the start of the entry before
    auto hit = state->AddAnimation(0, "hit", false, 0.25f);
    EXPECT_FLOAT_EQ(hit->Delay(), 0.25f);
    Runtime::Step(17);  // run at 1.467 s
    EXPECT_EQ(Current(), run);
    Runtime::Step(2);  // 1.533 s: idle at 0.033 s
    EXPECT_EQ(Current(), idle);
    EXPECT_NEAR(idle->TrackTime(), kDt, 1e-4f);
    Runtime::Step(6);
    EXPECT_EQ(Current(), idle);
    Runtime::Step(1);  // idle at 0.267 s
    EXPECT_EQ(Current(), hit);

    // setting a clip drops the queue; on an empty track a queued clip plays at once
    state->AddAnimation(0, "idle", false, 0);
    state->SetAnimation(0, "run", true);
    EXPECT_FALSE(Current()->Next());
    state->ClearTracks();
    auto now = state->AddAnimation(0, "idle", true, 5);
    EXPECT_EQ(Current(), now);
    EXPECT_FALSE(state->AddAnimation(0, "fly", true, 0));
    EXPECT_THROW(state->AddAnimation(2, "idle", true, 0), GameError);
}

TEST_F(SkeletonTest, SkinChangeReturnsToTheSetupPose) {
    auto sk = skel->skeleton();
    EXPECT_TRUE(skel->valid());
    ASSERT_TRUE(sk->Skin());
    EXPECT_EQ(sk->Skin()->Name(), "skin1");
    Slot* weapon = sk->FindSlot("weapon");
    ASSERT_TRUE(weapon);
    EXPECT_EQ(std::dynamic_pointer_cast<RegionAttachment>(weapon->Attachment())->Path(), "sword/old");
    EXPECT_EQ(std::dynamic_pointer_cast<RegionAttachment>(sk->FindSlot("body")->Attachment())->Path(), "body/b");
    EXPECT_FALSE(sk->FindSlot("fx")->Attachment());
    EXPECT_FALSE(sk->FindSlot("Weapon"));

    // a weapon put on by hand stays through a skin change alone...
    auto atlas = data->atlasAssets[0]->GetAtlas();
    auto handMade = ToRegionAttachment(atlas->FindRegion("sword/sword3"), "sword/sword3", data->scale);
    weapon->Attachment(handMade);
    sk->SetSkin("skin2");
    EXPECT_EQ(weapon->Attachment(), handMade);
    // ...and the setup pose brings back what the skin holds
    sk->SetSlotsToSetupPose();
    auto mesh = std::dynamic_pointer_cast<MeshAttachment>(weapon->Attachment());
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->Path(), "sword/sword3");

    // what the old skin showed, the new skin replaces; a skin without it leaves it
    sk->SetSkin("skin1");
    EXPECT_EQ(std::dynamic_pointer_cast<RegionAttachment>(weapon->Attachment())->Path(), "sword/old");
    sk->SetSkin("bare");
    sk->SetSlotsToSetupPose();
    EXPECT_FALSE(weapon->Attachment());  // bare holds no weapon, the default skin neither
    EXPECT_TRUE(sk->FindSlot("body")->Attachment());  // the default skin backs it

    Log::Clear();
    sk->SetSkin("skin9");
    EXPECT_TRUE(Log::Contains("no skin 'skin9'"));
    EXPECT_EQ(sk->Skin()->Name(), "bare");

    // colour
    sk->SetColor({1, 0.5f, 0.25f, 0.5f});
    EXPECT_EQ(sk->GetColor(), Color(1, 0.5f, 0.25f, 0.5f));
}

TEST_F(SkeletonTest, AttachmentsFromAtlasRegionsAndRemappedCopies) {
    auto atlas = data->atlasAssets[0]->GetAtlas();
    auto region = atlas->FindRegion("sword/sword3");
    ASSERT_TRUE(region);
    EXPECT_FALSE(atlas->FindRegion("sword/sword9"));
    EXPECT_FALSE(atlas->FindRegion("Sword/sword3"));

    // a new region attachment: the region's size before packing, at the scale
    auto a = ToRegionAttachment(region, "sword/sword3", 0.01f, 0);
    EXPECT_EQ(a->Name(), "sword/sword3");
    EXPECT_EQ(a->Path(), "sword/sword3");
    EXPECT_EQ(a->RendererObject(), region);
    EXPECT_FLOAT_EQ(a->Width(), 0.64f);
    EXPECT_FLOAT_EQ(a->Height(), 2.32f);
    EXPECT_EQ(a->Rotation(), 0);

    // a remapped region keeps its place and name
    auto old = std::dynamic_pointer_cast<RegionAttachment>(skel->skeleton()->FindSlot("weapon")->Attachment());
    old->X(0.3f);
    old->Rotation(15);
    auto full = std::dynamic_pointer_cast<RegionAttachment>(old->GetRemappedClone(region, true, true, 0.02f));
    ASSERT_TRUE(full);
    EXPECT_NE(full, old);
    EXPECT_EQ(full->Name(), "weapon");
    EXPECT_EQ(full->Path(), "sword/sword3");
    EXPECT_EQ(full->RendererObject(), region);
    EXPECT_FLOAT_EQ(full->X(), 0.3f);
    EXPECT_FLOAT_EQ(full->Rotation(), 15);
    EXPECT_FLOAT_EQ(full->Width(), 1.28f);
    EXPECT_FLOAT_EQ(full->Height(), 4.64f);
    auto packed = std::dynamic_pointer_cast<RegionAttachment>(old->GetRemappedClone(region, true, false, 0.01f));
    EXPECT_FLOAT_EQ(packed->Width(), 0.44f);
    EXPECT_EQ(old->Path(), "sword/old");  // the original is untouched

    // a mesh becomes a mesh linked to the one it came from, or a plain copy
    auto mesh = std::dynamic_pointer_cast<MeshAttachment>(data->GetSkeletonData()->FindSkin("skin2")->GetAttachment(1, "weapon"));
    ASSERT_TRUE(mesh);
    auto oldRegion = atlas->FindRegion("sword/old");
    auto linked = std::dynamic_pointer_cast<MeshAttachment>(mesh->GetRemappedClone(oldRegion, true, true, 0.01f));
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->ParentMesh(), mesh);
    EXPECT_EQ(linked->RendererObject(), oldRegion);
    EXPECT_FLOAT_EQ(linked->Width(), 0.48f);
    auto again = std::dynamic_pointer_cast<MeshAttachment>(linked->GetRemappedClone(region, true, true, 0.01f));
    EXPECT_EQ(again->ParentMesh(), mesh);  // linked to the mesh that owns the shape
    auto plain = std::dynamic_pointer_cast<MeshAttachment>(mesh->GetRemappedClone(region, false, true, 0.01f));
    EXPECT_FALSE(plain->ParentMesh());
}

TEST_F(SkeletonTest, CopiesPlayOnOfTheirOwnAndTemplatesStartTheirClip) {
    skel->skeleton()->SetSkin("skin2");
    skel->skeleton()->SetColor({1, 0, 0, 1});
    skel->state()->SetAnimation(0, "run", true);
    Runtime::Step(6);
    GameObject* copy = Instantiate(*obj);
    auto* c = copy->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(c);
    ASSERT_TRUE(copy->GetComponent<MeshRenderer>());
    EXPECT_NE(c->skeleton(), skel->skeleton());
    EXPECT_EQ(c->skeleton()->Skin()->Name(), "skin2");
    EXPECT_EQ(c->skeleton()->GetColor(), Color(1, 0, 0, 1));
    ASSERT_TRUE(c->state()->GetCurrent(0));
    EXPECT_NE(c->state()->GetCurrent(0), Current());
    EXPECT_FLOAT_EQ(c->state()->GetCurrent(0)->TrackTime(), Current()->TrackTime());
    c->skeleton()->SetSkin("skin1");
    EXPECT_EQ(skel->skeleton()->Skin()->Name(), "skin2");
    c->timeScale(0);
    Runtime::Step(3);
    EXPECT_NEAR(Current()->TrackTime() - c->state()->GetCurrent(0)->TrackTime(), 3 * kDt, 1e-5f);

    // a template's skin and first clip take effect when its copies wake
    auto tmpl = BuildTemplate("Mob", [&](GameObject& root) {
        auto* s = SkeletonAnimation::AddToGameObject(&root, data);
        s->initialSkinName("skin2");
        s->loop(true);
        s->AnimationName("idle");
    });
    GameObject* mob = Instantiate(*tmpl);
    auto* m = mob->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(m->state()->GetCurrent(0));
    EXPECT_EQ(m->AnimationName(), "idle");
    EXPECT_TRUE(m->state()->GetCurrent(0)->Loop());
    EXPECT_EQ(m->skeleton()->Skin()->Name(), "skin2");
    Runtime::Step(3);
    EXPECT_NEAR(m->state()->GetCurrent(0)->TrackTime(), 3 * kDt, 1e-5f);
}

TEST_F(SkeletonTest, WithoutDataTheSkeletonIsEmptyNeverAbsent) {
    GameObject* bare = GameObject::Create("Bare");
    auto* s = SkeletonAnimation::AddToGameObject(bare, nullptr);
    ASSERT_TRUE(s->skeleton());
    EXPECT_FALSE(s->valid());
    EXPECT_TRUE(s->skeleton()->Slots().empty());
    EXPECT_FALSE(s->skeleton()->FindSlot("weapon"));
    EXPECT_FALSE(s->state()->SetAnimation(0, "idle", true));
    Runtime::Step(2);

    // an asset that holds nothing is reported once
    Log::Clear();
    s->skeletonDataAsset(std::make_shared<SkeletonDataAsset>());
    EXPECT_FALSE(s->valid());
    EXPECT_TRUE(Log::Contains("holds no skeleton data"));
    // a new asset takes effect at the next use
    s->skeletonDataAsset(data);
    EXPECT_TRUE(s->valid());
    EXPECT_TRUE(s->state()->SetAnimation(0, "idle", true));
}

// Every skeleton look the battle and the screens ask for, with the clips
// their actors play.
TEST(ShippedSkeletonTest, EveryLookSkinAndClipTheGameNames) {
    namespace fs = std::filesystem;
    Log::Clear();
    Resources::ResetTyped();
    Resources::SetRoot(ZQ_TEST_ASSETS);

    auto skinsAndClips = [](const std::string& skeleton, const std::vector<std::string>& skins,
                            const std::vector<std::string>& clips) {
        auto asset = Resources::Load<SkeletonDataAsset>("Spine/" + skeleton);
        ASSERT_TRUE(asset) << skeleton;
        auto d = asset->GetSkeletonData();
        for (const auto& s : skins) EXPECT_TRUE(d->FindSkin(s)) << skeleton << " " << s;
        for (const auto& c : clips) {
            auto a = d->FindAnimation(c);
            ASSERT_TRUE(a) << skeleton << " " << c;
            EXPECT_GT(a->Duration(), 0) << skeleton << " " << c;
        }
    };
    auto readSheet = [](const std::string& file) {
        std::ifstream in(fs::path(ZQ_SOURCE_DIR) / "assets" / "sheets" / file);
        EXPECT_TRUE(in) << file;
        std::vector<std::vector<std::string>> rows;
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> cells;
            std::stringstream ss(line);
            for (std::string cell; std::getline(ss, cell, '\t');) cells.push_back(cell);
            rows.push_back(cells);
        }
        return rows;
    };
    auto column = [](const std::vector<std::vector<std::string>>& rows, const std::string& name) {
        for (std::size_t i = 0; i < rows[0].size(); ++i)
            if (rows[0][i] == name) return i;
        ADD_FAILURE() << "no column " << name;
        return std::size_t{0};
    };

    // the hero and its previews: every promotion grade, the basic attacks,
    // the skill clips of the skill sheet and the ranking page's "idle2"
    std::vector<std::string> grades;
    for (int g = 1; g <= 7; ++g) grades.push_back("skin" + std::to_string(g));
    std::vector<std::string> heroClips = {"run", "idle", "idle2", "attack01", "attack02", "attack03", "attack04",
                                          "hit", "die", "skill01", "skill02", "skill03", "skill04", "skill05"};
    auto skills = readSheet("Tarnwick - 스킬.tsv");
    const std::size_t clipCol = column(skills, "애니메이션");
    for (std::size_t r = 1; r < skills.size(); ++r)
        if (clipCol < skills[r].size() && !skills[r][clipCol].empty()) heroClips.push_back(skills[r][clipCol]);
    skinsAndClips("Hero", grades, heroClips);

    // the weapon slot and a "sword/" region for every weapon of the item sheet
    auto hero = Resources::Load<SkeletonDataAsset>("Spine/Hero");
    ASSERT_TRUE(hero);
    EXPECT_TRUE(hero->GetSkeletonData()->FindSlot("weapon"));
    ASSERT_EQ(hero->atlasAssets.size(), 1u);
    auto atlas = hero->atlasAssets[0]->GetAtlas();
    auto items = readSheet("Tarnwick - Item.tsv");
    const std::size_t typeCol = column(items, "type"), nameCol = column(items, "name");
    int weapons = 0;
    for (std::size_t r = 1; r < items.size(); ++r)
        if (items[r].size() > typeCol && items[r][typeCol] == "무기") {
            ++weapons;
            EXPECT_TRUE(atlas->FindRegion("sword/" + items[r][nameCol])) << items[r][nameCol];
        }
    EXPECT_EQ(weapons, 25);

    // every mob look of the mob sheet: its skeleton, its skin and the clips a mob plays
    auto mobs = readSheet("Tarnwick - Mob.tsv");
    const std::size_t fileCol = column(mobs, "FileName"), skinCol = column(mobs, "스킨이름");
    ASSERT_GT(mobs.size(), 20u);
    for (std::size_t r = 1; r < mobs.size(); ++r) {
        const std::string& look = mobs[r][fileCol];
        if (look.rfind("Simob_", 0) == 0)  // the score boss plays its own clips
            skinsAndClips(look, {mobs[r][skinCol]},
                          {"appearance", "idle", "attack01", "attack02", "skill01", "skill02", "skill03", "skill04",
                           "skill05"});
        else
            skinsAndClips(look, {mobs[r][skinCol]}, {"idle", "attack01", "hit", "die"});
    }

    // the companions' previews by job grade, and the title logo by language
    for (int c = 1; c <= 4; ++c) skinsAndClips("Char" + std::to_string(c), grades, {"idle", "attack01", "hit", "die"});
    skinsAndClips("Logo", {"title_en", "title_kr"}, {"idle"});

    EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
    Resources::SetRoot("assets");
    Resources::ResetTyped();
}

}  // namespace
