// Stand-in resources described by manifests: textures, sprites, atlases,
// fonts and audio clips by path, folder-wide loading, bad entries, and the
// names the screens and the item sheet ask for in the shipped manifests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

#include "tests/support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Creates the folders first, because a file stream does not. The stream is a temporary, closed at
// the end of its statement, so the text is on disk when the function returns. Binary mode keeps
// line ends as written.
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Gives each test an empty folder as its resource root. Tests write their manifests after SetUp()
// has set the root and they are still found, so the files must be in place before the first load,
// not before SetRoot(). As a member, dir outlives TearDown(), which moves the root away from it
// first.
class ManifestTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Resources::ResetTyped();
        Resources::SetRoot(dir.path);
    }
    void TearDown() override {
        Resources::ResetTyped();
        Resources::SetRoot("assets");
    }
    zqtest::TempDir dir{"zqassets"};
};

TEST_F(ManifestTest, SpritesAtlasesTexturesAndFontsByPath) {
    Write(dir.path / "Manifests" / "ui.json", R"({
      "textures": [{"path": "Texture/New", "size": [64, 32]}],
      "sprites": [{"path": "Sprite/Frame", "size": [64, 64], "border": [8, 6, 4, 2]},
                  {"path": "Sprite/Part", "texture": "Sheet", "size": [256, 128], "rect": [16, 32, 48, 24]}],
      "atlases": [{"path": "Atlas/UI", "pages": [
        {"texture": "UI_0", "size": [512, 256], "sprites": [{"name": "Check", "rect": [0, 0, 40, 30]}],
         "cell": [128, 128], "grid": ["Icon_sword1", "Icon_sword2", "Icon_sword3", "Icon_sword4", "Icon_sword5"]},
        {"texture": "UI_1", "size": [128, 128], "cell": [128, 128], "grid": ["dia"]}]}],
      "fonts": [{"path": "Fonts/NotoSansCJKkr-Bold"}]
    })");

    auto frame = Resources::Load<Sprite>("Sprite/Frame");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->name, "Frame");
    // With no "texture" entry the sprite uses one of its own name, and with no "rect" it covers
    // the full size given.
    EXPECT_EQ(frame->texture->name, "Frame");
    EXPECT_EQ(frame->rect, (SpriteRect{0, 0, 64, 64}));
    EXPECT_EQ(frame->border, (SpriteBorder{8, 6, 4, 2}));
    EXPECT_EQ(Resources::Load<Sprite>("sprite/FRAME"), frame);  // one object, any case

    auto part = Resources::Load<Sprite>("Sprite/Part");
    ASSERT_TRUE(part);
    EXPECT_EQ(part->texture->name, "Sheet");
    // The manifest's "size" belongs to the texture. The sprite's own size comes from its rect, 48
    // by 24.
    EXPECT_EQ(part->texture->width, 256);
    EXPECT_EQ(part->rect, (SpriteRect{16, 32, 48, 24}));
    EXPECT_EQ(part->size, Vector2(48, 24));

    auto tex = Resources::Load<Texture>("Texture/New");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width, 64);
    EXPECT_EQ(tex->height, 32);
    ASSERT_TRUE(Resources::Load<Font>("Fonts/NotoSansCJKkr-Bold"));
    EXPECT_EQ(Resources::Load<Font>("Fonts/NotoSansCJKkr-Bold")->name, "NotoSansCJKkr-Bold");

    auto atlas = Resources::Load<SpriteAtlas>("Atlas/UI");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->name, "UI");
    // One listed sprite and five grid cells on the first page, plus one cell on the second.
    EXPECT_EQ(atlas->spriteCount(), 7);
    ASSERT_EQ(atlas->pages.size(), 2u);
    // grid cells run row by row from the page's top left (rects count from the bottom)
    struct Cell {
        const char* name;
        SpriteRect rect;
        int page;
    } cells[] = {
        {"Icon_sword1", {0, 128, 128, 128}, 0},   {"Icon_sword4", {384, 128, 128, 128}, 0},
        {"Icon_sword5", {0, 0, 128, 128}, 0},     {"Check", {0, 0, 40, 30}, 0},
        {"dia", {0, 0, 128, 128}, 1},
    };
    // The first page is 512 by 256 with cells of 128, so it has four columns and two rows. The
    // first cell has its bottom at 256 - 128 = 128, the fourth starts at x = 3 * 128 = 384, and
    // the fifth wraps to the lower row at (0, 0). "Check" lies inside that same cell, so listed
    // rects and grid cells may overlap.
    for (const auto& c : cells) {
        auto s = atlas->GetSprite(c.name);
        ASSERT_TRUE(s) << c.name;
        EXPECT_EQ(s->rect, c.rect) << c.name;
        EXPECT_EQ(s->size, Vector2(c.rect.width, c.rect.height)) << c.name;
        EXPECT_EQ(s->texture, atlas->pages[static_cast<std::size_t>(c.page)]) << c.name;  // the whole page
    }
    // Names in an atlas ignore case, as paths do.
    EXPECT_EQ(atlas->GetSprite("icon_SWORD1"), atlas->GetSprite("Icon_sword1"));

    // missing names and other types give nothing, without a word
    EXPECT_EQ(atlas->GetSprite("Icon_sword99"), nullptr);
    EXPECT_EQ(atlas->GetSprite(""), nullptr);
    EXPECT_EQ(Resources::Load<Sprite>("Sprite/Nothing"), nullptr);
    // The path exists, but as a sprite. A load matches path and type together, so the sprite's
    // texture is not handed out in its place.
    EXPECT_EQ(Resources::Load<Texture>("Sprite/Frame"), nullptr);
    EXPECT_EQ(Resources::Load<Sprite>(""), nullptr);
    EXPECT_EQ(Log::Entries().size(), 0u);

    // a new root reads its own manifests
    zqtest::TempDir other("zqassets2");
    Write(other.path / "Manifests" / "a.json", R"({"textures": [{"path": "Texture/New", "size": [8, 8]}]})");
    // Changing the root drops what was read from the old one: the same path now gives the new 8
    // pixel texture, and a sprite known just to the old root is gone.
    Resources::SetRoot(other.path);
    EXPECT_EQ(Resources::Load<Texture>("Texture/New")->width, 8);
    EXPECT_EQ(Resources::Load<Sprite>("Sprite/Frame"), nullptr);
}

