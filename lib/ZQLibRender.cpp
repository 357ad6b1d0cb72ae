// The helper members that need a renderer, a camera, a picture or a sound.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ImageConversion.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Matrix4x4.h"
#include "engine/Mesh.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "lib/ZQCapture.h"
#include "lib/ZQDataPath.h"
#include "lib/ZQLib.h"
#include "lib/ZQWhole.h"
#include "ui/MainUI.h"

using engine::Color;
using engine::GameObject;
using engine::Texture2D;
using engine::Vector3;

namespace {

// Visits the object's own renderer first and then recurses into its children, so a parent is
// handled before its descendants. A null object ends the walk at once, which is why callers can
// pass null without testing. GetComponent yields a single renderer for each object visited.
template <class Fn>
void EachRenderer(GameObject* object, Fn&& fn) {
    if (object == nullptr) return;
    if (auto* r = object->GetComponent<engine::Renderer>()) fn(*r);
    for (const auto& child : object->children()) EachRenderer(child.get(), fn);
}

// Returns false at the first step that fails. The picture is encoded before the folder is created,
// so a failed encoding leaves no empty folder behind.
bool WritePicture(const Texture2D& texture, const std::string& path, const std::string& who, bool jpg) {
    const auto full = ZQDataPath(path, who);
    if (!full) return false;
    const auto bytes = jpg ? engine::ImageConversion::EncodeToJPG(texture) : engine::ImageConversion::EncodeToPNG(texture);
    if (!bytes) return false;
    // Passing an error code keeps create_directories from throwing. The code is not read, so the
    // outcome rests on WriteFile alone.
    std::error_code ec;
    std::filesystem::create_directories(full->parent_path(), ec);
    return engine::DataFolder::WriteFile(*full, *bytes);
}

bool WritePng(const Texture2D& texture, const std::string& path, const std::string& who) {
    return WritePicture(texture, path, who, false);
}

// The square (0, 0, side, side) of a render target.
std::shared_ptr<Texture2D> ReadSquare(const std::shared_ptr<engine::RenderTexture>& target, int side) {
    auto shot = std::make_shared<Texture2D>(side, side, engine::TextureFormat::RGBA32, false);
    // A width of 0 marks a texture that could not be made. Leaving here keeps the active render
    // target untouched.
    if (shot->width == 0) return nullptr;
    // ReadPixels reads from the active render target, so the target is made active just for the
    // read and the previous one is put back afterwards.
    auto previous = engine::RenderTexture::active();
    engine::RenderTexture::active(target);
    shot->ReadPixels({0, 0, static_cast<float>(side), static_cast<float>(side)}, 0, 0);
    engine::RenderTexture::active(previous);
    return shot;
}

// Flattens both vectors onto the xz plane and returns the angle between them in degrees, from 0 to
// 180. For (1, 5, 0) and (0, -2, 1) the flattened dot product is 0, which gives 90.
float HorizontalAngle(Vector3 a, Vector3 b) {
    a.y = 0;
    b.y = 0;
    const float den = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    // A zero or purely vertical vector has no horizontal direction, and dividing by its length
    // would give no usable number. The answer 0 makes IsFront accept such a target for any
    // positive angle.
    if (den < 1e-15f) return 0;
    // Rounding can push the cosine slightly past 1, where acos returns NaN, hence the clamp.
    return std::acos(std::clamp(Vector3::Dot(a, b) / den, -1.0f, 1.0f)) * engine::kRad2Deg;
}

// Blends alpha like the other channels. t is not clamped, but Bilinear passes fractions from 0 up
// to 1.
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The source read between pixel centres at (u, v) in its pixels.
Color Bilinear(const Texture2D& src, float u, float v) {
    // Floor, unlike truncation, keeps the fraction positive left of the first pixel: u = -0.5
    // gives x = -1 and tx = 0.5, and both columns then read as column 0.
    const float fu = std::floor(u), fv = std::floor(v);
    const int x = ZQWhole::ToInt(fu), y = ZQWhole::ToInt(fv);
    const float tx = u - fu, ty = v - fv;
    // GetPixel holds reads outside to the edge
    return Lerp(Lerp(src.GetPixel(x, y), src.GetPixel(x + 1, y), tx),
                Lerp(src.GetPixel(x, y + 1), src.GetPixel(x + 1, y + 1), tx), ty);
}

}  // namespace

