// The resource caches: what each getter loads, what it remembers, the copies
// it hands out, the effect sounds, and the manager as the game scene sets it up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/ZQArrayManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQResourceManager.h"
#include "data/ZQTableManager.h"
#include "engine/Audio.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Drives a manager directly, without booting a scene. SetUp leaves a fresh one in `res`.
// RecordLoads swaps the typed loaders for ones that append each requested path to `loads`, so a
// test can tell a cached answer from a repeated load.
class ResourcesTest : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Comes before Fresh(), which loads the atlas through Resources::Load; a loader left in
        // place by another test could otherwise answer for it.
        Resources::ResetTyped();
        res = Fresh();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use
        // m_SpriteAtlas without checking it again.
        ASSERT_TRUE(res->m_SpriteAtlas);
    }
    // A manager with empty caches, set up as the game scene sets it.
    static ZQResourceManager* Fresh() {
        auto* g = GameObject::Create("ZQResourceManager");
        auto* r = g->AddComponent<ZQResourceManager>();
        r->m_kSource = Handle<AudioSource>(g->AddComponent<AudioSource>());
        r->m_SpriteAtlas = Resources::Load<SpriteAtlas>("Atlas/ZQAtlas");
        return r;
    }
    void TearDown() override {
        Resources::ResetTyped();  // the loaders below must not reach other suites
        GameFixture::TearDown();
    }

    // Every typed load the getters make, by path as asked, answered by `answer`.
    void RecordLoads(const std::function<std::shared_ptr<GameObject>(const std::string&)>& answer = {}) {
        // The comma operator records the path first and then yields an empty pointer, so sprites,
        // textures and materials all miss. The lambdas hold `this`, which is valid only while the
        // fixture lives; TearDown has to take them out again.
        Resources::SetLoader<Sprite>([this](const std::string& p) { return Seen(p), std::shared_ptr<Sprite>(); });
        Resources::SetLoader<Texture>([this](const std::string& p) { return Seen(p), std::shared_ptr<Texture>(); });
        Resources::SetLoader<Material>([this](const std::string& p) { return Seen(p), std::shared_ptr<Material>(); });
        // `answer` is captured by value because the parameter is a reference, possibly to the
        // temporary made for the default argument, which is gone once RecordLoads returns.
        Resources::SetLoader<GameObject>([this, answer](const std::string& p) {
            Seen(p);
            // Calling an empty std::function throws, so without an answer function the load is a
            // plain miss.
            return answer ? answer(p) : nullptr;
        });
    }
    void Seen(const std::string& p) { loads.push_back(p); }

    // Returns a copy, so a list held by a test does not grow with later plays.
    static std::vector<AudioPlay> Plays() { return Audio::Plays(); }

    ZQResourceManager* res = nullptr;
    std::vector<std::string> loads;
};

// A small effect: a root with one child, set off from its parent and scaled.
std::shared_ptr<GameObject> Effect(const std::string& name) {
    // The particle test compares against these numbers: a copy of the effect must still sit at {1,
    // 2, 3} with scale {2, 2, 2}.
    return BuildTemplate(name, [](GameObject& root) {
        root.transform().localPosition({1, 2, 3});
        root.transform().localScale({2, 2, 2});
        GameObject::Create("Spark", &root);
    });
}

}  // namespace

// ------------------------------------------------------------ what is remembered ----

