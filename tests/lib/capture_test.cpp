// Camera captures trimmed to what differs from the background, and the
// helper members that need a renderer, a camera, a picture or a box.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ImageConversion.h"
#include "engine/Log.h"
#include "engine/Matrix4x4.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "lib/CaptrueObject.h"
#include "lib/ZQCapture.h"
#include "lib/ZQLib.h"
#include "tests/support/Pictures.h"
#include "tests/support/TempDir.h"
#include "ui/MainUI.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Channels of exactly 0 or 1 survive the way through 8-bit pixels unchanged, so the tests can
// compare these colours with EXPECT_EQ.
const Color kRed{1, 0, 0, 1};
const Color kBlack{0, 0, 0, 1};

// Every test works in a temporary folder of its own. The engine's state and the data folder's root
// are global, so they are reset or put back around each test.
class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Device::Reset();
        Log::Clear();
        saved_ = DataFolder::Root();
        // The root lies one level below the temporary folder, so a path that climbs out with ".."
        // still ends inside dir_, where a test can look for it.
        root_ = dir_.path / "zqgame";
        fs::create_directories(root_);
        DataFolder::SetRoot(root_);
    }
    void TearDown() override {
        // The objects go first, while the data folder still points at the test's own root. The old
        // root is put back before dir_ is destroyed with the fixture.
        Runtime::Reset();
        Device::Reset();
        DataFolder::SetRoot(saved_);
    }

    // One world unit covers one pixel in these pictures: a box 10 units wide comes out 10 pixels
    // wide. With target false the camera has no texture to draw into.
    static Camera* MakeCamera(int side, Color background, bool target = true) {
        return zqtest::PictureCamera(side, background, target);
    }
    static SpriteRenderer* MakeBox(Vector3 at, Vector2 size, Color c) { return zqtest::FlatBox("Box", at, size, c); }
    // Each capture that is asked for lives on a helper object of its own, so this counts the
    // captures not yet cleared away.
    static int Helpers() { return static_cast<int>(FindObjectsOfType<CaptrueObject>(true).size()); }

    zqtest::TempDir dir_;
    fs::path root_, saved_;
};

using zqtest::Decoded;
using zqtest::ReadPngFile;

TEST_F(CaptureTest, RedRectangleOnBlackComesBackTrimmedOpaqueAndAsAPng) {
    Camera* cam = MakeCamera(64, kBlack);
    // The box covers x -12 to -2 and y -7 to 13, whole pixels at one pixel per unit, so it has no
    // half-covered edge to blur the trimmed size.
    MakeBox({-7, 3, 0}, {10, 20}, kRed);
    std::vector<std::shared_ptr<Texture2D>> got;
    ZQCapture::MakeTexture(cam, [&](std::shared_ptr<Texture2D> t) { got.push_back(std::move(t)); });
    ZQCapture::MakeFile(cam, "Capture/red.png");
    EXPECT_EQ(Helpers(), 2);
    EXPECT_TRUE(got.empty()) << "only after the frame is drawn";
    // Both requests wait for this one frame, which calls the callback and writes the file.
    Runtime::Step(1);

    ASSERT_EQ(got.size(), 1u);
    const Texture2D& t = *got[0];
    ASSERT_EQ(t.width, 10);
    ASSERT_EQ(t.height, 20);
    EXPECT_EQ(t.mipmapCount(), 1);
    // The trimmed picture is exactly the box, so no background pixel may be left in it.
    for (const Color32& p : t.GetPixels32()) ASSERT_EQ(p, (Color32{255, 0, 0, 255}));

    const Decoded png = ReadPngFile(root_ / "Capture" / "red.png");
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, 10u);
    EXPECT_EQ(png.height, 20u);
    EXPECT_EQ(png.rgba[0], 255);
    EXPECT_EQ(png.rgba[3], 255);

    // the helper objects go 0.01 s after their frame
    Runtime::Step(1);
    // One further frame takes longer than that delay, so both helpers must be gone by now.
    EXPECT_EQ(Helpers(), 0);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
}

