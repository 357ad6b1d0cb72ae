#pragma once
// The maker's general helper library: tolerant conversions, text edits, tree
// search, time texts, the process-wide generator and the zlib codec.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/Format.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/MemoryStream.h"
#include "lib/ZQCallbacks.h"

namespace engine {
class AudioSource;
class BoxCollider;
class Camera;
class GameObject;
class RenderTexture;
class Texture;
class Texture2D;
struct AudioClip;
struct Matrix4x4;
struct Mesh;
}

// How ZQLib::ResizeTexture samples the source.
enum class ImageFilterMode { Nearest = 0, Biliner = 1, Average = 2 };

// The game's decimal numbers: an 80-bit long double (64-bit mantissa, about
// 19 significant digits), which covers every amount the sheets carry.
using ZQDecimal = long double;

class ZQLib {
public:
    // ---- zlib codec (lib/ZQLibZlib.cpp) ----
    // A null `bytes` means "no bytes given"; a null result means "nothing".
    static std::shared_ptr<engine::MemoryStream> compress(const engine::Bytes* bytes, int offset);
    static std::optional<engine::Bytes> compressByte(const engine::Bytes* bytes);
    // A damaged or hostile stream may inflate without end, so every use
    // refuses (logged) past what it can hold.
    static constexpr std::size_t kInflateGamedata = 256u << 20;  // the packed data file; the default
    static constexpr std::size_t kInflateFrame = 16u << 20;      // the document of one network frame
    static constexpr std::size_t kInflateSmall = 4u << 20;       // the settings file, "Config"
    static std::shared_ptr<engine::MemoryStream> Uncompress(const engine::Bytes* bytes, int offset);
    // `used`, when given, receives the length of the stream (bytes after it are ignored).
    static std::shared_ptr<engine::MemoryStream> Uncompress(const engine::Bytes* bytes, int offset, std::size_t cap,
                                                            std::size_t* used = nullptr);
    static std::optional<engine::Bytes> UncompressByte(const engine::Bytes* bytes, int start, int length);

    // ---- conversions and tests (lib/ZQLib.cpp) ----
    // A null text is "no text". Parsing is invariant ("." as the point) and
    // every absent, empty or malformed text gives 0.
    static int32_t ConvertInt(const std::string* text);
    static int32_t ConvertInt(const std::string& text) { return ConvertInt(&text); }
    static int64_t ConvertLong(const std::string* text);
    static int64_t ConvertLong(const std::string& text) { return ConvertLong(&text); }
    static float ConvertFloat(const std::string* text);
    static float ConvertFloat(const std::string& text) { return ConvertFloat(&text); }
    // "NaN" gives not-a-number here (and only here).
    static double ConvertDouble(const std::string* text);
    static double ConvertDouble(const std::string& text) { return ConvertDouble(&text); }
    // Sign, digits with "," groups, point; no exponent. Beyond the decimal
    // range (about 7.9E+28) gives 0.
    static ZQDecimal Convertdecimal(const std::string* text);
    static ZQDecimal Convertdecimal(const std::string& text) { return Convertdecimal(&text); }
    static uint64_t ConvertUlong(const std::string* text);
    static uint64_t ConvertUlong(const std::string& text) { return ConvertUlong(&text); }
    // Every piece between "," through ConvertInt; no text gives no pieces.
    static std::vector<int32_t> ConvertIntArry(const std::string* text);
    static std::vector<int32_t> ConvertIntArry(const std::string& text) { return ConvertIntArry(&text); }
    // ConvertInt of the value's text; 0 for no value.
    static int32_t ConvertIntbyJson(const engine::Json& value);

    static bool IsDigit(const std::string* text);
    static bool IsDigit(const std::string& text) { return IsDigit(&text); }
    static bool IsString(const std::string* text);
    static bool IsString(const std::string& text) { return IsString(&text); }
    // A present value that is not JSON null and whose text is not empty.
    static bool IsJSonData(const engine::Json& value);
    // Equal ignoring case; two absent texts are equal, one absent equals nothing.
    static bool IsEqual(const std::string* a, const std::string* b);
    static bool IsEqual(const std::string& a, const std::string& b) { return IsEqual(&a, &b); }

    // ---- text edits ----
    // The last occurrence replaced; nothing when the searched text is absent.
    static std::optional<std::string> ChangeString(const std::string& text, const std::string& searched,
                                                   const std::string& replacement);
    // With an "@" in the text: every occurrence replaced, inserted text never
    // searched again. Without one: the text unchanged.
    static std::string ConvertString(const std::string& text, const std::string& searched,
                                     const std::string& replacement);
    // The text before the last "." (unchanged without one or when it leads).
    static std::string DelExtString(const std::string& path);
    // The text after the last "/".
    static std::string DelPathString(const std::string& path);
    // The private data folder's path up to, not including, its last "/".
    static std::string pathForDocumentsPath();