TEST_F(ManifestTest, BadEntriesAreLoggedAndSkipped) {
    // A file that can't be parsed is reported and left out, and the other manifest in the folder
    // is still read.
    Write(dir.path / "Manifests" / "broken.json", "{ not json");
    // Good and bad entries are mixed so that each refusal is seen to cost just its own entry. The
    // limits are broken by plain sums: the sprite rect ends at 8 + 16 = 24 of 16 pixels, the
    // borders need 10 + 10 = 20 of 16, and the atlas rect ends at 250 + 8 = 258 of 256.
    Write(dir.path / "Manifests" / "mixed.json", R"({
      "textures": [{"path": "Texture/Ok", "size": [4, 4]},
                   {"path": "Texture/Zero", "size": [0, 4]},
                   {"path": "Texture/Huge", "size": [99999, 4]},
                   {"path": "Texture/Half", "size": [4.5, 4]},
                   {"size": [4, 4]},
                   {"path": "Texture/Ok", "size": [8, 8]},
                   "text"],
      "sprites": [{"path": "Sprite/Outside", "size": [16, 16], "rect": [8, 8, 16, 16]},
                  {"path": "Sprite/FatBorder", "size": [16, 16], "border": [10, 0, 10, 0]},
                  {"path": "Sprite/Fine", "size": [16, 16]}],
      "atlases": [{"path": "Atlas/A", "pages": [
        {"texture": "A_0", "size": [256, 128], "cell": [128, 128],
         "sprites": [{"name": "dup", "rect": [0, 0, 8, 8]}, {"name": "bad", "rect": [250, 0, 8, 8]}],
         "grid": ["dup", 5, "one", "two"]}]}],
      "audio": [{"path": "EffectSound/Long", "length": -1}, {"path": "EffectSound/Fine", "length": 0.5}],
      "fonts": "Fonts/X"
    })");

    EXPECT_EQ(Resources::Load<Texture>("Texture/Ok")->width, 4);  // the first stays
    for (const char* p : {"Texture/Zero", "Texture/Huge", "Texture/Half"}) EXPECT_EQ(Resources::Load<Texture>(p), nullptr) << p;
    EXPECT_EQ(Resources::Load<Sprite>("Sprite/Outside"), nullptr);
    EXPECT_EQ(Resources::Load<Sprite>("Sprite/FatBorder"), nullptr);
    EXPECT_TRUE(Resources::Load<Sprite>("Sprite/Fine"));
    auto atlas = Resources::Load<SpriteAtlas>("Atlas/A");
    ASSERT_TRUE(atlas);
    // The name is both listed and in the grid. The listed rect wins and the grid entry is reported
    // as a repeat.
    EXPECT_EQ(atlas->GetSprite("dup")->rect, (SpriteRect{0, 0, 8, 8}));
    // The page has room for two cells. "one" still gets a cell after two refused entries and "two"
    // finds none, so the repeat and the number between them use up one cell.
    EXPECT_TRUE(atlas->GetSprite("one"));
    EXPECT_FALSE(atlas->GetSprite("bad"));
    EXPECT_FALSE(atlas->GetSprite("two"));  // past the two cells
    EXPECT_EQ(Resources::Load<AudioClip>("EffectSound/Long"), nullptr);
    EXPECT_TRUE(Resources::Load<AudioClip>("EffectSound/Fine"));

    // The messages are matched by fragments, each tied to a fault written above. Grid entries are
    // counted from 0, so the number 5 in second place is entry 1.
    for (const char* why : {"broken.json is not a JSON object", "\"size\" must be whole pixels", "\"path\" is missing",
                            "described twice", "must be an object", "\"rect\" must lie inside",
                            "\"border\" must fit", "holds 'dup' twice", "grid entry 1 is no name", "the grid is full",
                            "\"length\" must be seconds", "\"fonts\" must be a list"})
        EXPECT_TRUE(Log::Contains(why)) << why;
}