TEST_F(ResourcesTest, EachGetterLoadsItsFolderAndRemembersAMissAsItsRuleSays) {
    struct Case {
        const char* what;
        // The calls are joined with &&, so the second request is made only after the first one
        // gave nothing.
        std::function<bool(ZQResourceManager&)> twice;  // true when both answers are nothing
        // The exact paths in order. One path for two requests means the miss was remembered, two
        // paths mean it was tried again, and an empty list means no load was attempted.
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"sprite", [](auto& r) { return !r.GetSpriteRes("Nope") && !r.GetSpriteRes("Nope"); }, {"Sprite/Nope"}},
        {"packed sprite, tried again",
         [](auto& r) { return !r._GetSpritePaking("Nope") && !r._GetSpritePaking("Nope"); },
         {"AtlasSprite/Nope", "AtlasSprite/Nope"}},
        {"packed sprite, empty name", [](auto& r) { return !r._GetSpritePaking(""); }, {"AtlasSprite/Empty"}},
        {"sprite file", [](auto& r) { return !r._GetSpriteFile("Empty"); }, {}},
        {"texture", [](auto& r) { return !r.GetTexture("Nope") && !r.GetTexture("Nope"); }, {"Texture/Nope"}},
        {"texture, empty name", [](auto& r) { return !r.GetTexture("") && !r.GetTexture("Empty"); }, {"Texture/Empty"}},
        {"tile", [](auto& r) { return !r.GetTile("Nope") && !r.GetTile("Nope"); }, {"tile/Nope"}},
        {"material", [](auto& r) { return !r.GetMaterial("Nope") && !r.GetMaterial("Nope"); }, {"Materials/Nope"}},
        {"template", [](auto& r) { return !r.GetTemplate("Nope") && !r.GetTemplate("Nope"); }, {"Prefabs/Nope"}},
        {"unit", [](auto& r) { return !r.GetUnitObject("Nope") && !r.GetUnitObject("Nope"); }, {"Unit/Nope"}},
        {"missile, either case", [](auto& r) { return !r.GetMissile("Nope") && !r.GetMissile("NOPE"); },
         {"Weapon/Nope"}},
        {"particle, tried again", [](auto& r) { return !r.GetParticle("Nope") && !r.GetParticle("nope"); },
         {"Particle/Nope", "Particle/nope"}},
        {"empty names load nothing",
         [](auto& r) {
             // Item id 0 is tested along with the empty names: it stands for no item, so no icon
             // name is looked up in a folder.
             return !r.GetSpriteRes("") && !r.GetTile("") && !r.GetTemplate("") && !r.GetMissile("") &&
                    !r.GetParticle("") && !r.GetItemSprite(0);
         },
         {}},
    };
    // Installed after SetUp has loaded its atlas and left in place for every case in the table.
    RecordLoads();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loads.clear();
        // A new manager per case keeps the "Nope" remembered by one case from answering the next.
        // Its atlas load does not show up in `loads`, since RecordLoads sets no loader for
        // SpriteAtlas.
        EXPECT_TRUE(c.twice(*Fresh()));
        EXPECT_EQ(loads, c.expected);
    }
    // only the particles say so, once per request
    EXPECT_EQ(Log::Count(LogLevel::Error), 2);
    // Each message carries the name as the caller spelled it, so the two requests leave two
    // different texts. The empty particle name in the last case adds no third error.
    EXPECT_TRUE(Log::Contains("파일 없다!!  Nope"));
    EXPECT_TRUE(Log::Contains("파일 없다!!  nope"));
}

TEST_F(ResourcesTest, TheEmptyTextureStandsInForNoNameAndForItemZero) {
    auto empty = res->GetTexture("");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->name, "Empty");
    EXPECT_EQ(res->GetItemIcon(0), empty);
    EXPECT_EQ(res->GetTexture("Empty"), empty);
    EXPECT_EQ(res->GetTexture("New")->width, 64);
    EXPECT_FALSE(res->GetTexture("Nope"));
    // The entry has to be counted before it is read: operator[] on the next line would insert an
    // empty entry for an absent key and pass either way.
    ASSERT_EQ(res->m_Textures.count("Nope"), 1u);  // remembered as nothing
    EXPECT_FALSE(res->m_Textures["Nope"]);
}

TEST_F(ResourcesTest, SpritesComeFromTheAtlasFirstThenTheirOwnFolder) {
    auto check = res->GetSprite("Check");
    ASSERT_TRUE(check);
    EXPECT_EQ(check, res->m_SpriteAtlas->GetSprite("Check"));
    EXPECT_TRUE(res->m_Sprite.empty());  // the atlas answer is not cached here
    // "Empty" exists both on the atlas and as a file of its own. The page name as texture shows
    // that the atlas wins while it is set.
    EXPECT_EQ(res->GetSprite("Empty")->texture->name, "ZQAtlas_0");

    // Without an atlas the same call falls through to the "Sprite/" folder. "Check" has no file
    // there, so it now gives nothing although it was found a moment ago.
    res->m_SpriteAtlas.reset();
    auto own = res->GetSprite("Empty");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->texture->width, 4);  // "Sprite/Empty", a picture of its own
    EXPECT_EQ(res->GetSpriteRes("Empty"), own);
    EXPECT_FALSE(res->GetSprite("Check"));
}

TEST_F(ResourcesTest, AMaterialIsServedAndKept) {
    auto glow = std::make_shared<Material>("Glow");
    glow->SetColor("_Color", Color(1, 0.5f, 0));
    Resources::Register("Materials/Glow", glow);
    EXPECT_EQ(res->GetMaterial("Glow"), glow);
    // With the registration emptied, a second load could not produce `glow`, so getting it back
    // proves the cache. The type is spelled out because nullptr gives the template nothing to
    // deduce from.
    Resources::Register<Material>("Materials/Glow", nullptr);
    EXPECT_EQ(res->GetMaterial("Glow"), glow);  // from the cache
    EXPECT_EQ(glow->GetColor("_Color"), Color(1, 0.5f, 0));
    // A colour that was not set on the material reads as clear.
    EXPECT_EQ(glow->GetColor("_TintColor"), Color::clear());
}

// ---------------------------------------------------------------- templates ----