TEST_F(CaptureTest, NearBackgroundStaysInsideTheBoxExactBackgroundTurnsClear) {
    // Stored in 8 bits, 0.192 becomes 49 / 255 = 0.19216 and 0.475 becomes 121 / 255 = 0.47451.
    // Both are off by less than 0.001, but not equal.
    const Color bg{0.192f, 0.302f, 0.475f, 1};  // not exactly an 8-bit colour
    Camera* cam = MakeCamera(32, bg);
    // two red corners span the box; between them background shows through
    MakeBox({-10, -10, 0}, {2, 2}, kRed);
    // The boxes cover -11 to -9 and 9 to 11 on both axes, so the trimmed picture is 22 pixels each
    // way.
    MakeBox({10, 10, 0}, {2, 2}, kRed);
    std::shared_ptr<Texture2D> got;
    ZQCapture::MakeTexture(cam, [&](std::shared_ptr<Texture2D> t) { got = std::move(t); });
    Runtime::Step(1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->width, 22);
    EXPECT_EQ(got->height, 22);
    EXPECT_EQ(got->GetPixel(0, 0), kRed);
    EXPECT_EQ(got->GetPixel(21, 21), kRed);
    // 8-bit background is near (within 0.001) but not exactly the float colour: opaque
    EXPECT_EQ(got->GetPixel(10, 10).a, 1);

    // an exactly representable background turns transparent black inside the box
    Texture2D pic(4, 4, TextureFormat::RGBA32, false);
    pic.SetPixels(std::vector<Color>(16, kBlack));
    pic.SetPixel(0, 0, kRed);
    // With the red pixel at (0, 0) this one spans the whole 4 x 4 picture, so nothing is cut off
    // and the coordinates stay the same. Its alpha of one half is there to be raised to 1.
    pic.SetPixel(3, 3, {0, 0, 1, 0.5f});
    auto trimmed = ZQCapture::Trim(pic, kBlack);
    ASSERT_TRUE(trimmed);
    EXPECT_EQ(trimmed->GetPixel(1, 1), Color::clear());
    EXPECT_EQ(trimmed->GetPixel(3, 3), Color(0, 0, 1, 1));  // what differs is made opaque
}

