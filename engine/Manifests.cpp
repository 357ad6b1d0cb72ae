/*
 * Turns JSON descriptions into resource objects and hands them out by type and path. Textures,
 * sprites, atlases, audio and fonts come from one shared catalog, filled on the first lookup that
 * needs it and kept until Forget marks it stale. Clips and skeleton assets bypass the catalog and
 * are parsed from their own text at each Load. Validation helpers report a problem by throwing;
 * how much is lost depends on where it is caught: one sprite, one section entry, or a whole clip.
 */
#include "engine/Manifests.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SkeletonData.h"
#include "engine/Sprite.h"

namespace engine::manifests {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr std::uintmax_t kMaxManifestBytes = 8u << 20;
constexpr int kMaxTextureSide = 16384;

// A refusal of one entry; the message names what is wrong.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Accepts both slash kinds, so "Atlas/UI" gives "UI"; a path without a slash is its own last part.
std::string LastPart(const std::string& path) {
    auto parts = path.find_last_of("/\\");
    return parts == std::string::npos ? path : path.substr(parts + 1);
}

// The returned reference points into j, so j must outlive it. The object check comes first so that
// a list or number given as an entry gets a clear message.
const json& Field(const json& j, const char* key) {
    if (!j.is_object()) throw Bad("an entry must be an object");
    auto it = j.find(key);
    if (it == j.end()) throw Bad(std::string("\"") + key + "\" is missing");
    return *it;
}

std::string Text(const json& j, const char* key) {
    const json& v = Field(j, key);
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) throw Bad(std::string("\"") + key + "\" must be a text");
    return v.get<std::string>();
}

// Checks the exact count, then each number. The limit of 1e9 is tested on the double, before the
// narrowing to float.
std::vector<float> Numbers(const json& v, const char* key, std::size_t count) {
    if (!v.is_array() || v.size() != count) throw Bad(std::string("\"") + key + "\" must hold " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (const auto& x : v) {
        if (!x.is_number()) throw Bad(std::string("\"") + key + "\" must hold numbers");
        double d = x.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 1e9) throw Bad(std::string("\"") + key + "\" is out of range");
        out.push_back(static_cast<float>(d));
    }
    return out;
}

// Fractions are refused instead of rounded: 64 passes, 64.5 does not. The key is a parameter
// because a grid's "cell" follows the same rule as a "size".
std::pair<int, int> Size(const json& j, const char* key = "size") {
    auto n = Numbers(Field(j, key), key, 2);
    for (float f : n)
        if (f < 1 || f > kMaxTextureSide || f != std::floor(f)) throw Bad(std::string("\"") + key + "\" must be whole pixels from 1 to 16384");
    return {static_cast<int>(n[0]), static_cast<int>(n[1])};
}

// Touching the edge is allowed: on a 64 by 64 page [0, 0, 64, 64] passes, while [1, 0, 64, 64]
// ends at 65 and is refused.
SpriteRect RectIn(const json& j, int pageW, int pageH) {
    auto n = Numbers(Field(j, "rect"), "rect", 4);
    SpriteRect r{n[0], n[1], n[2], n[3]};
    if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.x + r.width > static_cast<float>(pageW) ||
        r.y + r.height > static_cast<float>(pageH))
        throw Bad("\"rect\" must lie inside its texture");
    return r;
}

// Opposite borders may meet but not overlap. For a sprite 64 wide, left 32 with right 32 passes
// and left 33 with right 32 is refused. The measure is the sprite's rect, not its texture, so the
// rect has to be settled first.
SpriteBorder Border(const json& j, const SpriteRect& r) {
    if (!j.contains("border")) return {};
    auto n = Numbers(j["border"], "border", 4);
    SpriteBorder b{n[0], n[1], n[2], n[3]};
    if (b.left < 0 || b.bottom < 0 || b.right < 0 || b.top < 0 || b.left + b.right > r.width ||
        b.bottom + b.top > r.height)
        throw Bad("\"border\" must fit inside the sprite");
    return b;
}

std::shared_ptr<Sprite> MakeSprite(std::string name, std::shared_ptr<Texture> tex, SpriteRect r, SpriteBorder b) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->texture = std::move(tex);
    s->rect = r;
    s->size = Vector2(r.width, r.height);
    s->border = b;
    return s;
}

// One map per resource type, so the same path may name both a texture and a sprite. The ordered
// maps let Under walk a folder as one run of neighbouring keys.
struct Catalog {
    bool loaded = false;
    std::map<std::string, std::shared_ptr<Texture>> textures;
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    std::map<std::string, std::shared_ptr<SpriteAtlas>> atlases;
    std::map<std::string, std::shared_ptr<AudioClip>> audio;
    std::map<std::string, std::shared_ptr<Font>> fonts;
};

