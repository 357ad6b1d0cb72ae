// What renderers and textures keep headless: CPU texture pixels (set, get,
// blocks, upload, read from a render target), render targets, sprite
// renderers' size and colour, and materials and property blocks per renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture2D.h"

using namespace engine;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kBlack{0, 0, 0, 1};

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Log::Clear();
        RenderTexture::active(nullptr);
    }
    void TearDown() override {
        RenderTexture::active(nullptr);
        Runtime::Reset();
    }
};

TEST_F(RenderTest, TexturePixelsBlocksAndUploads) {
    // a printed number's image: 1024 x 64, RGBA, no mip levels
    Texture2D image(1024, 64, TextureFormat::RGBA32, false);
    EXPECT_EQ(image.width, 1024);
    EXPECT_EQ(image.height, 64);
    EXPECT_EQ(image.mipmapCount(), 1);
    EXPECT_EQ(Texture2D(256, 64).mipmapCount(), 9);
    EXPECT_EQ(image.GetPixel(5, 5), Color::clear());

    // 8 bits a channel: values are held to 0..1 and rounded to a step
    image.SetPixel(1, 2, {0.5f, 1.2f, -3, 0.2f});
    Color c = image.GetPixel(1, 2);
    EXPECT_FLOAT_EQ(c.r, 128 / 255.0f);
    EXPECT_EQ(c.g, 1);
    EXPECT_EQ(c.b, 0);
    EXPECT_FLOAT_EQ(c.a, 51 / 255.0f);
    image.SetPixel(1, 2, {NAN, 1, 1, 1});
    EXPECT_EQ(image.GetPixel(1, 2).r, 0);
    image.SetPixel(-1, 0, kRed);  // outside: nothing
    image.SetPixel(1024, 0, kRed);
    EXPECT_EQ(image.GetPixel(0, 0), Color::clear());
    image.SetPixel(1023, 63, kRed);
    EXPECT_EQ(image.GetPixel(5000, 900), kRed);  // a read outside takes the nearest edge

    // a glyph copied block-wise at the pen, rows from the bottom up
    std::vector<Color> glyph(64 * 64, kBlack);
    glyph[0] = kRed;        // its bottom left
    glyph[64 * 63] = kRed;  // its top left
    image.SetPixels(128, 0, 64, 64, glyph);
    EXPECT_EQ(image.GetPixel(128, 0), kRed);
    EXPECT_EQ(image.GetPixel(128, 63), kRed);
    EXPECT_EQ(image.GetPixel(129, 0), kBlack);
    EXPECT_EQ(image.GetPixel(127, 0), Color::clear());
    EXPECT_EQ(image.GetPixels(128, 0, 64, 64), glyph);

    // blocks that do not fit are refused whole
    Log::Clear();
    image.SetPixels(1000, 0, 64, 64, glyph);
    EXPECT_EQ(image.GetPixel(1000, 0), Color::clear());
    EXPECT_TRUE(image.GetPixels(-1, 0, 2, 2).empty());
    image.SetPixels(0, 0, 64, 64, std::vector<Color>(10, kRed));
    EXPECT_EQ(image.GetPixel(0, 0), Color::clear());
    EXPECT_EQ(Log::Count(LogLevel::Warning), 3);

    // clearing the whole image from one prepared buffer, then the upload
    const std::vector<Color> clearData(1024 * 64, Color::clear());
    image.SetPixels(clearData);
    EXPECT_EQ(image.GetPixel(128, 0), Color::clear());
    EXPECT_EQ(image.updateCount(), 0);
    image.Apply(false);
    EXPECT_EQ(image.updateCount(), 1);

    // the same blocks in 8-bit colours, copied as they are
    const Color32 red32{255, 0, 0, 255};
    std::vector<Color32> glyph32(32 * 32, Color32{});
    glyph32[0] = red32;
    glyph32[32 * 31 + 31] = red32;  // its top right
    image.SetPixels32(600, 10, 32, 32, glyph32);
    EXPECT_EQ(image.GetPixel(600, 10), kRed);
    EXPECT_EQ(image.GetPixel(631, 41), kRed);
    EXPECT_EQ(image.GetPixels32(600, 10, 32, 32), glyph32);
    const auto whole = image.GetPixels32();
    ASSERT_EQ(whole.size(), 1024u * 64u);
    EXPECT_EQ(whole[10 * 1024 + 600], red32) << "row by row from the bottom left";
    Log::Clear();
    image.SetPixels32(1000, 0, 32, 32, glyph32);
    image.SetPixels32(0, 0, 64, 64, glyph32);  // too few colours
    EXPECT_TRUE(image.GetPixels32(0, 40, 2, 30).empty());
    EXPECT_EQ(Log::Count(LogLevel::Warning), 3);
    EXPECT_EQ(image.GetPixel(1000, 0), Color::clear());
    image.SetPixels32(std::vector<Color32>(1024 * 64, Color32{}));
    EXPECT_EQ(image.GetPixel(600, 10), Color::clear());

    Texture2D bad(0, 10);
    EXPECT_EQ(bad.width, 0);
    EXPECT_TRUE(bad.GetPixels().empty());
    EXPECT_EQ(bad.GetPixel(0, 0), Color::clear());
}