TEST_F(ResourcesTest, ParticlesOfEitherCaseShareOneEntryLoadedInTheFirstCase) {
    // Compares the normalised key, so the loader would answer any spelling. The recorded path is
    // therefore what shows which spelling was actually asked for.
    RecordLoads([](const std::string& p) { return Resources::Key(p) == "particle/hit" ? Effect("Hit") : nullptr; });
    GameObject* a = res->GetParticle("Hit");
    GameObject* b = res->GetParticle("hIT");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(loads, std::vector<std::string>{"Particle/Hit"});
    ASSERT_EQ(res->m_Particle.size(), 1u);
    // The cache key is the upper-cased name: "Hit" and "hIT" both become "HIT", while the load
    // keeps the first caller's spelling.
    EXPECT_EQ(res->m_Particle.begin()->first, "HIT");
    EXPECT_TRUE(b->transform().Find("Spark"));
    EXPECT_EQ(a->transform().parent(), nullptr);  // placed by the caller

    auto* parent = GameObject::Create("Fx");
    // The parent's {10, 0, 0} and the {7, 7, 7} passed below both differ from the template's {1,
    // 2, 3}, so the position check shows which one the copy ends up with.
    parent->transform().localPosition({10, 0, 0});
    GameObject* c = res->RunParticle(parent, {7, 7, 7}, "HIT");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->transform().parent(), &parent->transform());
    EXPECT_EQ(c->transform().localPosition(), (Vector3{1, 2, 3}));  // the template's, not the one given
    EXPECT_EQ(c->transform().localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(loads.size(), 1u);
    // The loader answers for "Hit" alone, so this is a miss: RunParticle returns nothing and the
    // first error of the test is logged.
    EXPECT_FALSE(res->RunParticle(parent, {}, "Smoke"));
    EXPECT_EQ(Log::Count(LogLevel::Error), 1);
}

TEST_F(ResourcesTest, ATemplateIsBuiltOnceAndEachRequestGetsItsOwnCopy) {
    // Counts runs of the builder, not copies handed out: it must still be 1 after the third
    // request.
    int builds = 0;
    Templates::Register("Prefabs/ResourcesTest_Box", [&builds](GameObject& root) {
        ++builds;
        root.AddComponent<AudioSource>();
        GameObject::Create("Lid", &root);
    });
    GameObject* one = res->GetTemplate("ResourcesTest_Box");
    GameObject* two = res->GetTemplate("ResourcesTest_Box");
    ASSERT_TRUE(one && two);
    EXPECT_NE(one, two);
    EXPECT_TRUE(one->GetComponent<AudioSource>() && two->transform().Find("Lid"));
    // Destroying one copy must leave the remembered template whole, so the third copy still has
    // its "Lid" without the builder running again.
    Destroy(one);
    Runtime::Step();

    GameObject* three = res->GetTemplate("ResourcesTest_Box");
    ASSERT_TRUE(three);
    EXPECT_TRUE(three->transform().Find("Lid"));
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(res->GetTemplate("ResourcesTest_Box"));
}

// -------------------------------------------------- render textures, documents ----

TEST_F(ResourcesTest, OneRenderTexturePerItem) {
    // The item id is the cache key: 5 asked twice gives one object, 6 gives another. The texture
    // comes back already created.
    auto five = res->GetRenderTexture(5);
    ASSERT_TRUE(five);
    EXPECT_EQ(res->GetRenderTexture(5), five);
    EXPECT_EQ(five->width, 256);
    EXPECT_EQ(five->height, 256);
    EXPECT_EQ(five->depth, 1);
    EXPECT_TRUE(five->IsCreated());
    EXPECT_NE(res->GetRenderTexture(6), five);
}

TEST_F(ResourcesTest, DocumentsAreReadOnceAndAMissingOrBrokenOneIsEmpty) {
    auto config = res->GetJSon("Config");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->GetString("ServerIP"), "127.0.0.1");
    EXPECT_EQ(res->GetJSon("Config"), config);

    auto missing = res->GetJSon("Nope");
    // A miss gives a document object rather than null, so callers tell by IsLoad(). The same
    // object is returned on the next request, and no warning is logged.
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->IsLoad());
    EXPECT_EQ(res->GetJSon("Nope"), missing);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0);

    zqtest::TempDir root;
    std::filesystem::create_directories(root.path / "Gamedata");
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before GetJSon reads them.
    std::ofstream(root.path / "Gamedata" / "Bad", std::ios::binary) << "not a deflated document";
    // Switched only now, because "Config" above has to come from the normal root.
    Resources::SetRoot(root.path);
    auto bad = res->GetJSon("Bad");
    ASSERT_TRUE(bad);
    EXPECT_FALSE(bad->IsLoad());
    EXPECT_TRUE(bad->m_jData);  // an empty object, usable like any other
    EXPECT_TRUE(Log::Contains("Gamedata/Bad"));
}