Catalog& TheCatalog() {
    static Catalog c;
    return c;
}

// Entries are stored under the normalized key, so two spellings with the same key collide. The
// first one stays; the throw makes ReadSection log and skip the later one, also when it comes from
// another file.
template <class T>
void Put(std::map<std::string, std::shared_ptr<T>>& into, const std::string& path, std::shared_ptr<T> obj) {
    if (!into.emplace(Resources::Key(path), std::move(obj)).second) throw Bad("\"" + path + "\" is described twice");
}

void ReadTexture(Catalog& c, const json& e) {
    std::string path = Text(e, "path");
    auto [w, h] = Size(e);
    Put(c.textures, path, std::make_shared<Texture>(LastPart(path), w, h));
}

// Each sprite gets a Texture object of its own. It is not looked up among the "textures" section
// nor added to it, so two sprites naming the same texture do not share one.
void ReadSprite(Catalog& c, const json& e) {
    std::string path = Text(e, "path");
    auto [w, h] = Size(e);
    std::string texName = e.contains("texture") ? Text(e, "texture") : LastPart(path);
    auto tex = std::make_shared<Texture>(texName, w, h);
    SpriteRect r = e.contains("rect") ? RectIn(e, w, h) : SpriteRect{0, 0, static_cast<float>(w), static_cast<float>(h)};
    Put(c.sprites, path, MakeSprite(LastPart(path), tex, r, Border(e, r)));
}

// A bad entry in a "sprites" list costs only that sprite. A bad page, such as one without a size
// or with a cell size that is no whole number, throws out of here, and since the atlas is stored
// only at the very end, nothing of it is kept.
void ReadAtlas(Catalog& c, const json& e, const std::string& file) {
    std::string path = Text(e, "path");
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name = LastPart(path);
    const json& pages = Field(e, "pages");
    if (!pages.is_array()) throw Bad("\"pages\" must be a list");
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const json& page = pages[p];
        auto [w, h] = Size(page);
        auto tex = std::make_shared<Texture>(Text(page, "texture"), w, h);
        atlas->pages.push_back(tex);
        auto add = [&](std::shared_ptr<Sprite> s) {
            // The name is copied before the move, because the warning below still needs it once
            // the sprite has been given away.
            std::string n = s->name;
            if (!atlas->Add(std::move(s)))
                Log::Warning("Manifests: " + file + ": atlas " + path + " holds '" + n + "' twice; the first stays");
        };
        // Indexing a const json object with a missing key is undefined, so each optional part is
        // tested with contains first.
        if (page.contains("sprites")) {
            const json& list = page["sprites"];
            if (!list.is_array()) throw Bad("\"sprites\" must be a list");
            for (std::size_t i = 0; i < list.size(); ++i) {
                // Caught here and not in ReadSection, so that the other sprites of the atlas
                // survive.
                try {
                    SpriteRect r = RectIn(list[i], w, h);
                    add(MakeSprite(Text(list[i], "name"), tex, r, Border(list[i], r)));
                } catch (const std::exception& ex) {
                    Log::Warning("Manifests: " + file + ": atlas " + path + " page " + std::to_string(p) + " sprite " +
                                 std::to_string(i) + " skipped: " + ex.what());
                }
            }
        }
        if (page.contains("grid")) {
            auto [cw, ch] = Size(page, "cell");
            const json& names = page["grid"];
            if (!names.is_array()) throw Bad("\"grid\" must be a list of names");
            // Integer division drops any strip too narrow for a whole cell: a page 300 wide with
            // cells of 128 has 2 columns.
            const std::size_t cols = static_cast<std::size_t>(w / cw), rows = static_cast<std::size_t>(h / ch);
            std::size_t cell = 0;
            for (std::size_t i = 0; i < names.size(); ++i) {
                // An entry that is no name is passed over without using up a cell: in ["A", "",
                // "B"], B lands in cell 1, right after A.
                if (!names[i].is_string() || names[i].get_ref<const std::string&>().empty()) {
                    Log::Warning("Manifests: " + file + ": atlas " + path + " grid entry " + std::to_string(i) + " is no name");
                    continue;
                }
                // Also protects the modulo below: when a cell is larger than the page, cols or
                // rows is 0, the product is 0, and the loop ends before dividing by cols.
                if (cell >= cols * rows) {
                    Log::Warning("Manifests: " + file + ": atlas " + path + " page " + std::to_string(p) +
                                 ": the grid is full from entry " + std::to_string(i));
                    break;
                }
                float x = static_cast<float>((cell % cols) * static_cast<std::size_t>(cw));
                // Cells count from the top but rects measure from the bottom, hence the
                // subtraction. On a 1024 by 1024 page with cells of 128, cell 9 is column 1, row
                // 1: x = 128 and y = 1024 - 2 * 128 = 768.
                float y = static_cast<float>(h - static_cast<int>(cell / cols + 1) * ch);
                // Counted before the sprite is added, so a name refused as a duplicate still
                // occupies its cell and the names after it keep their places.
                ++cell;
                add(MakeSprite(names[i].get<std::string>(), tex, {x, y, static_cast<float>(cw), static_cast<float>(ch)}, {}));
            }
        }
    }
    // Stored last, so the catalog never holds a half-read atlas.
    Put(c.atlases, path, atlas);
}