    // ---- amounts ----
    // "", "K", "M", "B", "T", "Q" for 0..5 groups of three digits, else "MAX".
    static std::string GetValueMoney(int n);
    // "12345" -> "12.34K"; three characters or fewer unchanged; "MAX" from
    // 99999999999999 up.
    static std::string ConvertMoney(const std::string& text);

    // ---- colours packed in a byte: red bits 5-7, green 3-4, blue 0-2 ----
    static engine::Color ConvertColor(uint8_t value);
    static uint8_t ConvertColorNumber(const engine::Color& colour);

    // ---- time and date texts ----
    // The format texts go through this hook before use (the Korean text is
    // the key). Identity until the localisation manager installs its table.
    static std::function<std::string(const std::string&)> g_Localize;

    // "" for 0 or less; "{0}일{1}시" over a day; "{0}:{1:00}:{2:00}" over an
    // hour; "{0:00}:{1:00}" over a minute; else "00:{0:00}".
    static std::string GetTimeString(double seconds);
    // GetTimeString of the seconds from now (local) until the date.
    static std::string GetStringDateBefore(engine::DateTime date);
    // "yyyy/MM/dd" with the device's date separator.
    static std::string GetStringDate(engine::DateTime date);
    // Local now as "year_month_day" and "year_month_day_hour_minute_second".
    static std::string GetTodayStringbyDay();
    static std::string GetTodayString();
    // "{0:00}:{1:00}:{2:00}" hours, minutes, seconds.
    static std::string GetDateStringbyTime(double seconds);
    // "{0}일 {1:00}:{2:00}:{3:00}" days, hours, minutes, seconds.
    static std::string GetDateString(double seconds);

    // ---- random ----
    // Uniform in [min, max); min when equal; std::invalid_argument when min > max.
    static int32_t Random(int32_t min, int32_t max);
    // Replaces the process-wide generator by one seeded with `seed`.
    static void RandomInit(int32_t seed);

    // True when red, green and blue lie within `delta` of each other (as a distance).
    static bool CompareColor(const engine::Color& a, const engine::Color& b, float delta);

    // ---- folders ----
    // The callback for each file directly inside the folder (full path, file
    // name). A missing folder throws std::filesystem::filesystem_error.
    static void DirectoryFuction(const std::string& folder, const FileFuction& callback);
    // Folders inside the private data folder. A failure is logged, never thrown.
    static void MakeDir(const std::string& folder);
    // Deletes the first file of the folder whose name contains `text`.
    static void DeleteFile(const std::string& folder, const std::string& text);
    // Deletes every file of the folder and its subfolders, keeping the folders.
    static void DelDir(const std::string& folder);

    // ---- grid layouts ----
    // Square spiral around the origin (origin left out), whole runs, at
    // least four points and at least n.
    static std::vector<engine::Vector2> MakeSnailData(int n);

    // ---- the object tree ----
    // Runs the callback after the given seconds of game time, through a
    // short-lived object that is destroyed then.
    static void TimerFuc(float seconds, CallBackFunction callback);
    // Nothing for no parent or an empty name; else Search.
    static engine::GameObject* FindChild(engine::GameObject* parent, const std::string& name);
    // Depth-first, root first: the first object whose name equals `name`
    // ignoring case.
    static engine::GameObject* Search(engine::GameObject* root, const std::string& name);
    // The object when it lies in the subtree of root (root included), else nothing.
    static engine::GameObject* SearchObject(engine::GameObject* root, engine::GameObject* object);
    static engine::GameObject* FindChildbyObject(engine::GameObject* parent, engine::GameObject* object);
    // The object itself or its nearest ancestor named exactly `name`.
    static engine::GameObject* SearchParent(engine::GameObject* object, const std::string& name);
    // "root/child/object".
    static std::string GetObjectPath(engine::GameObject* object);
    static void SetObjectTag(engine::GameObject* object, const std::string& tag);
    static void SetObjectLayer(engine::GameObject* object, int layer);
    // On the object and every descendant with a renderer: the material's
    // main colour and its "_TintColor" become the colour.
    static void SetColorChild(engine::GameObject* object, const engine::Color& colour);
    // Child under parent at local zero, no rotation, with the parent's layer
    // given to the whole child tree.
    static void SetParent(engine::GameObject* child, engine::GameObject* parent);
    static void ClearAllChild(engine::GameObject* parent);
    // A clone of the template, under the parent at local zero, no rotation,
    // scale one, with the parent's layer (on the clone only).
    static engine::GameObject* AddChild(engine::GameObject* parent, const engine::GameObject* templ);
    // Appends the object and all its descendants, depth-first, root first.
    static void SubAddChildList(std::vector<engine::GameObject*>& list, engine::GameObject* object);
    // World position of FindChild(parent, name); zero when not found.
    static engine::Vector3 GetPostion(engine::GameObject* parent, const std::string& name);
    // Among the active objects carrying the tag, the nearest to the point.
    static engine::GameObject* FindObject(const std::string& tag, engine::Vector3 point);

