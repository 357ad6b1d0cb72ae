// Pictures: PNG files to and from CPU textures, the flat boxes a camera draws
// into its target texture, and the 3D box queries (closest point, ray cast).
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <jpeglib.h>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ImageConversion.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture2D.h"
#include "tests/support/Pictures.h"

using namespace engine;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kBlack{0, 0, 0, 1};

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Log::Clear();
    }
    void TearDown() override { Runtime::Reset(); }

    static Camera* MakeCamera(int side, Color background) { return zqtest::PictureCamera(side, background); }
    static SpriteRenderer* MakeBox(const char* name, Vector3 at, Vector2 size, Color c) {
        return zqtest::FlatBox(name, at, size, c);
    }
};

using zqtest::Decoded;
using zqtest::ReadPng;

TEST_F(ImageTest, PngRoundTripKeepsSizeOrientationAndAlpha) {
    Texture2D t(3, 2, TextureFormat::RGBA32, false);
    t.SetPixel(0, 0, kRed);                     // bottom left
    t.SetPixel(2, 1, {0, 0, 1, 0.2f});          // top right, see-through
    auto png = ImageConversion::EncodeToPNG(t);
    ASSERT_TRUE(png);
    Decoded d = ReadPng(*png);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.width, 3u);
    EXPECT_EQ(d.height, 2u);
    // the file's first row is the top one
    EXPECT_EQ(d.rgba[2 * 4 + 2], 255);
    EXPECT_EQ(d.rgba[2 * 4 + 3], 51);
    EXPECT_EQ(d.rgba[3 * 4 + 0], 255);  // second row, first pixel: the red one
    EXPECT_EQ(d.rgba[3 * 4 + 3], 255);

    Texture2D back(8, 8);
    ASSERT_TRUE(ImageConversion::LoadImage(back, *png));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.GetPixels32(), t.GetPixels32());
}

// libjpeg's own reader; a damaged file would abort the test run, ours are whole.
Decoded ReadJpg(const Bytes& bytes) {
    Decoded d;
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK) {
        cinfo.out_color_space = JCS_RGB;
        jpeg_start_decompress(&cinfo);
        d.width = cinfo.output_width;
        d.height = cinfo.output_height;
        d.rgba.resize(static_cast<std::size_t>(d.width) * d.height * 3);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = d.rgba.data() + static_cast<std::size_t>(cinfo.output_scanline) * d.width * 3;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        d.ok = true;
    }
    jpeg_destroy_decompress(&cinfo);
    return d;
}

TEST_F(ImageTest, JpgKeepsSizeAndOrientation) {
    // the lower half red, the upper black
    Texture2D t(16, 32, TextureFormat::RGBA32, false);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x) t.SetPixel(x, y, y < 16 ? kRed : kBlack);
    auto jpg = ImageConversion::EncodeToJPG(t);
    ASSERT_TRUE(jpg);
    Decoded d = ReadJpg(*jpg);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.width, 16u);
    EXPECT_EQ(d.height, 32u);
    auto at = [&](int x, int y, int c) { return d.rgba[(static_cast<std::size_t>(y) * 16 + x) * 3 + c]; };
    EXPECT_LT(at(8, 4, 0), 30);   // the file's top rows: black
    EXPECT_GT(at(8, 27, 0), 220);  // its bottom rows: red, within the lossy margin
    EXPECT_LT(at(8, 27, 1), 40);
    Texture2D empty(0, 0);
    EXPECT_FALSE(ImageConversion::EncodeToJPG(empty));
}

TEST_F(ImageTest, DamagedOrHugePicturesAreRefusedAndLeaveTheTextureAlone) {
    Texture2D t(2, 2);
    t.SetPixel(1, 1, kRed);
    auto png = *ImageConversion::EncodeToPNG(t);

    Bytes cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    Bytes header = png;
    header[17] = 0x7F;  // width far beyond what we load, checksum broken too
    Bytes body = png;
    body[body.size() - 20] ^= 0xFF;  // inside the pixel data
    const std::vector<Bytes> bad{{}, {1, 2, 3}, cut, header, body};
    for (const Bytes& b : bad) {
        Texture2D target(4, 4);
        target.SetPixel(0, 0, kRed);
        Log::Clear();
        EXPECT_FALSE(ImageConversion::LoadImage(target, b)) << b.size();
        EXPECT_EQ(target.width, 4);
        EXPECT_EQ(target.GetPixel(0, 0), kRed);
        EXPECT_GE(Log::Count(LogLevel::Warning), 1);
    }
    Texture2D empty(0, 0);
    EXPECT_FALSE(ImageConversion::EncodeToPNG(empty));
}