TEST_F(RenderTest, RenderTargetsKeepTheirPixelsAndAreReadBack) {
    // a preview target: black with a red 10 x 20 rectangle drawn into it
    auto rt = std::make_shared<RenderTexture>(64, 64, 1);
    EXPECT_FALSE(rt->IsCreated());
    rt->Clear(kBlack);
    EXPECT_TRUE(rt->IsCreated());
    for (int y = 30; y < 50; ++y)
        for (int x = 5; x < 15; ++x) rt->SetPixel(x, y, kRed);
    EXPECT_EQ(rt->GetPixel(5, 30), kRed);
    EXPECT_EQ(rt->GetPixel(64, 0), Color::clear());

    Texture2D shot(64, 64, TextureFormat::RGBA32, false);
    RenderTexture::active(rt);
    shot.ReadPixels({0, 0, 64, 64}, 0, 0, false);
    EXPECT_EQ(shot.GetPixel(5, 30), kRed);
    EXPECT_EQ(shot.GetPixel(14, 49), kRed);
    EXPECT_EQ(shot.GetPixel(15, 49), kBlack);
    EXPECT_EQ(shot.GetPixel(0, 0), kBlack);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0);

    // a part of the rectangle outside the target, or the texture, is left out
    Texture2D part(8, 8);
    part.ReadPixels({10, 45, 8, 8}, 0, 0);  // rows 45..52 of the target
    EXPECT_EQ(part.GetPixel(0, 0), kRed);
    EXPECT_EQ(part.GetPixel(0, 5), kBlack);
    part.ReadPixels({60, 0, 8, 8}, 0, 0);
    EXPECT_TRUE(Log::Contains("left out"));
    EXPECT_EQ(part.GetPixel(3, 0), kBlack);  // what was inside was still read
    part.ReadPixels({0, 0, 1e30f, 1e30f}, -4, -4);  // far too big: no hang, no fault

    // without a target there is no picture to read
    RenderTexture::active(nullptr);
    Log::Clear();
    Texture2D none(4, 4);
    none.ReadPixels({0, 0, 4, 4}, 0, 0);
    EXPECT_TRUE(Log::Contains("no active render target"));
    EXPECT_EQ(none.GetPixel(0, 0), Color::clear());

    // released, the surface and its pixels are gone; a new one starts clear
    rt->Release();
    EXPECT_FALSE(rt->IsCreated());
    EXPECT_TRUE(rt->Create());
    EXPECT_EQ(rt->GetPixel(5, 30), Color::clear());
    RenderTexture tooBig(20000, 4, 0);
    EXPECT_FALSE(tooBig.Create());
    tooBig.SetPixel(0, 0, kRed);
    EXPECT_EQ(tooBig.GetPixel(0, 0), Color::clear());
}