void ReadAudio(Catalog& c, const json& e) {
    std::string path = Text(e, "path");
    const json& len = Field(e, "length");
    // Written as a negated >= so that a NaN would be refused too. The upper limit is 24 hours in
    // seconds.
    if (!len.is_number() || !(len.get<double>() >= 0) || len.get<double>() > 86400) throw Bad("\"length\" must be seconds");
    Put(c.audio, path, std::make_shared<AudioClip>(AudioClip{LastPart(path), len.get<float>()}));
}

void ReadFont(Catalog& c, const json& e) {
    std::string path = Text(e, "path");
    Put(c.fonts, path, std::make_shared<Font>(Font{LastPart(path)}));
}

// Applies one reader to each entry of a section. A missing section is normal and passes silently;
// a section of the wrong kind is logged. Catching std::exception also covers errors thrown by the
// JSON library, so one bad entry cannot stop the ones after it.
template <class Fn>
void ReadSection(const json& doc, const char* section, const std::string& file, Fn read) {
    auto it = doc.find(section);
    if (it == doc.end()) return;
    if (!it->is_array()) {
        Log::Warning("Manifests: " + file + ": \"" + section + "\" must be a list; skipped");
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        try {
            read((*it)[i]);
        } catch (const std::exception& ex) {
            Log::Warning("Manifests: " + file + ": " + section + " entry " + std::to_string(i) + " skipped: " + ex.what());
        }
    }
}

void ReadFile(Catalog& c, const fs::path& p) {
    const std::string file = p.filename().string();
    std::error_code ec;
    auto size = fs::file_size(p, ec);
    // The size is checked before reading, so an oversized file is never pulled into memory. The
    // error_code overload reports a failure through ec instead of throwing.
    if (ec || size > kMaxManifestBytes) {
        Log::Warning("Manifests: " + file + " is unreadable or too large; skipped");
        return;
    }
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions off, malformed text gives a discarded value. An empty file ends up here as
    // well, since empty text is not valid JSON.
    json doc = json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("Manifests: " + file + " is not a JSON object; skipped");
        return;
    }
    // The order of the sections does not matter, as no reader looks up what another has stored.
    ReadSection(doc, "textures", file, [&](const json& e) { ReadTexture(c, e); });
    ReadSection(doc, "sprites", file, [&](const json& e) { ReadSprite(c, e); });
    ReadSection(doc, "atlases", file, [&](const json& e) { ReadAtlas(c, e, file); });
    ReadSection(doc, "audio", file, [&](const json& e) { ReadAudio(c, e); });
    ReadSection(doc, "fonts", file, [&](const json& e) { ReadFont(c, e); });
}

// Returns the catalog, reading the manifests first if it is new or was forgotten. The flag is set
// even when the folder is missing or empty, so the disk is not searched again until Forget is
// called.
Catalog& Loaded() {
    Catalog& c = TheCatalog();
    if (c.loaded) return c;
    // Assigned in place, so the static object keeps its address while the old maps are dropped.
    // Objects already handed out live on through their shared pointers.
    c = Catalog{};
    c.loaded = true;
    fs::path dir = Resources::Root() / "Manifests";
    std::error_code ec;
    std::vector<fs::path> files;
    // Reads this one folder without descending into subfolders. If it does not exist, ec is set
    // and the loop body never runs.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fec;
        if (it->is_regular_file(fec) && it->path().extension() == ".json") files.push_back(it->path());
    }
    // Directory order is unspecified, and the first description of a path wins, so sorting makes
    // the winner the same on each run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) ReadFile(c, f);
    return c;
}