TEST_F(CaptureTest, NothingToSeeGivesNoCallbackAndStillRemovesTheHelper) {
    struct Case {
        const char* what;
        bool target;
        bool line;  // drawn: a one-pixel-wide line only
        // Null where the case has no message to look for.
        const char* log;
    } cases[] = {
        {"all background", true, false, nullptr},
        {"one pixel wide", true, true, nullptr},
        {"no target texture", false, false, "no target texture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the camera and box of the case before, which would otherwise still be in the
        // scene.
        Runtime::Reset();
        Log::Clear();
        Camera* cam = MakeCamera(16, kBlack, c.target);
        // The box covers x 0 to 1, exactly one column of pixels. It does differ from the
        // background, but a trimmed width of one counts as nothing to keep.
        if (c.line) MakeBox({0.5f, 0, 0}, {1, 8}, kRed);
        int calls = 0;
        ZQCapture::MakeTexture(cam, [&](std::shared_ptr<Texture2D>) { ++calls; });
        ZQCapture::MakeFile(cam, "none.png");
        // The first frame is for the capture, the second for the removal of the helpers.
        Runtime::Step(2);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(Helpers(), 0);
        EXPECT_FALSE(fs::exists(root_ / "none.png"));
        if (c.log) {
            EXPECT_TRUE(Log::Contains(c.log));
        }
    }
    // no camera at all
    Log::Clear();
    int calls = 0;
    // The null camera is not refused with an error to the caller. It shows as a log line, and the
    // helper goes away as in the other cases.
    ZQCapture::MakeTexture(nullptr, [&](std::shared_ptr<Texture2D>) { ++calls; });
    Runtime::Step(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Helpers(), 0);
    EXPECT_TRUE(Log::Contains("the camera is gone"));
}

TEST_F(CaptureTest, FilesStayInsideThePrivateDataFolder) {
    Camera* cam = MakeCamera(16, kBlack);
    MakeBox({0, 0, 0}, {4, 4}, kRed);
    const fs::path outside = dir_.path / "outside.png";
    // The first three lead to the same file beside the root: by "..", by absolute path, and by
    // going into a folder and then up twice. The empty path and "Capture/.." lead to the root
    // folder itself, which is no file to write.
    for (const std::string& path : {std::string("../outside.png"), outside.string(), std::string("a/../../outside.png"),
                                    std::string(""), std::string("Capture/..")}) {
        SCOPED_TRACE(path);
        Log::Clear();
        ZQCapture::MakeFile(cam, path);
        // MakeFile returns nothing, so the refusal can only be seen in the log, here after the
        // frames have run.
        Runtime::Step(2);
        EXPECT_TRUE(Log::Contains("outside the private data folder"));
        EXPECT_FALSE(fs::exists(outside));
        // The temporary picture lives until the end of the whole statement, so the raw pointer
        // stays valid during the call.
        EXPECT_FALSE(ZQLib::SaveImage(std::make_shared<Texture2D>(2, 2).get(), path));
        EXPECT_FALSE(ZQLib::LoadImage(path, 2, 2));
    }
    EXPECT_FALSE(fs::exists(outside));
    // an absolute path inside the folder is fine, and a later capture replaces the file
    ZQCapture::MakeFile(cam, (root_ / "shot.png").string());
    Runtime::Step(1);
    EXPECT_EQ(ReadPngFile(root_ / "shot.png").width, 4u);
    // Laid over the 4 x 4 box, this one widens the trimmed picture to 6, which tells the new file
    // from the old.
    MakeBox({0, 0, 0}, {6, 6}, kRed);
    ZQCapture::MakeFile(cam, "shot.png");
    Runtime::Step(1);
    EXPECT_EQ(ReadPngFile(root_ / "shot.png").width, 6u);
}

TEST_F(CaptureTest, SavedLoadedCapturedAndCopiedPictures) {
    Texture2D pic(5, 3);
    // A single pixel off the centre line shows a flipped picture: upside down, the red would come
    // back at (4, 0).
    pic.SetPixel(4, 2, kRed);
    ASSERT_TRUE(ZQLib::SaveImage(&pic, "pics/p.png"));
    // The size passed here does not bind the result, which takes the 5 x 3 of the file.
    auto back = ZQLib::LoadImage("pics/p.png", 1, 1);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 5);
    EXPECT_EQ(back->height, 3);
    EXPECT_EQ(back->GetPixel(4, 2), kRed);
    EXPECT_FALSE(ZQLib::LoadImage("pics/missing.png", 4, 4));
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // load below reads it.
    std::ofstream(root_ / "pics" / "junk.png") << "not a picture";
    EXPECT_FALSE(ZQLib::LoadImage("pics/junk.png", 4, 4));

    // a square of what the camera draws, at the size asked; its own target is kept
    Camera* cam = MakeCamera(16, kBlack);
    auto own = cam->targetTexture();
    MakeBox({0, 0, 0}, {4, 4}, kRed);
    // At 32 pixels over the same 16 units the 4-unit box covers pixels 12 to 19. That makes 19 the
    // last red one and 20 the first black one.
    ASSERT_TRUE(ZQLib::CaptureImage(32, cam, "cam.png", false));
    EXPECT_EQ(cam->targetTexture(), own);
    auto shot = ZQLib::LoadImage("cam.png", 1, 1);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 32);
    EXPECT_EQ(shot->GetPixel(16, 16), kRed);  // the view is the same, the pixels twice as fine
    EXPECT_EQ(shot->GetPixel(19, 19), kRed);
    EXPECT_EQ(shot->GetPixel(20, 20), kBlack);
    ASSERT_TRUE(ZQLib::CaptureImage(32, cam, "cam.jpg", true));
    {
        std::ifstream jpg(root_ / "cam.jpg", std::ios::binary);
        unsigned char magic[3] = {};
        jpg.read(reinterpret_cast<char*>(magic), 3);
        EXPECT_EQ(magic[0], 0xFF);
        EXPECT_EQ(magic[1], 0xD8);  // a JPG, not a PNG under another name
        EXPECT_EQ(magic[2], 0xFF);
    }
    EXPECT_FALSE(ZQLib::CaptureImage(0, cam, "zero.png", false));

    // The captures above drew at their own size and left this target alone, so it needs a normal
    // frame before its pixels can be read.
    Runtime::Step(1);  // the camera draws its own target
    // Given a render texture instead of a camera, the call brings the 16-pixel picture to the size
    // asked.
    ASSERT_TRUE(ZQLib::CaptureImage(8, own, "rt.png", false));
    EXPECT_EQ(ZQLib::LoadImage("rt.png", 1, 1)->width, 8);
    auto copy = ZQLib::GetRTPixels(own);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->width, 16);
    EXPECT_EQ(copy->GetPixel(8, 8), kRed);
    EXPECT_EQ(copy->GetPixel(0, 0), kBlack);

    // cut to what differs from a key colour, now
    auto cut = ZQLib::MakeTexture(cam, kBlack);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width, 4);
    auto bytes = ZQLib::MakeImageBuffer(cam, kBlack);
    ASSERT_TRUE(bytes);
    // The 1 x 1 size is only a start, as loading the bytes gives the picture its real size.
    Texture2D decoded(1, 1);
    ASSERT_TRUE(ImageConversion::LoadImage(decoded, *bytes));
    EXPECT_EQ(decoded.height, 4);
    EXPECT_TRUE(ZQLib::MakeImage(cam, kBlack, "cut.png"));
    EXPECT_TRUE(fs::exists(root_ / "cut.png"));
    // Without a target there are no pixels to read, so the call gives null and logs the reason.
    cam->targetTexture(nullptr);
    EXPECT_FALSE(ZQLib::MakeTexture(cam, kBlack));
    EXPECT_TRUE(Log::Contains("no target texture"));
}

