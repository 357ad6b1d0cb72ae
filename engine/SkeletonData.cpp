/*
 * Holds the lookups and building rules of skeleton data and atlases, and turns JSON texts into
 * both. An atlas text becomes named regions; a skeleton text is read in the order scale, atlas,
 * slots, skins, clips, because each attachment needs the scale, the regions and the slot indices
 * found before it. The readers throw on the first bad value, and the two Parse functions catch
 * that and return nothing with the reason, so a caller gets a whole asset or none. Attachments can
 * later be cloned onto other regions without changing the originals.
 */
#include "engine/SkeletonData.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine::spine {

// ---------------------------------------------------------------- atlases

std::shared_ptr<AtlasRegion> Atlas::FindRegion(std::string_view name) const {
    // The map's transparent comparison lets the view be searched for directly, without building a
    // string.
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

bool Atlas::Add(std::shared_ptr<AtlasRegion> region) {
    // The map decides whether the name is new, before the list is touched, so a refused region
    // leaves both unchanged. The map takes a copy of the pointer because the list takes the
    // original afterwards.
    if (!region || !byName_.emplace(region->name, region).second) return false;
    regions_.push_back(std::move(region));
    return true;
}

// ---------------------------------------------------------------- attachments

void TexturedAttachment::ShowRegion(const std::shared_ptr<AtlasRegion>& region, bool useOriginalRegionSize,
                                    float scale) {
    // Without a region the attachment keeps its old path, region and size, so a clone made with
    // none looks like its source.
    if (!region) return;
    path_ = region->name;
    region_ = region;
    // A region packed at 80 x 60 from an original of 100 x 100, at scale 0.01, gives 0.8 x 0.6, or
    // 1 x 1 with the original size.
    width_ = static_cast<float>(useOriginalRegionSize ? region->originalWidth : region->width) * scale;
    height_ = static_cast<float>(useOriginalRegionSize ? region->originalHeight : region->height) * scale;
}

std::shared_ptr<Attachment> RegionAttachment::GetRemappedClone(const std::shared_ptr<AtlasRegion>& region,
                                                               bool /*cloneMeshAsLinked*/, bool useOriginalRegionSize,
                                                               float scale) const {
    // Copying the whole attachment is what keeps its position, rotation and scale; ShowRegion then
    // changes only the path, region and size.
    auto copy = std::make_shared<RegionAttachment>(*this);
    copy->ShowRegion(region, useOriginalRegionSize, scale);
    return copy;
}

std::shared_ptr<Attachment> MeshAttachment::GetRemappedClone(const std::shared_ptr<AtlasRegion>& region,
                                                             bool cloneMeshAsLinked, bool useOriginalRegionSize,
                                                             float scale) const {
    auto copy = std::make_shared<MeshAttachment>(*this);
    // A clone of a linked mesh links to the same parent, not to the clone's source, so cloning
    // does not lengthen the chain. A mesh not owned by a shared_ptr yields an empty parent here
    // instead of an exception. Without the flag, the copy keeps the parent it was copied with, if
    // it had one.
    if (cloneMeshAsLinked) copy->parent_ = parent_ ? parent_ : weak_from_this().lock();
    copy->ShowRegion(region, useOriginalRegionSize, scale);
    return copy;
}

std::shared_ptr<RegionAttachment> ToRegionAttachment(const std::shared_ptr<AtlasRegion>& region,
                                                     const std::string& attachmentName, float scale, float rotation) {
    auto a = std::make_shared<RegionAttachment>(attachmentName);
    a->Rotation(rotation);
    // With no region the result is still an attachment, with an empty path and size 0 x 0.
    // Otherwise it takes the size before packing, unlike ShowRegion's packed choice.
    if (region) {
        a->Path(region->name);
        a->RendererObject(region);
        a->Width(static_cast<float>(region->originalWidth) * scale);
        a->Height(static_cast<float>(region->originalHeight) * scale);
    }
    return a;
}

// ---------------------------------------------------------------- skins and data

std::shared_ptr<Attachment> Skin::GetAttachment(int slotIndex, std::string_view name) const {
    auto it = attachments_.find({slotIndex, std::string(name)});
    return it == attachments_.end() ? nullptr : it->second;
}

void Skin::SetAttachment(int slotIndex, const std::string& name, std::shared_ptr<Attachment> attachment) {
    // Storing nothing removes the entry, so the map holds no null attachments and a lookup reads
    // the same as for a name that was never set.
    if (attachment) attachments_[{slotIndex, name}] = std::move(attachment);
    else attachments_.erase({slotIndex, name});
}

const SlotData* SkeletonData::FindSlot(std::string_view slotName) const {
    int i = FindSlotIndex(slotName);
    // The index doubles as the position in the list. The pointer goes into the vector, so a later
    // AddSlot can leave it dangling.
    return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
}

int SkeletonData::FindSlotIndex(std::string_view slotName) const {
    for (const auto& s : slots_)
        if (s.name == slotName) return s.index;
    return -1;
}

std::shared_ptr<Skin> SkeletonData::FindSkin(std::string_view skinName) const {
    for (const auto& s : skins_)
        if (s->Name() == skinName) return s;
    return nullptr;
}

std::shared_ptr<Animation> SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const auto& a : animations_)
        if (a->Name() == animationName) return a;
    return nullptr;
}