// The pointer loses its type but still shares ownership. Load picks the map by the type asked for,
// so the caller may cast back to exactly that type.
template <class T>
std::shared_ptr<void> From(const std::map<std::string, std::shared_ptr<T>>& m, const std::string& key) {
    auto it = m.find(key);
    return it == m.end() ? nullptr : std::static_pointer_cast<void>(it->second);
}

template <class T>
std::vector<std::pair<std::string, std::shared_ptr<void>>> Under(const std::map<std::string, std::shared_ptr<T>>& m,
                                                                  const std::string& folderKey) {
    std::vector<std::pair<std::string, std::shared_ptr<void>>> out;
    // The closing slash keeps neighbours out: folder "a/ui" matches "a/ui/x" and "a/ui/sub/y" but
    // not "a/ui2/x". An empty folder key gives an empty prefix, which matches the whole map.
    const std::string prefix = folderKey.empty() ? "" : folderKey + "/";
    // Keys sharing a prefix stand side by side in an ordered map, so the walk starts at the first
    // candidate and stops at the first mismatch.
    for (auto it = m.lower_bound(prefix); it != m.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        out.emplace_back(it->first, it->second);
    return out;
}

// The spelling must match exactly, case included. The caller has already made sure that the value
// is a string.
WrapMode ParseWrap(const json& j) {
    std::string w = j.get<std::string>();
    if (w == "Default") return WrapMode::Default;
    if (w == "Once") return WrapMode::Once;
    if (w == "Loop") return WrapMode::Loop;
    if (w == "ClampForever") return WrapMode::ClampForever;
    throw Bad("unknown \"wrapMode\" '" + w + "'");
}

AnimationCurve ParseCurve(const json& c) {
    const json& keys = Field(c, "keys");
    if (!keys.is_array() || keys.empty()) throw Bad("\"keys\" must be a list of keys");
    AnimationCurve curve;
    for (const auto& k : keys) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4)) throw Bad("a key is [time, value] or [time, value, in, out]");
        // Passing the key's own size makes the count check a formality here; what remains useful
        // is the check that each part is a number within range.
        auto n = Numbers(k, "keys", k.size());
        curve.AddKey(n.size() == 4 ? Keyframe(n[0], n[1], n[2], n[3]) : Keyframe(n[0], n[1]));
    }
    // Applied once all keys are in, so the mode covers the whole curve. Hermite needs no call: the
    // keys keep the tangents they were built with.
    std::string mode = c.contains("interpolation") ? Text(c, "interpolation") : "hermite";
    if (mode == "linear") curve.MakeLinear();
    else if (mode == "constant") curve.MakeConstant();
    else if (mode != "hermite") throw Bad("unknown \"interpolation\" '" + mode + "'");
    return curve;
}

}  // namespace