TEST_F(ImageTest, CameraDrawsSpriteBoxesIntoItsTargetEachFrame) {
    Camera* cam = MakeCamera(64, kBlack);
    MakeBox("Red", {0, 0, 0}, {10, 20}, kRed);
    Runtime::Step(1);
    auto& rt = *cam->targetTexture();
    // the box covers the pixels whose centres lie in it: x 27..36, y 22..41
    EXPECT_EQ(rt.GetPixel(27, 22), kRed);
    EXPECT_EQ(rt.GetPixel(36, 41), kRed);
    EXPECT_EQ(rt.GetPixel(26, 30), kBlack);
    EXPECT_EQ(rt.GetPixel(37, 30), kBlack);
    EXPECT_EQ(rt.GetPixel(30, 42), kBlack);
    EXPECT_EQ(rt.GetPixel(30, 21), kBlack);

    // nearer boxes cover farther ones; half see-through ones blend
    MakeBox("Near", {20, -20, -1}, {2, 2}, {0, 0, 1, 1});
    MakeBox("Far", {20, -20, 5}, {4, 4}, {0, 1, 0, 1});
    SpriteRenderer* glass = MakeBox("Glass", {20, 20, 0}, {2, 2}, {1, 1, 1, 0.5f});
    Runtime::Step(1);
    EXPECT_EQ(rt.GetPixel(51, 11), Color(0, 0, 1, 1));
    EXPECT_EQ(rt.GetPixel(50, 10), Color(0, 1, 0, 1));
    const Color g = rt.GetPixel(52, 52);
    EXPECT_NEAR(g.r, 0.5f, 0.01f);
    EXPECT_EQ(g.a, 1);

    // hidden renderers, culled layers and boxes behind the camera are not drawn
    glass->enabled(false);
    GameObject* behind = MakeBox("Behind", {-20, -20, -20}, {4, 4}, kRed)->gameObject();
    SpriteRenderer* ui = MakeBox("Ui", {-20, 20, 0}, {4, 4}, kRed);
    ui->gameObject()->layer(5);
    cam->cullingMask(~(1 << 5));
    Runtime::Step(1);
    EXPECT_EQ(rt.GetPixel(52, 52), kBlack);
    EXPECT_EQ(rt.GetPixel(12, 52), kBlack);
    EXPECT_EQ(rt.GetPixel(12, 12), kBlack);
    (void)behind;

    // a copy is drawn where it stands; a destroyed original is gone
    GameObject* original = MakeBox("Copied", {-20, 0, 0}, {2, 2}, kRed)->gameObject();
    GameObject* copy = Instantiate(*original);
    copy->transform().position({0, -25, 0});
    Runtime::Step(1);
    EXPECT_EQ(rt.GetPixel(12, 32), kRed);
    EXPECT_EQ(rt.GetPixel(32, 7), kRed);
    Destroy(original);
    Runtime::Step(2);
    EXPECT_EQ(rt.GetPixel(12, 32), kBlack);
    EXPECT_EQ(rt.GetPixel(32, 7), kRed);
    copy->SetActive(false);
    Runtime::Step(1);
    EXPECT_EQ(rt.GetPixel(32, 7), kBlack);

    // a camera without a target draws nothing anywhere
    cam->targetTexture(nullptr);
    Runtime::Step(1);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(ImageTest, BoxesGiveClosestPointsAndRayHits) {
    GameObject* g = GameObject::Create("Crate");
    g->transform().position({10, 0, 0});
    g->transform().localRotation(Quaternion::Euler(0, 45, 0));
    g->transform().localScale({2, 2, 2});
    auto* box = g->AddComponent<BoxCollider>();  // 2 x 2 x 2 in the world, turned 45 degrees
    // a point inside comes back as it is; one outside lands on the surface
    EXPECT_EQ(box->ClosestPoint({10.5f, 0.5f, 0.5f}), Vector3(10.5f, 0.5f, 0.5f));
    const Vector3 c = box->ClosestPoint({10, 5, 0});
    EXPECT_NEAR(c.y, 1, 1e-5f);
    EXPECT_NEAR(c.x, 10, 1e-5f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {1, 0, 0}}, hit, 100));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-4f);  // the turned box's corner faces us
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {1, 0, 0}}, hit, 5));        // too short
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {-1, 0, 0}}, hit, 100));     // the other way
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {1, 0, 0}}, hit, 100, 1 << 3));  // its layer is not asked

    // the nearer of two boxes; a switched-off box is not there
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().position({5, 0, 0});
    auto* w = wall->AddComponent<BoxCollider>();
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {1, 0, 0}}, hit, 100));
    EXPECT_EQ(hit.collider, w);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    wall->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {1, 0, 0}}, hit, 100));
    EXPECT_EQ(hit.collider, box);
}