bool SkeletonData::AddSlot(const std::string& slotName, const std::string& setupAttachment) {
    if (slotName.empty() || FindSlot(slotName)) return false;
    // The size before the push becomes the index: the third slot gets 2. FindSlot and the skins'
    // keys rely on this, so slots must not be reordered or removed.
    slots_.push_back({static_cast<int>(slots_.size()), slotName, setupAttachment});
    return true;
}

bool SkeletonData::AddSkin(std::shared_ptr<Skin> skin) {
    if (!skin || skin->Name().empty() || FindSkin(skin->Name())) return false;
    // This has to come before the push, which moves the pointer away. The default skin stays in
    // the list as well.
    if (skin->Name() == "default") defaultSkin_ = skin;
    skins_.push_back(std::move(skin));
    return true;
}

bool SkeletonData::AddAnimation(const std::string& animationName, float duration) {
    // NaN passes a "less than 0" test, hence the separate finite check. A duration of 0 is
    // allowed, and the track timing handles it apart.
    if (animationName.empty() || FindAnimation(animationName) || !std::isfinite(duration) || duration < 0) return false;
    animations_.push_back(std::make_shared<Animation>(animationName, duration));
    return true;
}

std::shared_ptr<SkeletonData> SkeletonDataAsset::GetSkeletonData(bool quiet) const {
    if (data_) return data_;
    if (!quiet) Log::Warning("SkeletonDataAsset " + name + " holds no skeleton data");
    // The empty skeleton is made anew on each call and not kept, so anything added to it does not
    // reach the asset.
    return std::make_shared<SkeletonData>();
}

// ---------------------------------------------------------------- readers

namespace {

using json = nlohmann::json;

struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// These limits are also spelled out in the error texts, which must change with them.
constexpr double kMaxDuration = 3600;
constexpr double kMaxPixels = 16384;

std::string Text(const json& j, const char* key, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        throw Bad(where + ": \"" + key + "\" must be a text");
    return it->get<std::string>();
}

std::pair<float, float> Pair(const json& v, const char* key, const std::string& where) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw Bad(where + ": \"" + key + "\" must hold 2 numbers");
    double a = v[0].get<double>(), b = v[1].get<double>();
    // Written as "not within range" so that NaN fails too, and checked as doubles before narrowing
    // to float.
    if (!(a >= 0 && a <= kMaxPixels) || !(b >= 0 && b <= kMaxPixels))
        throw Bad(where + ": \"" + key + "\" must lie in 0..16384");
    return {static_cast<float>(a), static_cast<float>(b)};
}

json Document(std::string_view text) {
    // The last argument turns parse exceptions off; a malformed text comes back as a discarded
    // value and gets the same message as a non-object.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw Bad("not a JSON object");
    return doc;
}