// All or nothing, unlike the manifests: the first problem refuses the whole clip. The throws
// inside end in the catch at the bottom, which fills error if given and returns null; on success
// error is left untouched.
std::shared_ptr<AnimationClip> ParseClip(std::string_view text, const std::string& name, std::string* error) {
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    try {
        if (doc.is_discarded() || !doc.is_object()) throw Bad("not a JSON object");
        auto clip = std::make_shared<AnimationClip>();
        // A name in the text wins over the one passed in, which Load takes from the path.
        clip->name = doc.contains("name") ? Text(doc, "name") : name;
        if (doc.contains("wrapMode")) {
            if (!doc["wrapMode"].is_string()) throw Bad("\"wrapMode\" must be a text");
            clip->wrapMode = ParseWrap(doc["wrapMode"]);
        }
        if (doc.contains("curves")) {
            const json& curves = doc["curves"];
            if (!curves.is_array()) throw Bad("\"curves\" must be a list");
            for (std::size_t i = 0; i < curves.size(); ++i) {
                const json& c = curves[i];
                try {
                    // Stays empty when "path" is left out; "type" and "property" have no such
                    // default and are required.
                    std::string path;
                    if (c.is_object() && c.contains("path")) {
                        if (!c["path"].is_string()) throw Bad("\"path\" must be a text");
                        path = c["path"].get<std::string>();
                    }
                    clip->SetCurve(path, Text(c, "type"), Text(c, "property"), ParseCurve(c));
                } catch (const Bad& e) {
                    throw Bad("curve " + std::to_string(i) + ": " + e.what());
                }
            }
        }
        if (doc.contains("events")) {
            const json& events = doc["events"];
            if (!events.is_array()) throw Bad("\"events\" must be a list");
            for (std::size_t i = 0; i < events.size(); ++i) {
                const json& e = events[i];
                AnimationEvent ev;
                const json& t = Field(e, "time");
                if (!t.is_number() || !std::isfinite(t.get<double>()) || t.get<double>() < 0)
                    throw Bad("event " + std::to_string(i) + ": \"time\" must be seconds");
                ev.time = t.get<float>();
                ev.functionName = Text(e, "function");
                // Counts the argument kinds given. They all write the same field, so a later one
                // would replace an earlier one; {"int": 1, "float": 2} counts to 2 and refuses the
                // clip.
                int args = 0;
                if (e.contains("int")) {
                    if (!e["int"].is_number_integer()) throw Bad("event " + std::to_string(i) + ": \"int\" must be a whole number");
                    // Read as 64 bits first, so that 2147483648 is refused rather than wrapped
                    // when narrowed to int.
                    auto v = e["int"].get<int64_t>();
                    if (v < INT32_MIN || v > INT32_MAX) throw Bad("event " + std::to_string(i) + ": \"int\" is out of range");
                    ev.arg = static_cast<int>(v);
                    ++args;
                }
                if (e.contains("float")) {
                    if (!e["float"].is_number()) throw Bad("event " + std::to_string(i) + ": \"float\" must be a number");
                    ev.arg = e["float"].get<float>();
                    ++args;
                }
                if (e.contains("string")) {
                    if (!e["string"].is_string()) throw Bad("event " + std::to_string(i) + ": \"string\" must be a text");
                    ev.arg = e["string"].get<std::string>();
                    ++args;
                }
                if (args > 1) throw Bad("event " + std::to_string(i) + " has more than one argument");
                clip->AddEvent(std::move(ev));
            }
        }
        // Comes after curves and events, so a length given in the text stands whatever adding
        // those did to the clip.
        if (doc.contains("length")) {
            const json& l = doc["length"];
            if (!l.is_number() || !(l.get<double>() >= 0) || l.get<double>() > 86400) throw Bad("\"length\" must be seconds");
            clip->length = l.get<float>();
        }
        return clip;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

// Finds the object for a type and path. Missing text or an unknown path returns null silently,
// whereas text that fails to parse is also logged. Each call for a clip or skeleton asset parses
// again and gives a new object; the catalog types give the same shared object until the catalog is
// read again.
std::shared_ptr<void> Load(std::type_index type, const std::string& path) {
    if (type == typeid(AnimationClip)) {
        auto text = Resources::LoadText(path);
        if (!text) return nullptr;
        std::string err;
        auto clip = ParseClip(*text, LastPart(path), &err);
        if (!clip) Log::Warning("Manifests: clip " + path + " refused: " + err);
        return clip;
    }
    if (type == typeid(spine::SkeletonDataAsset) || type == typeid(spine::AtlasAsset)) {
        auto text = Resources::LoadText(path);
        if (!text) return nullptr;
        std::string err;
        std::shared_ptr<void> made;
        if (type == typeid(spine::SkeletonDataAsset)) made = spine::ParseSkeletonDataAsset(*text, LastPart(path), &err);
        else made = spine::ParseAtlasAsset(*text, LastPart(path), &err);
        if (!made) Log::Warning("Manifests: skeleton asset " + path + " refused: " + err);
        return made;
    }
    Catalog& c = Loaded();
    const std::string key = Resources::Key(path);
    if (type == typeid(Texture)) return From(c.textures, key);
    if (type == typeid(Sprite)) return From(c.sprites, key);
    if (type == typeid(SpriteAtlas)) return From(c.atlases, key);
    if (type == typeid(AudioClip)) return From(c.audio, key);
    if (type == typeid(Font)) return From(c.fonts, key);
    return nullptr;
}

// Expects a folder key that is already normalized, whereas Load normalizes its path itself. Types
// that live in files of their own, clips and skeleton assets, are not in the catalog and yield an
// empty list.
std::vector<std::pair<std::string, std::shared_ptr<void>>> List(std::type_index type, const std::string& folderKey) {
    if (type == typeid(AnimationClip)) return {};
    Catalog& c = Loaded();
    if (type == typeid(Texture)) return Under(c.textures, folderKey);
    if (type == typeid(Sprite)) return Under(c.sprites, folderKey);
    if (type == typeid(SpriteAtlas)) return Under(c.atlases, folderKey);
    if (type == typeid(AudioClip)) return Under(c.audio, folderKey);
    if (type == typeid(Font)) return Under(c.fonts, folderKey);
    return {};
}

// Only clears the flag; the old maps stay in memory until the next lookup replaces them.
void Forget() { TheCatalog().loaded = false; }

}  // namespace engine::manifests