    // ---- renderers, cameras, pictures and sounds (lib/ZQLibRender.cpp) ----
    // Switches the renderer of the object and of every descendant.
    static void ShowObject(engine::GameObject* object, bool show);
    // "_DecalTex" on every renderer's own material in the subtree.
    static void SetMaterialSecondTexture(engine::GameObject* object, std::shared_ptr<engine::Texture> texture);
    // The colour on every renderer of the subtree; on the object itself also
    // the main texture (when given) and "_DecalTex" (when both are given).
    static void SetMaterialChild(engine::GameObject* object, const engine::Color& colour,
                                 std::shared_ptr<engine::Texture> texture, std::shared_ptr<engine::Texture> texture2);

    // Where a world object shows on the UI root: its viewport point (after
    // the correction) across the root's size, from the root's centre, plus
    // anchor and offset. Zero without a main camera or a target.
    static engine::Vector3 ConvertUIPosition(engine::GameObject* target, float anchorX, float anchorY, float offsetX,
                                             float offsetY, float correctionX, float correctionY, float correctionZ);
    // True when that point lies beyond half of dx or dy.
    static bool IsOutScreen(int dx, int dy, engine::GameObject* target);
    // (the world point on the screen, from the screen's centre) x 0.5, z 0.
    static engine::Vector3 Convert2DUIPos(engine::Vector3 point);
    // In front of the main camera within 90 degrees and inside its view.
    static bool IsCameraView(engine::Vector3 point);
    // False when the camera lies farther than `distance` from the start in
    // the horizontal plane; else whether either point is in view.
    static bool IsCameraView(engine::Vector3 start, engine::Vector3 end, float distance);
    // The horizontal angle between forward and the way to the target is
    // below `angle`; no way at all counts as in front for an angle above 0.
    static bool IsFront(engine::Vector3 position, engine::Vector3 forward, engine::Vector3 target, float angle);
    // The object of the nearest box hit by a ray from the main camera through
    // the screen point (or the pointer); nothing when none.
    static engine::GameObject* CheckMeshbyPos(engine::Vector3 screenPoint, float distance, int layerMask);
    static engine::GameObject* CheckMesh();

    // Column 3; the rotation looking along column 2 with column 1 up; the
    // lengths of columns 0, 1 and 2.
    static engine::Vector3 ExtractTranslationFromMatrix(const engine::Matrix4x4& matrix);
    static engine::Quaternion ExtractRotationFromMatrix(const engine::Matrix4x4& matrix);
    static engine::Vector3 ExtractScaleFromMatrix(const engine::Matrix4x4& matrix);
    static void SaveMesh(const engine::Mesh* mesh, const std::string& name);
    // The world point lies in the box.
    static bool IsInsideBounds(engine::Vector3 point, const engine::BoxCollider* box);

    // Play nothing and give nothing.
    static engine::AudioSource* PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume, float pitch);
    static engine::AudioSource* PlaySound(const std::shared_ptr<engine::AudioClip>& clip, engine::GameObject* target,
                                          float volumeRate);

    // Picture files live only inside the private data folder: a path leaving
    // it is refused (logged). Failures are logged and give nothing or false.
    // A PNG of a copy of the texture, saved under the name.
    static bool SaveImage(const engine::Texture2D* texture, const std::string& name);
    // The PNG saved under the name, at its own size (width and height are
    // only the starting size); nothing when missing or unreadable.
    static std::shared_ptr<engine::Texture2D> LoadImage(const std::string& name, int width, int height);
    // A size x size square of what the camera draws (into a target of that
    // size for the moment), or of the render texture, saved as PNG. JPG is
    // refused: the engine has no JPG encoder.
    static bool CaptureImage(int size, engine::Camera* camera, const std::string& path, bool jpg);
    static bool CaptureImage(int size, const std::shared_ptr<engine::RenderTexture>& texture, const std::string& path,
                             bool jpg);
    // A CPU copy of the render texture's pixels.
    static std::shared_ptr<engine::Texture2D> GetRTPixels(const std::shared_ptr<engine::RenderTexture>& texture);
    // The camera drawn now into its target, cut to what differs from the key
    // colour, key-coloured pixels transparent (ZQCapture::Trim); nothing when
    // there is no target or nothing but the key. As a texture, PNG bytes or
    // a PNG file.
    static std::shared_ptr<engine::Texture2D> MakeTexture(engine::Camera* camera, const engine::Color& key);
    static std::optional<engine::Bytes> MakeImageBuffer(engine::Camera* camera, const engine::Color& key);
    static bool MakeImage(engine::Camera* camera, const engine::Color& key, const std::string& path);
    // Resampled to width x height, keeping only the inscribed circle; the
    // rest white.
    static std::shared_ptr<engine::Texture2D> ScaleTexture(const engine::Texture2D* source, int width, int height);
    // Resampled to the source's size times `scale` (rounded, at least one pixel).
    static std::shared_ptr<engine::Texture2D> ResizeTexture(const engine::Texture2D* source, float scale,
                                                            ImageFilterMode mode);

private:
    static std::mt19937& Generator();
};