TEST_F(CaptureTest, ResampledPictures) {
    // a 4 x 2 picture: left half black, right half white
    Texture2D src(4, 2, TextureFormat::RGBA32, false);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) src.SetPixel(x, y, x < 2 ? kBlack : Color::white());
    // The bilinear 0.25 comes from pixel 3 of 8: its centre falls at (3 + 0.5) / 2 - 0.5 = 1.25 in
    // the source, a quarter of the way from black pixel 1 to white pixel 2. At scale 0.25 the
    // height of 0.5 becomes 1, and the one pixel averages black and white to 0.5.
    struct Case {
        ImageFilterMode mode;
        float scale;
        int w, h;
        float leftEdge;  // red of the left pixel of the bottom row
        float middle;    // red of the pixel just left of the middle
    } cases[] = {
        {ImageFilterMode::Nearest, 2, 8, 4, 0, 0},
        {ImageFilterMode::Nearest, 0.5f, 2, 1, 0, 0},
        {ImageFilterMode::Biliner, 2, 8, 4, 0, 0.25f},
        {ImageFilterMode::Average, 0.5f, 2, 1, 0, 0},
        {ImageFilterMode::Average, 0.25f, 1, 1, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        // Packs mode and scale into one number for the failure message: a scale of 2 adds 20, one
        // of 0.5 adds 5.
        SCOPED_TRACE(static_cast<int>(c.mode) * 100 + static_cast<int>(c.scale * 10));
        auto out = ZQLib::ResizeTexture(&src, c.scale, c.mode);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->width, c.w);
        EXPECT_EQ(out->height, c.h);
        EXPECT_NEAR(out->GetPixel(0, 0).r, c.leftEdge, 0.01f);
        // For widths 8 and 2 this reads pixels 3 and 0. Width 1 would give -1, so it is held at 0.
        EXPECT_NEAR(out->GetPixel(c.w / 2 - 1 < 0 ? 0 : c.w / 2 - 1, 0).r, c.middle, 0.01f);
        // The right end stays white, except at width 1, where the only pixel is the mixed one.
        EXPECT_EQ(out->GetPixel(c.w - 1, 0).r, c.w == 1 ? out->GetPixel(0, 0).r : 1.0f);
    }
    // A scale of zero, one that is not a number, one that would give 4,000,000 x 2,000,000 pixels
    // and a missing source each give null.
    EXPECT_FALSE(ZQLib::ResizeTexture(&src, 0, ImageFilterMode::Nearest));
    EXPECT_FALSE(ZQLib::ResizeTexture(&src, NAN, ImageFilterMode::Nearest));
    EXPECT_FALSE(ZQLib::ResizeTexture(&src, 1e6f, ImageFilterMode::Nearest));
    EXPECT_FALSE(ZQLib::ResizeTexture(nullptr, 1, ImageFilterMode::Nearest));

    // the inscribed circle is kept, the corners go white
    Texture2D dark(8, 8);
    dark.SetPixels(std::vector<Color>(64, kBlack));
    // The circle has radius 8 around the middle. The centre of corner pixel (0, 0) is about 10.6
    // away and turns white, while that of (8, 0) is about 7.5 away and keeps its colour.
    auto round = ZQLib::ScaleTexture(&dark, 16, 16);
    ASSERT_TRUE(round);
    EXPECT_EQ(round->width, 16);
    EXPECT_EQ(round->GetPixel(0, 0), Color::white());
    EXPECT_EQ(round->GetPixel(15, 15), Color::white());
    EXPECT_EQ(round->GetPixel(8, 8), kBlack);
    EXPECT_EQ(round->GetPixel(8, 0), kBlack);  // the circle touches the edge's middle
    EXPECT_FALSE(ZQLib::ScaleTexture(&dark, 0, 4));
}

