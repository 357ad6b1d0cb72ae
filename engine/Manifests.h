#pragma once
// The manifests that describe the stand-in resources, read by the resource
// loader (Resources.h) when no object is registered under a path.
//
// Every "*.json" file of the folder "Manifests" under the asset root is read
// once (per root) and merged; each may hold any of these sections:
//   "textures": [{"path": "Texture/Empty", "size": [4, 4]}]
//   "sprites":  [{"path": "Sprite/Frame", "size": [64, 64], "border": [8, 8, 8, 8],
//                 "texture": "Frame", "rect": [0, 0, 64, 64]}]
//               a sprite of its own texture (named "texture", else like the
//               sprite) of "size"; "rect" (x, y, w, h from the bottom left)
//               defaults to the whole texture, "border" (l, b, r, t) to none
//   "atlases":  [{"path": "Atlas/UI", "pages": [
//                 {"texture": "UI_0", "size": [1024, 1024],
//                  "sprites": [{"name": "Check", "rect": [0, 960, 64, 64], "border": [0, 0, 0, 0]}],
//                  "cell": [128, 128], "grid": ["Icon_sword1", "Icon_sword2"]}]}]
//               "grid" names fill cells of "cell" size row by row from the
//               page's top left; a page may have both forms
//   "audio":    [{"path": "EffectSound/UI_팝업열림", "length": 0.4}]
//   "fonts":    [{"path": "Fonts/NotoSansCJKkr-Bold"}]
// A resource's name is the last part of its path. A bad entry is logged and
// skipped; the rest of the file still counts.
//
// Legacy clips are files of their own, one JSON text asset per clip
// ("Clips/UpUI" is assets/Clips/UpUI.json):
//   {"length": 0.25, "wrapMode": "Once",
//    "curves": [{"path": "", "type": "Transform", "property": "m_LocalScale.x",
//                "interpolation": "hermite", "keys": [[0, 0.8], [0.25, 1, 0, 0]]}],
//    "events": [{"time": 0.25, "function": "OnEndEvent", "float": 1}]}
//   keys are [time, value] or [time, value, inTangent, outTangent];
//   "interpolation" is "hermite" (the keys' tangents, 0 when left out),
//   "linear" or "constant"; "wrapMode" is "Default", "Once", "Loop" or
//   "ClampForever"; an event has at most one of "int", "float", "string";
//   "length" defaults to the last key's time.
//
// Skeletons and their atlases are files of their own too, under "Spine/"
// (Resources::Load<spine::SkeletonDataAsset>("Spine/Hero") reads
// assets/Spine/Hero.json, Resources::Load<spine::AtlasAsset>("Spine/Hero_Atlas")
// assets/Spine/Hero_Atlas.json; engine/SkeletonData.h):
//   skeleton: {"scale": 0.01, "atlas": "Spine/Hero_Atlas",
//              "slots": [{"name": "body", "attachment": "body"}, {"name": "weapon", "attachment": "weapon"}],
//              "skins": {"skin1": {"body": {"path": "hero/skin1", "type": "mesh"}, "weapon": "sword/sword1"}},
//              "animations": {"idle": 1.2, "attack01": 0.6}}
//     a slot's "attachment" is the name its setup pose shows (none when left
//     out); a skin gives, by slot, the attachment of that name: a region path
//     (a region attachment), or {"path", "type": "region" | "mesh",
//     "size": [w, h] in skeleton units (default: the region's size before
//     packing), "name" (default: the slot's setup name, else the slot's)};
//     the skin "default" backs every other; with an "atlas" every path must
//     be one of its regions; "animations" are durations in seconds;
//     "scale" (world units per skeleton unit) defaults to 0.01
//   atlas:    {"regions": [{"name": "sword/sword1", "size": [40, 200], "original": [48, 210]}]}
//     whole pixels; "original", the size before packing, defaults to "size"
// A skeleton or atlas with a bad part is refused whole, with the reason logged.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class AnimationClip;

namespace manifests {

// The described object of that type at a path, or nothing.
std::shared_ptr<void> Load(std::type_index type, const std::string& path);
// Every described object of that type under a folder key (Resources::Key),
// with its key, in key order.
std::vector<std::pair<std::string, std::shared_ptr<void>>> List(std::type_index type, const std::string& folderKey);
// Reads the manifests again on next use (a new root, a dropped cache).
void Forget();

// A clip from its JSON text; nothing (with the reason) when malformed.
std::shared_ptr<AnimationClip> ParseClip(std::string_view json, const std::string& name, std::string* error = nullptr);

}  // namespace manifests
}  // namespace engine