// ---- renderers and materials ----

void ZQLib::ShowObject(GameObject* object, bool show) {
    EachRenderer(object, [show](engine::Renderer& r) { r.enabled(show); });
}

// A null texture is passed on to the materials too, whereas SetMaterialChild skips a null second
// texture.
void ZQLib::SetMaterialSecondTexture(GameObject* object, std::shared_ptr<engine::Texture> texture) {
    EachRenderer(object, [&](engine::Renderer& r) { r.material()->SetTexture("_DecalTex", texture); });
}

// The colour reaches the whole tree, but the textures go only to the object's own renderer.
void ZQLib::SetMaterialChild(GameObject* object, const Color& colour, std::shared_ptr<engine::Texture> texture,
                             std::shared_ptr<engine::Texture> texture2) {
    EachRenderer(object, [&](engine::Renderer& r) { r.material()->color(colour); });
    // Without a main texture the second one is not set either, even when it is given.
    if (object == nullptr || !texture) return;
    if (auto* r = object->GetComponent<engine::Renderer>()) {
        r->material()->mainTexture(texture);
        if (texture2) r->material()->SetTexture("_DecalTex", texture2);
    }
}

// ---- UI and camera positions ----

Vector3 ZQLib::ConvertUIPosition(GameObject* target, float anchorX, float anchorY, float offsetX, float offsetY,
                                 float correctionX, float correctionY, float correctionZ) {
    // The target's position, shifted by the correction in world space, is projected to the
    // viewport and then scaled to the rect of the UI root. A missing camera or target gives the
    // zero vector.
    engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr || target == nullptr) return Vector3::zero();
    engine::Vector2 size;
    if (MainUI* ui = MainUI::Instance())
        if (auto* rt = ui->GetComponent<engine::RectTransform>()) size = {rt->rect().width, rt->rect().height};
    const Vector3 vp =
        cam->WorldToViewportPoint(target->transform().position() + Vector3{correctionX, correctionY, correctionZ});
    // Viewport coordinates run from 0 to 1 across the view, so subtracting half the size puts the
    // origin in the centre. With a width of 800 and vp.x = 0.75 this is 600 - 400 = 200, before
    // anchor and offset are added.
    return {vp.x * size.x - size.x * 0.5f + anchorX + offsetX, vp.y * size.y - size.y * 0.5f + anchorY + offsetY, 0};
}

// dx and dy are the full width and height of a window centred on the origin, and a point exactly
// on its border is still inside. With no camera or target the position is zero, so the answer is
// false for sizes that are not negative.
bool ZQLib::IsOutScreen(int dx, int dy, GameObject* target) {
    const Vector3 p = ConvertUIPosition(target, 0, 0, 0, 0, 0, 0, 0);
    // The halving is done on integers, so dx = 5 allows 2 units to either side.
    const float hx = static_cast<float>(dx / 2), hy = static_cast<float>(dy / 2);
    return p.x < -hx || p.x > hx || p.y < -hy || p.y > hy;
}

Vector3 ZQLib::Convert2DUIPos(Vector3 point) {
    engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) return Vector3::zero();
    // Moves the origin to the screen centre and halves the pixel distance. On a screen 1280 wide,
    // s.x = 1000 becomes (1000 - 640) * 0.5 = 180.
    const Vector3 s = cam->WorldToScreenPoint(point);
    return {(s.x - static_cast<float>(engine::Device::ScreenWidth() / 2)) * 0.5f,
            (s.y - static_cast<float>(engine::Device::ScreenHeight() / 2)) * 0.5f, 0};
}

// The angle is measured to either side of forward, so 90 accepts the half plane ahead and excludes
// its edge. Height plays no part.
bool ZQLib::IsFront(Vector3 position, Vector3 forward, Vector3 target, float angle) {
    return HorizontalAngle(forward, target - position) < angle;
}