TEST_F(CaptureTest, RendererAndMaterialSetters) {
    GameObject* root = GameObject::Create("Mob");
    GameObject* child = GameObject::Create("Arm", root);
    // Has no renderer, so the calls below also have to pass over an object with nothing to set.
    GameObject* bare = GameObject::Create("Empty", child);
    auto* a = root->AddComponent<MeshRenderer>();
    auto* b = child->AddComponent<SpriteRenderer>();
    ZQLib::ShowObject(root, false);
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(b->enabled());
    // Reaches the given object and what lies under it, never its parent: the root's renderer stays
    // off.
    ZQLib::ShowObject(child, true);
    EXPECT_FALSE(a->enabled());
    EXPECT_TRUE(b->enabled());
    ZQLib::ShowObject(nullptr, true);
    (void)bare;

    auto mainTex = std::make_shared<Texture>("Main", 4, 4);
    auto decal = std::make_shared<Texture>("Decal", 4, 4);
    // Unlike the textures passed to SetMaterialChild below, this one goes on the root and on its
    // child.
    ZQLib::SetMaterialSecondTexture(root, decal);
    EXPECT_EQ(a->material()->GetTexture("_DecalTex"), decal);
    EXPECT_EQ(b->material()->GetTexture("_DecalTex"), decal);

    const Color tint{0.5f, 0.5f, 1, 1};
    ZQLib::SetMaterialChild(root, tint, mainTex, nullptr);
    EXPECT_EQ(a->material()->color(), tint);
    EXPECT_EQ(b->material()->color(), tint);
    EXPECT_EQ(a->material()->mainTexture(), mainTex);
    EXPECT_FALSE(b->material()->mainTexture()) << "the texture goes on the object itself only";
    // The second texture now replaces the decal on the root, while the child keeps the one set
    // before.
    ZQLib::SetMaterialChild(root, tint, mainTex, mainTex);
    EXPECT_EQ(a->material()->GetTexture("_DecalTex"), mainTex);
    EXPECT_EQ(b->material()->GetTexture("_DecalTex"), decal);
    ZQLib::SetMaterialChild(root, tint, nullptr, decal);  // no main texture: no decal either
    EXPECT_EQ(a->material()->GetTexture("_DecalTex"), mainTex);
}