TEST_F(ManifestTest, LoadAllGivesAFolderInNameOrder) {
    Write(dir.path / "Manifests" / "audio.json", R"({"audio": [
      {"path": "EffectSound/UI_팝업열림", "length": 0.4},
      {"path": "EffectSound/Attack1", "length": 0.25},
      {"path": "EffectSound/Sub/Deep", "length": 1},
      {"path": "BGM/Stage1", "length": 90},
      {"path": "EffectSoundX/Near", "length": 1}]})");
    // Clips registered from code are listed along with those from the manifests, while the next
    // one lies in another folder and must stay out.
    Resources::Register<AudioClip>("EffectSound/Added", std::make_shared<AudioClip>(AudioClip{"Added", 2}));
    Resources::Register<AudioClip>("Other/Elsewhere", std::make_shared<AudioClip>(AudioClip{"Elsewhere", 2}));

    auto clips = Resources::LoadAll<AudioClip>("EffectSound");
    std::vector<std::string> names;
    for (auto& c : clips) names.push_back(c->name);
    // Subfolders are included, so "Deep" is here. "EffectSoundX/Near" is not: the folder has to
    // match as a whole path part, not just as the start of a string.
    EXPECT_EQ(names, (std::vector<std::string>{"Added", "Attack1", "Deep", "UI_팝업열림"}));
    EXPECT_FLOAT_EQ(clips[3]->length, 0.4f);
    EXPECT_EQ(clips[3], Resources::Load<AudioClip>("EffectSound/UI_팝업열림"));
    // Neither case nor a trailing slash changes which folder is meant.
    EXPECT_EQ(Resources::LoadAll<AudioClip>("effectsound/").size(), 4u);
    EXPECT_TRUE(Resources::LoadAll<AudioClip>("Missing").empty());
    // The folder exists but holds no sprites, so the type filters the list just as it does for a
    // single load.
    EXPECT_TRUE(Resources::LoadAll<Sprite>("EffectSound").empty());
}