bool ZQLib::IsCameraView(Vector3 point) {
    engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) return false;
    // This test must accompany the viewport test, because a point behind a perspective camera can
    // still project into the range 0 to 1.
    if (!IsFront(cam->transform().position(), cam->transform().forward(), point, 90)) return false;
    const Vector3 vp = cam->WorldToViewportPoint(point);
    return vp.x >= 0 && vp.x <= 1 && vp.y >= 0 && vp.y <= 1;
}

bool ZQLib::IsCameraView(Vector3 start, Vector3 end, float distance) {
    engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) return false;
    // The distance limit applies to the start point only and ignores height. Past it, the end
    // point is not looked at.
    Vector3 apart = cam->transform().position() - start;
    apart.y = 0;
    if (apart.Magnitude() > distance) return false;
    // One visible end is enough; points between the two ends are not tested.
    return IsCameraView(start) || IsCameraView(end);
}

GameObject* ZQLib::CheckMeshbyPos(Vector3 screenPoint, float distance, int layerMask) {
    engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) return nullptr;
    // from the near plane through the point, toward the far plane
    const Vector3 from = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, cam->nearClipPlane()});
    // The same screen point at two depths gives two world points, and the line through them is the
    // view ray under that point.
    const Vector3 to = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, cam->farClipPlane()});
    engine::RaycastHit hit;
    // The direction is normalised so that distance counts in world units, starting from the near
    // plane rather than from the camera.
    if (!engine::Physics::Raycast({from, (to - from).Normalized()}, hit, distance, layerMask)) return nullptr;
    return hit.collider->gameObject();
}

GameObject* ZQLib::CheckMesh() {
    return CheckMeshbyPos(engine::Input::mousePosition(), std::numeric_limits<float>::infinity(),
                          engine::Physics::kDefaultRaycastLayers);
}

// ---- matrices, meshes, boxes ----

Vector3 ZQLib::ExtractTranslationFromMatrix(const engine::Matrix4x4& matrix) {
    // With column vectors, the fourth column holds the translation.
    const engine::Vector4 c = matrix.GetColumn(3);
    return {c.x, c.y, c.z};
}

engine::Quaternion ZQLib::ExtractRotationFromMatrix(const engine::Matrix4x4& matrix) {
    // In a matrix built from translation, rotation and scale, column 2 is the rotated z axis and
    // column 1 the rotated y axis. Positive scale only stretches them, so their directions still
    // give the rotation.
    const engine::Vector4 f = matrix.GetColumn(2), u = matrix.GetColumn(1);
    return engine::Quaternion::LookRotation({f.x, f.y, f.z}, {u.x, u.y, u.z});
}

// Each scale is the length of an axis column, so the sign is lost: a scale of -2 comes back as 2.
Vector3 ZQLib::ExtractScaleFromMatrix(const engine::Matrix4x4& matrix) {
    return {matrix.GetColumn(0).Magnitude(), matrix.GetColumn(1).Magnitude(), matrix.GetColumn(2).Magnitude()};
}

void ZQLib::SaveMesh(const engine::Mesh* /*mesh*/, const std::string& /*name*/) {}

bool ZQLib::IsInsideBounds(Vector3 point, const engine::BoxCollider* box) {
    if (box == nullptr) return false;
    // The closest point of a box to a point inside it is that point itself, so a gap near zero
    // means inside. The squared limit 1e-10 allows a gap of about 0.00001, which takes in points
    // on the surface.
    return (box->ClosestPoint(point) - point).SqrMagnitude() < 1e-10f;
}

// ---- sounds ----

engine::AudioSource* ZQLib::PlaySound(const std::shared_ptr<engine::AudioClip>& /*clip*/, float /*volume*/,
                                      float /*pitch*/) {
    return nullptr;
}

engine::AudioSource* ZQLib::PlaySound(const std::shared_ptr<engine::AudioClip>& /*clip*/, GameObject* /*target*/,
                                      float /*volumeRate*/) {
    return nullptr;
}

// ---- pictures ----

bool ZQLib::SaveImage(const Texture2D* texture, const std::string& name) {
    if (texture == nullptr) return false;
    const Texture2D copy = *texture;
    return WritePng(copy, name, "SaveImage");
}