// ------------------------------------------------------------------ sounds ----

TEST_F(ResourcesTest, EffectSoundsPlayAsOneShotsOnlyWhileSoundIsOn) {
    // a second clip naming itself like a first one is ignored
    Resources::Register("EffectSound/zz_Again", std::make_shared<AudioClip>(AudioClip{"Attack1", 9.0f}));
    // Create() gathers the registered clips, so the extra one had to be in place before. Clips are
    // keyed by their own name: the 9.0 clip calling itself "Attack1" loses to the 0.4 one.
    res->Create();
    EXPECT_TRUE(res->m_bCreated);
    ASSERT_TRUE(res->m_SoundEffect.count("UI_팝업열림"));
    EXPECT_FLOAT_EQ(res->m_SoundEffect["Attack1"]->length, 0.4f);
    EXPECT_EQ(res->m_SoundEffect.size(), 20u);

    ZQGlobal::g_bSoundOn = false;
    res->Play2DSound("UI_팝업열림");
    EXPECT_TRUE(Plays().empty());
    EXPECT_FALSE(res->bSoundflag);

    ZQGlobal::g_bSoundOn = true;
    // Sound is on here, so these are turned down for their names: empty, wrong case (the lookup is
    // case-sensitive) and unknown. None of them may raise bSoundflag.
    for (const char* ignored : {"", "ui_팝업열림", "UI_없는소리"}) res->Play2DSound(ignored);
    EXPECT_TRUE(Plays().empty());
    EXPECT_FALSE(res->bSoundflag);

    res->Play2DSound("UI_팝업열림");
    res->Play2DSound("Attack1");  // over the first
    auto plays = Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "UI_팝업열림");
    EXPECT_EQ(plays[1].clip, "Attack1");
    EXPECT_TRUE(plays[0].oneShot && plays[1].oneShot);
    EXPECT_TRUE(res->m_kSource->isPlaying());
    EXPECT_TRUE(res->bSoundflag);
    // A successful play raises the flag and it stays up until Soundflag() lowers it.
    res->Soundflag();
    EXPECT_FALSE(res->bSoundflag);
}

TEST_F(ResourcesTest, CloseTempDirDestroysTheFolderObject) {
    auto* dir = GameObject::Create("Temp");
    res->m_gTempDir = Handle<GameObject>(dir);
    res->CloseTempDir();
    EXPECT_FALSE(res->m_gTempDir);
    res->CloseTempDir();  // nothing left: nothing happens
}

// ------------------------------------------------------------ in the game scene ----

class ResourcesInGame : public zqtest::GameFixture {};

TEST_F(ResourcesInGame, TheSceneGivesTheAtlasAndSourceAndItemIdsFindTheirIcons) {
    BootToGame();
    Runtime::Step();  // the root's start sends "Create"
    auto* res = ZQResourceManager::Instance();
    ASSERT_TRUE(res);
    EXPECT_TRUE(res->m_bCreated);
    ASSERT_TRUE(res->m_SpriteAtlas);
    EXPECT_EQ(res->m_SpriteAtlas->name, "ZQAtlas");
    ASSERT_TRUE(res->m_kSource);

    // Item ids are turned into icon names through the item table, so the sheets must be in before
    // an icon is asked for by id.
    ZQTableManager::Instance()->ReceiveCSV(MakeObject());  // the packed sheets
    ASSERT_TRUE(ZQArrayManager::Instance()->IsInit());
    const auto* sword = ZQArrayManager::Instance()->GetItemData(1);
    ASSERT_TRUE(sword);
    ASSERT_EQ(sword->sziconname, "Icon_sword1");

    auto sprite = res->GetItemSprite(1);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite, res->m_SpriteAtlas->GetSprite("Icon_sword1"));
    auto icon = res->GetItemIcon(1);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon, sprite->texture);  // the whole page, not the cut-out
    EXPECT_EQ(icon->name, "ZQAtlas_1");
    EXPECT_EQ(icon->width, 2048);
    // Ids outside the table must give nothing rather than index past it: one below zero, 2048 as
    // the first past 2047 (the highest id the sheet tests allow), and one far beyond.
    for (int id : {-1, 2048, 5000}) {
        EXPECT_FALSE(res->GetItemSprite(id)) << id;
        EXPECT_FALSE(res->GetItemIcon(id)) << id;
    }

    ZQGlobal::g_bSoundOn = true;
    // Drops whatever was played while booting, so the single play counted below is this click.
    Audio::Reset();
    res->Play2DSound("UI_일반버튼클릭");
    ASSERT_EQ(Audio::Plays().size(), 1u);
    EXPECT_TRUE(Audio::Plays()[0].oneShot);
}