TEST(ShippedManifestTest, EveryNameTheScreensAndTheItemSheetAskFor) {
    // This test has no fixture, so it clears the log and the registered resources itself. The
    // warning count at the end then covers just the shipped manifests.
    Log::Clear();
    Resources::ResetTyped();
    Resources::SetRoot(ZQ_TEST_ASSETS);

    for (const char* t : {"Empty", "Translucent", "New"})
        EXPECT_TRUE(Resources::Load<Texture>(std::string("Texture/") + t)) << t;
    EXPECT_TRUE(Resources::Load<Font>("Fonts/NotoSansCJKkr-Bold"));
    auto atlas = Resources::Load<SpriteAtlas>("Atlas/ZQAtlas");
    ASSERT_TRUE(atlas);

    // A set, because the sheet repeats names from row to row and each needs to be looked up just
    // once.
    std::set<std::string> wanted = {"Translucent", "Empty", "New", "Check", "UnCheck", "exp", "exxp", "gold", "dia",
                                    "Emerald", "Cube", "TICKET", "DICE", "WIND", "WATER", "LAND", "FIRE",
                                    "GoldKey", "Icon_Ad_03"};
    for (int g = 1; g <= 12; ++g) wanted.insert("Grade" + std::to_string(g));
    // the item sheet's icon and background columns
    std::ifstream sheet(fs::path(ZQ_SOURCE_DIR) / "assets" / "sheets" / "Tarnwick - Item.tsv");
    ASSERT_TRUE(sheet);
    std::string line;
    // The first line holds the headings, which locate the columns by name, so columns can move in
    // the sheet without breaking the test.
    std::getline(sheet, line);
    std::vector<std::string> head;
    {
        std::stringstream ss(line);
        for (std::string cell; std::getline(ss, cell, '\t');) head.push_back(cell);
    }
    std::size_t icon = 0, back = 0;
    for (std::size_t i = 0; i < head.size(); ++i) {
        if (head[i] == "iconname") icon = i;
        if (head[i] == "backImage") back = i;
    }
    // The index starts at 0 and stays there when the heading is not found, so this check depends
    // on "iconname" not being the first column.
    ASSERT_GT(icon, 0u);
    int rows = 0;
    while (std::getline(sheet, line)) {
        std::vector<std::string> cells;
        std::stringstream ss(line);
        for (std::string cell; std::getline(ss, cell, '\t');) cells.push_back(cell);
        // Splitting with getline loses an empty last cell, so a row can have fewer cells than the
        // heading; the size check keeps the index in range. Empty cells ask for no sprite.
        for (std::size_t c : {icon, back})
            if (c < cells.size() && !cells[c].empty()) wanted.insert(cells[c]);
        ++rows;
    }
    // Guards against a sheet that opens but is nearly empty, which would let the loop below pass
    // without proving much.
    EXPECT_GT(rows, 100);
    for (const auto& n : wanted) {
        auto s = atlas->GetSprite(n);
        // Fatal, because the next lines read through the pointer. The test ends at the first name
        // the atlas lacks.
        ASSERT_TRUE(s) << n;
        EXPECT_TRUE(s->texture) << n;
        EXPECT_GT(s->size.x, 0) << n;
    }
    auto clips = Resources::LoadAll<AudioClip>("EffectSound");
    std::set<std::string> sounds;
    for (auto& c : clips) {
        sounds.insert(c->name);
        EXPECT_GT(c->length, 0) << c->name;
    }
    // Each listed name must be there, but further clips in the folder are fine.
    for (const char* s : {"UI_일반버튼클릭", "UI_팝업열림", "UI_재화부족", "UI_게임시작시", "UI_캐릭터_레벨업",
                          "UI_보스전진입", "Attack1", "Attack2", "UI_장비소환_02", "SKILL_slash"})
        EXPECT_TRUE(sounds.count(s)) << s;
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
    Resources::SetRoot("assets");
}

TEST(RenderTextureTest, CreatesItsSurfaceOnDemand) {
    // The constructor just records the size; the surface exists after Create(). A width of 0 can
    // be constructed too, and it is Create() that refuses it.
    auto rt = std::make_shared<RenderTexture>(256, 256, 1);
    EXPECT_FALSE(rt->IsCreated());
    EXPECT_TRUE(rt->Create());
    EXPECT_TRUE(rt->IsCreated());
    EXPECT_EQ(rt->width, 256);
    EXPECT_EQ(rt->depth, 1);
    std::shared_ptr<Texture> asTexture = rt;  // a raw image shows either kind
    EXPECT_EQ(asTexture->height, 256);
    EXPECT_FALSE(RenderTexture(0, 256, 1).Create());
}

}  // namespace