std::shared_ptr<Texture2D> ZQLib::LoadImage(const std::string& name, int width, int height) {
    const auto full = ZQDataPath(name, "LoadImage");
    if (!full) return nullptr;
    std::optional<engine::Bytes> bytes;
    // A read that throws becomes a warning and a null result, while a read that returns no bytes
    // gives null without a message from here.
    try {
        bytes = engine::DataFolder::ReadFile(*full);
    } catch (const std::exception& e) {
        engine::Log::Warning("LoadImage " + full->string() + ": " + e.what());
        return nullptr;
    }
    if (!bytes) return nullptr;
    // The requested size is held between 1 and kMaxSide, so a width of 0 becomes 1.
    auto texture = std::make_shared<Texture2D>(std::clamp(width, 1, engine::Texture::kMaxSide),
                                               std::clamp(height, 1, engine::Texture::kMaxSide));
    if (!engine::ImageConversion::LoadImage(*texture, *bytes)) return nullptr;
    return texture;
}

bool ZQLib::CaptureImage(int size, engine::Camera* camera, const std::string& path, bool jpg) {
    if (camera == nullptr) return false;
    auto target = std::make_shared<engine::RenderTexture>(size, size, 24);
    // The target is created before the camera is touched, so a refused size leaves the camera's
    // own target in place.
    if (!target->Create()) {
        engine::Log::Warning("CaptureImage: a square of " + std::to_string(size) + " refused");
        return false;
    }
    // The camera borrows the new target for one render and gets its own back before the pixels are
    // read. The shared pointer keeps the new target alive for the overload that reads and writes
    // it.
    auto own = camera->targetTexture();
    camera->targetTexture(target);
    camera->Render();
    camera->targetTexture(own);
    return CaptureImage(size, target, path, jpg);
}

bool ZQLib::CaptureImage(int size, const std::shared_ptr<engine::RenderTexture>& texture, const std::string& path,
                         bool jpg) {
    if (!texture) return false;
    auto shot = ReadSquare(texture, size);
    // ReadSquare takes a size by size square from the origin, whatever the texture's own
    // dimensions are. A null shot stops the expression before it is dereferenced.
    return shot && WritePicture(*shot, path, "CaptureImage", jpg);
}

std::shared_ptr<Texture2D> ZQLib::GetRTPixels(const std::shared_ptr<engine::RenderTexture>& texture) {
    if (!texture) return nullptr;
    // Copies the whole target at its own width and height, where ReadSquare takes a square of a
    // given side.
    auto copy = std::make_shared<Texture2D>(texture->width, texture->height);
    if (copy->width == 0) return nullptr;
    auto previous = engine::RenderTexture::active();
    engine::RenderTexture::active(texture);
    copy->ReadPixels({0, 0, static_cast<float>(copy->width), static_cast<float>(copy->height)}, 0, 0);
    engine::RenderTexture::active(previous);
    return copy;
}

std::shared_ptr<Texture2D> ZQLib::MakeTexture(engine::Camera* camera, const Color& key) {
    if (camera == nullptr) return nullptr;
    auto target = camera->targetTexture();
    // The camera must already have a target texture; unlike CaptureImage, no temporary one is
    // made.
    if (!target) {
        engine::Log::Warning("MakeTexture: the camera has no target texture");
        return nullptr;
    }
    camera->Render();
    // The side of the square is the target's width; its height is not consulted.
    auto shot = ReadSquare(target, target->width);
    return shot ? ZQCapture::Trim(*shot, key) : nullptr;
}

std::optional<engine::Bytes> ZQLib::MakeImageBuffer(engine::Camera* camera, const Color& key) {
    auto picture = MakeTexture(camera, key);
    if (!picture) return std::nullopt;
    return engine::ImageConversion::EncodeToPNG(*picture);
}

bool ZQLib::MakeImage(engine::Camera* camera, const Color& key, const std::string& path) {
    auto picture = MakeTexture(camera, key);
    return picture && WritePng(*picture, path, "MakeImage");
}