// One attachment of a skin: a region path, or {"path", "type", "size", "name"}.
void ReadAttachment(Skin& skin, const SlotData& slot, const json& v, const Atlas* atlas, float scale) {
    const std::string where = "skin " + skin.Name() + " slot " + slot.name;
    // By default the attachment is stored under the name the setup pose asks for. A slot "hand"
    // with setup attachment "sword" files a plain path under "sword"; with no setup attachment it
    // goes under "hand".
    std::string path, type = "region", name = slot.attachmentName.empty() ? slot.name : slot.attachmentName;
    bool sized = false;
    std::pair<float, float> size;
    if (v.is_string()) {
        path = v.get<std::string>();
        if (path.empty()) throw Bad(where + ": the region path is empty");
    } else if (v.is_object()) {
        path = Text(v, "path", where);
        if (v.contains("type")) type = Text(v, "type", where);
        if (v.contains("name")) name = Text(v, "name", where);
        if (v.contains("size")) {
            size = Pair(v["size"], "size", where);
            sized = true;
        }
    } else {
        throw Bad(where + ": an attachment is a region path or an object");
    }
    std::shared_ptr<AtlasRegion> region;
    // With an atlas, an unknown path fails the whole load and the original size fills in for a
    // missing one: 120 x 80 at scale 0.01 becomes 1.2 x 0.8. Without an atlas the path goes
    // unchecked, and the size stays 0 x 0 unless given.
    if (atlas) {
        region = atlas->FindRegion(path);
        if (!region) throw Bad(where + ": the atlas has no region '" + path + "'");
        if (!sized) size = {static_cast<float>(region->originalWidth), static_cast<float>(region->originalHeight)};
    }
    if (type == "region") {
        auto a = std::make_shared<RegionAttachment>(name);
        a->Path(path);
        a->RendererObject(region);
        a->Width(size.first * scale);
        a->Height(size.second * scale);
        skin.SetAttachment(slot.index, name, a);
    } else if (type == "mesh") {
        auto a = std::make_shared<MeshAttachment>(name);
        a->Path(path);
        a->RendererObject(region);
        a->Width(size.first * scale);
        a->Height(size.second * scale);
        skin.SetAttachment(slot.index, name, a);
    } else {
        throw Bad(where + ": unknown \"type\" '" + type + "'");
    }
}

}  // namespace