TEST_F(ImageTest, BallsAndMeshesMeetRaysToo) {
    GameObject* b = GameObject::Create("Ball");
    b->transform().position({0, 0, 10});
    b->transform().localScale({1, 4, 1});  // an egg: radius 1 across, 4 up
    auto* ball = b->AddComponent<SphereCollider>();
    ball->radius(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit, 100));
    EXPECT_EQ(hit.collider, ball);
    EXPECT_NEAR(hit.distance, 9, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({{0, 20, 10}, {0, -1, 0}}, hit, 100));
    EXPECT_NEAR(hit.distance, 16, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({{1.5f, 0, 0}, {0, 0, 1}}, hit, 100));
    // from inside the ball it meets at once
    ASSERT_TRUE(Physics::Raycast({{0, 1, 10}, {1, 0, 0}}, hit, 100));
    EXPECT_EQ(hit.distance, 0);

    // a square of two triangles, met from either side, nearer than the ball
    GameObject* m = GameObject::Create("Square");
    m->transform().position({0, 0, 5});
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3, 0, 9, 2};  // a bad triangle is skipped
    m->AddComponent<MeshCollider>()->sharedMesh(mesh);
    ASSERT_TRUE(Physics::Raycast({{0.5f, -0.5f, 0}, {0, 0, 1}}, hit, 100));
    EXPECT_EQ(hit.collider->gameObject(), m);
    EXPECT_NEAR(hit.distance, 5, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({{-0.5f, 0.5f, 8}, {0, 0, -1}}, hit, 100));
    EXPECT_NEAR(hit.distance, 3, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({{1.5f, 0, 0}, {0, 0, 1}}, hit, 100));
}

}  // namespace

TEST_F(ImageTest, BlocksCopyAndFillRowByRowAndEveryInkedPixelLiesInTheWrittenArea) {
    // a 4 x 3 source with a distinct colour per pixel
    Texture2D src(4, 3, TextureFormat::RGBA32, false);
    std::vector<Color32> px;
    for (uint8_t i = 0; i < 12; ++i) px.push_back({i, static_cast<uint8_t>(100 + i), 7, 255});
    src.SetPixels32(px);
    Texture2D img(16, 8, TextureFormat::RGBA32, false);
    EXPECT_TRUE(img.writtenArea().empty()) << "a new texture is clear";

    const auto clearOutsideArea = [&] {
        const auto a = img.writtenArea();
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const bool inside = !a.empty() && x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height;
                if (!inside && img.GetPixel(x, y).a != 0) return false;
            }
        return true;
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        Texture2D::Block area;
    };
    const Color32 ink{9, 9, 9, 255};
    const Step steps[] = {
        {"copy a 3 x 2 block from (1, 1) to (2, 5)", [&] { img.CopyPixels32(src, 1, 1, 3, 2, 2, 5); }, {2, 5, 3, 2}},
        {"a pixel grows the area", [&] { img.SetPixel(10, 0, Color::white()); }, {2, 0, 9, 7}},
        {"a fill in ink grows it", [&] { img.FillPixels32(0, 2, 1, 1, ink); }, {0, 0, 11, 7}},
        {"clearing a strip inside keeps it", [&] { img.FillPixels32(3, 0, 2, 7, {}); }, {0, 0, 11, 7}},
        {"clearing the right strip trims it", [&] { img.FillPixels32(5, 0, 11, 8, {}); }, {0, 0, 5, 7}},
        {"clearing the bottom rows trims it", [&] { img.FillPixels32(0, 0, 16, 2, {}); }, {0, 2, 5, 5}},
        {"a block outside is refused", [&] { img.CopyPixels32(src, 2, 0, 3, 3, 0, 0); }, {0, 2, 5, 5}},
        {"a fill outside is refused", [&] { img.FillPixels32(14, 0, 3, 1, ink); }, {0, 2, 5, 5}},
        {"clearing all of it empties it", [&] { img.FillPixels32(0, 0, 16, 8, {}); }, {0, 0, 0, 0}},
    };
    for (const auto& s : steps) {
        s.act();
        const auto a = img.writtenArea();
        if (s.area.empty()) {
            EXPECT_TRUE(a.empty()) << s.what;
        } else {
            EXPECT_EQ(std::vector<int>({a.x, a.y, a.width, a.height}),
                      std::vector<int>({s.area.x, s.area.y, s.area.width, s.area.height}))
                << s.what;
        }
        EXPECT_TRUE(clearOutsideArea()) << s.what;
    }
    // the copy itself: rows from the bottom, no colours changed
    img.CopyPixels32(src, 1, 1, 3, 2, 2, 5);
    EXPECT_EQ(img.GetPixels32(2, 5, 3, 2), (std::vector<Color32>{px[5], px[6], px[7], px[9], px[10], px[11]}));
    EXPECT_EQ(Log::Count(LogLevel::Warning), 2) << "the two refused blocks";
    // a block of a texture onto itself, overlapping
    img.CopyPixels32(img, 2, 5, 3, 2, 3, 5);
    EXPECT_EQ(img.GetPixels32(3, 5, 3, 2), (std::vector<Color32>{px[5], px[6], px[7], px[9], px[10], px[11]}));
    ASSERT_TRUE(img.Reinitialize(8, 8));
    EXPECT_TRUE(img.writtenArea().empty());
}