std::shared_ptr<Texture2D> ZQLib::ScaleTexture(const Texture2D* source, int width, int height) {
    if (source == nullptr || source->width == 0) return nullptr;
    auto out = std::make_shared<Texture2D>(width, height);
    if (out->width == 0) return nullptr;
    const float cx = static_cast<float>(width) * 0.5f, cy = static_cast<float>(height) * 0.5f;
    // The source shows only inside a centred circle that touches the shorter sides, and the rest
    // turns white. For a 100 by 60 result the radius is 30, so pixel (0, 30), 49.5 left of the
    // centre, is white.
    const float r = std::min(cx, cy);
    const float sx = static_cast<float>(source->width) / static_cast<float>(width);
    const float sy = static_cast<float>(source->height) / static_cast<float>(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float dx = px - cx, dy = py - cy;
            // Pixel centres are mapped to pixel centres, hence the half added before scaling and
            // taken off after. Shrinking 100 columns to 50 sends x = 0 to 0.5 * 2 - 0.5 = 0.5,
            // midway between source columns 0 and 1.
            out->SetPixel(x, y, dx * dx + dy * dy > r * r ? Color::white() : Bilinear(*source, px * sx - 0.5f, py * sy - 0.5f));
        }
    out->Apply();
    return out;
}

std::shared_ptr<Texture2D> ZQLib::ResizeTexture(const Texture2D* source, float scale, ImageFilterMode mode) {
    if (source == nullptr || source->width == 0 || !std::isfinite(scale) || !(scale > 0)) return nullptr;
    const double sw = source->width, sh = source->height;
    // Rounding a strong reduction could give 0, so each side keeps at least one pixel: 10 * 0.01
    // rounds to 0 and becomes 1.
    const double tw = std::max(1.0, std::round(sw * scale)), th = std::max(1.0, std::round(sh * scale));
    // The limit is tested on the doubles, before they are narrowed to int.
    if (tw > engine::Texture::kMaxSide || th > engine::Texture::kMaxSide) {
        engine::Log::Warning("ResizeTexture: a scale of " + std::to_string(scale) + " is too large");
        return nullptr;
    }
    const int w = ZQWhole::ToInt(tw), h = ZQWhole::ToInt(th);
    auto out = std::make_shared<Texture2D>(w, h, engine::TextureFormat::RGBA32, false);
    // The ratios come from the rounded size, not from scale, so the result spans the source
    // exactly. A width of 5 at scale 0.5 rounds to 3, and fx is 5 / 3 rather than 2.
    const double fx = sw / tw, fy = sh / th;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c;
            switch (mode) {
                case ImageFilterMode::Nearest:
                    c = source->GetPixel(ZQWhole::ToInt((x + 0.5) * fx), ZQWhole::ToInt((y + 0.5) * fy));
                    break;
                case ImageFilterMode::Biliner:
                    c = Bilinear(*source, static_cast<float>((x + 0.5) * fx - 0.5), static_cast<float>((y + 0.5) * fy - 0.5));
                    break;
                case ImageFilterMode::Average: {
                    // every source pixel under this one's footprint
                    const int x0 = ZQWhole::ToInt(std::floor(x * fx)), y0 = ZQWhole::ToInt(std::floor(y * fy));
                    // Partly covered pixels count in full: from width 5 to 3, x = 1 covers 1.67 to
                    // 3.33 and takes columns 1, 2 and 3. The clamp keeps at least one column and
                    // stays within the source, so n below cannot be 0.
                    const int x1 = std::clamp(ZQWhole::ToInt(std::ceil((x + 1) * fx)), x0 + 1, source->width);
                    const int y1 = std::clamp(ZQWhole::ToInt(std::ceil((y + 1) * fy)), y0 + 1, source->height);
                    Color sum{0, 0, 0, 0};
                    for (int j = y0; j < y1; ++j)
                        for (int i = x0; i < x1; ++i) {
                            const Color p = source->GetPixel(i, j);
                            sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
                        }
                    const float n = static_cast<float>((x1 - x0) * (y1 - y0));
                    c = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
                    break;
                }
            }
            out->SetPixel(x, y, c);
        }
    out->Apply(false);
    return out;
}