std::shared_ptr<AtlasAsset> ParseAtlasAsset(std::string_view text, const std::string& name, std::string* error) {
    try {
        json doc = Document(text);
        auto regions = doc.find("regions");
        if (regions == doc.end() || !regions->is_array()) throw Bad("\"regions\" must be a list");
        auto atlas = std::make_shared<Atlas>();
        for (std::size_t i = 0; i < regions->size(); ++i) {
            const json& r = (*regions)[i];
            const std::string where = "region " + std::to_string(i);
            if (!r.is_object()) throw Bad(where + " must be an object");
            auto region = std::make_shared<AtlasRegion>();
            region->name = Text(r, "name", where);
            if (!r.contains("size")) throw Bad(where + ": \"size\" is missing");
            auto [w, h] = Pair(r["size"], "size", where);
            auto [ow, oh] = r.contains("original") ? Pair(r["original"], "original", where) : std::make_pair(w, h);
            // Whole numbers are required here so that the casts to int below cut nothing off.
            if (w != std::floor(w) || h != std::floor(h) || ow != std::floor(ow) || oh != std::floor(oh))
                throw Bad(where + ": sizes are whole pixels");
            // Trimming can only shrink a picture: 80 x 60 from 100 x 60 passes, from 70 x 60 it
            // fails.
            if (ow < w || oh < h) throw Bad(where + ": the original size is smaller than the packed one");
            region->width = static_cast<int>(w);
            region->height = static_cast<int>(h);
            region->originalWidth = static_cast<int>(ow);
            region->originalHeight = static_cast<int>(oh);
            // The region exists and its name is not empty by now, so a refusal can only mean a
            // repeated name.
            if (!atlas->Add(region)) throw Bad(where + ": '" + region->name + "' is given twice");
        }
        auto asset = std::make_shared<AtlasAsset>();
        asset->name = name;
        asset->SetAtlas(atlas);
        return asset;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

std::shared_ptr<SkeletonDataAsset> ParseSkeletonDataAsset(std::string_view text, const std::string& name,
                                                          std::string* error) {
    try {
        json doc = Document(text);
        auto asset = std::make_shared<SkeletonDataAsset>();
        asset->name = name;
        // Read before the skins, since their attachment sizes are multiplied by it as they are
        // made; without the key the asset's default stays.
        if (doc.contains("scale")) {
            const json& s = doc["scale"];
            if (!s.is_number() || !(s.get<double>() > 0 && s.get<double>() <= 100))
                throw Bad("\"scale\" must be a number above 0, at most 100");
            asset->scale = s.get<float>();
        }
        std::shared_ptr<Atlas> atlas;
        if (doc.contains("atlas")) {
            std::string path = Text(doc, "atlas", "skeleton");
            auto atlasAsset = Resources::Load<AtlasAsset>(path);
            // A named atlas that cannot be had fails the skeleton, while leaving the key out is
            // allowed and turns the region checks off.
            if (!atlasAsset || !atlasAsset->GetAtlas()) throw Bad("the atlas " + path + " is missing");
            atlas = atlasAsset->GetAtlas();
            asset->atlasAssets.push_back(atlasAsset);
        }
        auto data = std::make_shared<SkeletonData>();
        data->name = name;

        auto slots = doc.find("slots");
        if (slots == doc.end() || !slots->is_array()) throw Bad("\"slots\" must be a list");
        for (std::size_t i = 0; i < slots->size(); ++i) {
            const json& s = (*slots)[i];
            const std::string where = "slot " + std::to_string(i);
            if (!s.is_object()) throw Bad(where + " must be an object");
            std::string slotName = Text(s, "name", where);
            // The key may be left out, but an empty text given for it is an error.
            std::string setup = s.contains("attachment") ? Text(s, "attachment", where) : "";
            if (!data->AddSlot(slotName, setup)) throw Bad(where + ": '" + slotName + "' is given twice");
        }

        auto skins = doc.find("skins");
        if (skins == doc.end() || !skins->is_object()) throw Bad("\"skins\" must be an object of skins by name");
        // The JSON library keeps object keys sorted and unique, so skins are added in name order,
        // not text order: "red" before "blue" in the text still gives "blue" first.
        for (const auto& [skinName, attachments] : skins->items()) {
            if (skinName.empty()) throw Bad("a skin has no name");
            if (!attachments.is_object()) throw Bad("skin " + skinName + " must be an object of attachments by slot");
            auto skin = std::make_shared<Skin>(skinName);
            for (const auto& [slotName, v] : attachments.items()) {
                // This pointer into the slot list stays good because all slots were added above.
                const SlotData* slot = data->FindSlot(slotName);
                if (!slot) throw Bad("skin " + skinName + ": no slot '" + slotName + "'");
                ReadAttachment(*skin, *slot, v, atlas.get(), asset->scale);
            }
            // The result can be ignored: the name is not empty, and the object's keys do not
            // repeat.
            data->AddSkin(skin);
        }

        auto animations = doc.find("animations");
        if (animations == doc.end() || !animations->is_object())
            throw Bad("\"animations\" must be an object of durations by name");
        for (const auto& [clip, d] : animations->items()) {
            if (!d.is_number() || !(d.get<double>() >= 0 && d.get<double>() <= kMaxDuration))
                throw Bad("animation '" + clip + "': the duration must be seconds from 0 to 3600");
            // The duration was checked above and keys are unique, so what is refused here is an
            // empty clip name.
            if (!data->AddAnimation(clip, d.get<float>())) throw Bad("animation '" + clip + "' is refused");
        }
        asset->SetSkeletonData(data);
        return asset;
    } catch (const std::exception& e) {
        // The reason is written only on failure; after a success the caller's string is as it was.
        if (error) *error = e.what();
        return nullptr;
    }
}

}  // namespace engine::spine