TEST_F(CaptureTest, CameraPositionsViewsAndRays) {
    // Screen points and the camera's aspect depend on this size, so it is set before anything is
    // measured.
    Device::SetScreenSize(1080, 1920);
    // nothing without a main camera
    GameObject* mob = GameObject::Create("Mob");
    EXPECT_EQ(ZQLib::ConvertUIPosition(mob, 1, 2, 3, 4, 0, 0, 0), Vector3::zero());
    EXPECT_EQ(ZQLib::Convert2DUIPos({1, 1, 1}), Vector3::zero());
    EXPECT_FALSE(ZQLib::IsCameraView({0, 0, 10}));
    EXPECT_FALSE(ZQLib::CheckMesh());

    GameObject* camObj = GameObject::Create("Main Camera");
    // The calls above found no main camera. The tag is what makes this one count as such.
    camObj->tag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic(true);
    cam->orthographicSize(9.6f);  // 1080 x 1920 pixels over 10.8 x 19.2 units
    camObj->transform().position({0, 0, -10});

    // on the UI root: a 1080 x 1920 rectangle centred on the screen
    GameObject* uiRoot = CreateUIObject("MainUI");
    // As large as the screen, so at 100 pixels per world unit the mob at (2.7, 4.8) lands at (270,
    // 480) from the centre.
    uiRoot->GetComponent<RectTransform>()->sizeDelta({1080, 1920});
    uiRoot->AddComponent<MainUI>();
    mob->transform().position({2.7f, 4.8f, 0});
    Vector3 p = ZQLib::ConvertUIPosition(mob, 10, 0, 0, -20, 0, 0, 0);
    EXPECT_NEAR(p.x, 270 + 10, 0.01f);
    EXPECT_NEAR(p.y, 480 - 20, 0.01f);
    // Moved by -2.7 before it is converted, the point lies at x 0. The offsets in the call above
    // are added afterwards, in UI units.
    p = ZQLib::ConvertUIPosition(mob, 0, 0, 0, 0, -2.7f, 0, 0);  // the correction moves the world point
    EXPECT_NEAR(p.x, 0, 0.01f);
    // Half of each size is compared with the mob's distance from the centre, (270, 480). One axis
    // too far out is enough, and a half exactly equal, as with 540 x 960, still counts as inside.
    EXPECT_FALSE(ZQLib::IsOutScreen(541, 961, mob));
    EXPECT_TRUE(ZQLib::IsOutScreen(539, 2000, mob));  // 539 / 2 = 269 < 270
    EXPECT_FALSE(ZQLib::IsOutScreen(540, 960, mob));

    p = ZQLib::Convert2DUIPos({2.7f, -4.8f, 0});
    // Half of what ConvertUIPosition gives for the same x: 135 instead of 270.
    EXPECT_NEAR(p.x, 135, 0.01f);
    EXPECT_NEAR(p.y, -240, 0.01f);
    EXPECT_EQ(p.z, 0);

    // in view: in front and inside the viewport
    EXPECT_TRUE(ZQLib::IsCameraView({5, 9, 0}));
    EXPECT_FALSE(ZQLib::IsCameraView({6, 0, 0}));
    EXPECT_FALSE(ZQLib::IsCameraView({0, 0, -20}));
    // With a size and a distance the call can accept a point behind the camera: this one is 10
    // away from it, well within 100.
    EXPECT_TRUE(ZQLib::IsCameraView({0, 0, -20}, {1, 1, 0}, 100));
    EXPECT_FALSE(ZQLib::IsCameraView({0, 0, 100}, {1, 1, 0}, 50));  // the camera is 110 from the start
    // Height is left out, so the direction to (1, 5, 1) is taken as (1, 0, 1), 45 degrees off
    // forward. A limit of 46 accepts it and 44 does not.
    EXPECT_TRUE(ZQLib::IsFront({0, 0, 0}, {0, 0, 1}, {1, 5, 1}, 46));
    EXPECT_FALSE(ZQLib::IsFront({0, 0, 0}, {0, 0, 1}, {1, 0, 1}, 44));
    EXPECT_TRUE(ZQLib::IsFront({0, 0, 0}, {0, 0, 1}, {0, 3, 0}, 1));  // straight above: no horizontal way
    // With no horizontal way the angle counts as 0, and the angle must be below the limit, so a
    // limit of 0 refuses even this.
    EXPECT_FALSE(ZQLib::IsFront({0, 0, 0}, {0, 0, 1}, {0, 3, 0}, 0));

    // rays through a screen point hit boxes on the asked layers
    GameObject* crate = GameObject::Create("Crate");
    crate->transform().position({2.7f, 4.8f, 5});
    auto* box = crate->AddComponent<BoxCollider>();
    // The crate lies straight behind this point, since an orthographic camera sends its rays out
    // parallel.
    const Vector3 at = cam->WorldToScreenPoint({2.7f, 4.8f, 0});
    EXPECT_EQ(ZQLib::CheckMeshbyPos(at, 100, -1), crate);
    // The near face of the crate is at z 4.5, beyond a reach of 10.
    EXPECT_FALSE(ZQLib::CheckMeshbyPos(at, 10, -1)) << "the box starts 14.2 from the near plane";
    // The mask holds one bit per layer: -1 has them all set, while this one has only layer 8,
    // where the crate is not.
    EXPECT_FALSE(ZQLib::CheckMeshbyPos(at, 100, 1 << 8));
    EXPECT_FALSE(ZQLib::CheckMeshbyPos({10, 10, 0}, 100, -1));

    // The box is 1 unit wide around z 5, so 5.5 is exactly on its face and still counts as inside.
    // In y it ends at 5.3, which leaves 5.4 out.
    EXPECT_TRUE(ZQLib::IsInsideBounds({2.7f, 4.8f, 5.5f}, box));
    EXPECT_FALSE(ZQLib::IsInsideBounds({2.7f, 4.8f, 5.51f}, box));
    EXPECT_FALSE(ZQLib::IsInsideBounds({2.7f, 5.4f, 5}, box));
    EXPECT_FALSE(ZQLib::IsInsideBounds({0, 0, 0}, nullptr));
}