TEST_F(RenderTest, SpriteRendererSizeDrawModeAndColour) {
    GameObject* tile = GameObject::Create("Square");
    auto* sr = tile->AddComponent<SpriteRenderer>();
    EXPECT_EQ(sr->color(), Color::white());
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "Map_Forest_0";
    sprite->size = {512, 256};

    // whole: the sprite's own size, 100 pixels to the unit
    sr->sprite(sprite);
    EXPECT_EQ(sr->size(), Vector2(5.12f, 2.56f));
    // sliced: the size set, whatever the sprite
    sr->drawMode(SpriteDrawMode::Sliced);
    sr->size({20.48f, 10.24f});
    auto other = std::make_shared<Sprite>();
    other->size = {64, 64};
    sr->sprite(other);
    EXPECT_EQ(sr->size(), Vector2(20.48f, 10.24f));
    sr->color({0.5f, 0.6f, 0.7f, 0.8f});
    EXPECT_EQ(sr->color(), Color(0.5f, 0.6f, 0.7f, 0.8f));

    // bounds: the drawn size times the object's scale, around it
    tile->transform().position({20.48f, 0, 0});
    tile->transform().localScale({2, 1, 1});
    Bounds b = sr->bounds();
    EXPECT_EQ(b.center, Vector3(20.48f, 0, 0));
    EXPECT_FLOAT_EQ(b.size.x, 40.96f);
    EXPECT_FLOAT_EQ(b.size.y, 10.24f);
    EXPECT_TRUE(b.Contains({0.1f, 5, 0}));
    EXPECT_FALSE(b.Contains({0.1f, 5.2f, 0}));

    // back to whole: the sprite's size again; no sprite, no size
    sr->drawMode(SpriteDrawMode::Simple);
    EXPECT_EQ(sr->size(), Vector2(0.64f, 0.64f));
    sr->sprite(nullptr);
    EXPECT_EQ(sr->size(), Vector2(0, 0));

    // a copy keeps what was set
    sr->drawMode(SpriteDrawMode::Tiled);
    sr->size({3, 4});
    GameObject* copy = Instantiate(*tile);
    auto* c = copy->GetComponent<SpriteRenderer>();
    EXPECT_EQ(c->drawMode(), SpriteDrawMode::Tiled);
    EXPECT_EQ(c->size(), Vector2(3, 4));
    EXPECT_EQ(c->color(), Color(0.5f, 0.6f, 0.7f, 0.8f));
}

TEST_F(RenderTest, MaterialsAreOwnedPerRendererAndBlocksOverrideColours) {
    auto shared = std::make_shared<Material>("Mob");
    shared->color(Color::white());
    GameObject* root = GameObject::Create("Mob");
    GameObject* child = GameObject::Create("Shadow", root);
    auto* a = root->AddComponent<MeshRenderer>();
    auto* b = child->AddComponent<SpriteRenderer>();
    a->sharedMaterial(shared);
    b->sharedMaterial(shared);

    // colouring a subtree: every renderer's own material, the shared one untouched
    const Color tint{1, 0, 0, 0.5f};
    for (Renderer* r : root->GetComponentsInChildren<Renderer>()) {
        r->material()->color(tint);
        r->material()->SetColor("_TintColor", tint);
    }
    EXPECT_EQ(shared->color(), Color::white());
    EXPECT_FALSE(shared->HasProperty("_TintColor"));
    EXPECT_EQ(a->material()->GetColor("_TintColor"), tint);
    EXPECT_EQ(b->material()->color(), tint);
    EXPECT_NE(a->material(), b->material());
    EXPECT_EQ(a->material(), a->sharedMaterial().get());  // made once, then kept
    EXPECT_EQ(a->sharedMaterial()->name, "Mob (Instance)");

    // no material: a default one of its own
    GameObject* bare = GameObject::Create("Bare");
    auto* plain = bare->AddComponent<MeshRenderer>();
    EXPECT_FALSE(plain->sharedMaterial());
    EXPECT_EQ(plain->material()->name, "Default-Material");
    EXPECT_EQ(plain->material()->color(), Color::white());

    // the hit flash: a block per flash sets "_Black"; the renderer keeps a copy
    MaterialPropertyBlock flash;
    flash.SetColor("_Black", Color::white());
    a->SetPropertyBlock(flash);
    flash.SetColor("_Black", kRed);  // the renderer's copy does not follow
    MaterialPropertyBlock read;
    a->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_Black"), Color::white());
    EXPECT_FALSE(read.HasColor("_Color"));
    MaterialPropertyBlock fade;
    fade.SetColor("_Black", Color::white());
    fade.SetColor("_Color", {1, 1, 1, 0.25f});
    a->SetPropertyBlock(fade);
    a->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_Color"), Color(1, 1, 1, 0.25f));
    EXPECT_FALSE(b->HasPropertyBlock());
    a->SetPropertyBlock(MaterialPropertyBlock());
    EXPECT_FALSE(a->HasPropertyBlock());

    // a copy shares the material until it makes its own
    a->SetPropertyBlock(fade);
    GameObject* copy = Instantiate(*root);
    auto* ca = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(ca->sharedMaterial(), a->sharedMaterial());
    EXPECT_TRUE(ca->HasPropertyBlock());
    ca->material()->color(kBlack);
    EXPECT_EQ(a->material()->color(), tint);

    // a mesh's bounds follow its object
    a->localBounds({{0, 1, 0}, {2, 2, 0}});
    root->transform().position({5, 0, 0});
    EXPECT_EQ(a->bounds().center, Vector3(5, 1, 0));
    EXPECT_EQ(b->bounds().size, Vector3(0, 0, 0));
}

}  // namespace