TEST(ZQLibMatrix, TranslationRotationAndScaleComeBackOut) {
    const Quaternion turn = Quaternion::Euler(10, 30, 0);
    // The three scales differ, so mixed-up axes would show, and the rotation only comes out right
    // if the scale is taken out of it.
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, turn, {2, 3, 4});
    EXPECT_EQ(ZQLib::ExtractTranslationFromMatrix(m), Vector3(1, 2, 3));
    const Vector3 s = ZQLib::ExtractScaleFromMatrix(m);
    EXPECT_NEAR(s.x, 2, 1e-5f);
    EXPECT_NEAR(s.y, 3, 1e-5f);
    EXPECT_NEAR(s.z, 4, 1e-5f);
    const Quaternion r = ZQLib::ExtractRotationFromMatrix(m);
    // Turned vectors are compared instead of the quaternions, because q and -q are the same
    // rotation with different numbers.
    const Vector3 f = r * Vector3::forward(), g = turn * Vector3::forward();
    EXPECT_NEAR(f.x, g.x, 1e-5f);
    EXPECT_NEAR(f.y, g.y, 1e-5f);
    EXPECT_NEAR(f.z, g.z, 1e-5f);
    // Forward alone does not show a roll around itself, so up is turned as well.
    const Vector3 u = r * Vector3::up(), v = turn * Vector3::up();
    EXPECT_NEAR(u.y, v.y, 1e-5f);

    // the sound and mesh members do nothing
    EXPECT_EQ(ZQLib::PlaySound(nullptr, 1, 1), nullptr);
    // A real clip gives null just as the missing one does.
    EXPECT_EQ(ZQLib::PlaySound(std::make_shared<AudioClip>(), nullptr, 1), nullptr);
    ZQLib::SaveMesh(nullptr, "x");
}

}  // namespace
