#pragma once
// The data of the skeletal-animation stand-in (namespace engine::spine, as
// the runtime's own types are named): skeletons with their slots, skins,
// attachments and clips, and the atlases whose regions the attachments show.
// Headless there are no bones or meshes to pose: a clip is a name and a
// duration, an attachment a name, a picture region and a size.
//
// Both are read from JSON text assets (formats in engine/Manifests.h):
// Resources::Load<spine::SkeletonDataAsset>("Spine/Hero") and
// Resources::Load<spine::AtlasAsset>("Spine/Hero_Atlas").
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::spine {

// A clip of the skeleton.
class Animation {
public:
    Animation(std::string name, float duration) : name_(std::move(name)), duration_(duration) {}
    const std::string& Name() const { return name_; }
    float Duration() const { return duration_; }

private:
    std::string name_;
    float duration_;
};

// A picture packed in an atlas page, in pixels; "original" is its size
// before the packer trimmed its empty border.
struct AtlasRegion {
    std::string name;
    int width = 0, height = 0;
    int originalWidth = 0, originalHeight = 0;
};

class Atlas {
public:
    // The region of that exact name, or nothing.
    std::shared_ptr<AtlasRegion> FindRegion(std::string_view name) const;
    const std::vector<std::shared_ptr<AtlasRegion>>& Regions() const { return regions_; }
    // False when the atlas already holds a region of that name.
    bool Add(std::shared_ptr<AtlasRegion> region);

private:
    std::vector<std::shared_ptr<AtlasRegion>> regions_;
    std::map<std::string, std::shared_ptr<AtlasRegion>, std::less<>> byName_;
};

class AtlasAsset {
public:
    std::string name;
    std::shared_ptr<Atlas> GetAtlas() const { return atlas_; }
    void SetAtlas(std::shared_ptr<Atlas> a) { atlas_ = std::move(a); }

private:
    std::shared_ptr<Atlas> atlas_;
};

// What a slot shows.
class Attachment {
public:
    explicit Attachment(std::string name) : name_(std::move(name)) {}
    virtual ~Attachment() = default;
    const std::string& Name() const { return name_; }

    // A copy showing another region: a region attachment keeps its place
    // and takes the region's size (its size before packing with
    // useOriginalRegionSize) times the scale; a mesh becomes a mesh linked to
    // this one (its parent's look on the new region), or a plain copy.
    virtual std::shared_ptr<Attachment> GetRemappedClone(const std::shared_ptr<AtlasRegion>& region,
                                                         bool cloneMeshAsLinked = true,
                                                         bool useOriginalRegionSize = false,
                                                         float scale = 0.01f) const = 0;

private:
    std::string name_;
};

// An attachment that draws an atlas region at a size.
class TexturedAttachment : public Attachment {
public:
    using Attachment::Attachment;

    const std::string& Path() const { return path_; }
    void Path(std::string p) { path_ = std::move(p); }
    // The atlas region drawn (nothing when the skeleton has no atlas).
    const std::shared_ptr<AtlasRegion>& RendererObject() const { return region_; }
    void RendererObject(std::shared_ptr<AtlasRegion> r) { region_ = std::move(r); }
    // World size, in skeleton units times the data's scale.
    float Width() const { return width_; }
    void Width(float v) { width_ = v; }
    float Height() const { return height_; }
    void Height(float v) { height_ = v; }

protected:
    // Shows the region at its size (before packing with useOriginalRegionSize) times the scale.
    void ShowRegion(const std::shared_ptr<AtlasRegion>& region, bool useOriginalRegionSize, float scale);

private:
    std::string path_;
    std::shared_ptr<AtlasRegion> region_;
    float width_ = 0, height_ = 0;
};

class RegionAttachment : public TexturedAttachment {
public:
    using TexturedAttachment::TexturedAttachment;

    float X() const { return x_; }
    void X(float v) { x_ = v; }
    float Y() const { return y_; }
    void Y(float v) { y_ = v; }
    float Rotation() const { return rotation_; }
    void Rotation(float v) { rotation_ = v; }
    float ScaleX() const { return scaleX_; }
    void ScaleX(float v) { scaleX_ = v; }
    float ScaleY() const { return scaleY_; }
    void ScaleY(float v) { scaleY_ = v; }

    std::shared_ptr<Attachment> GetRemappedClone(const std::shared_ptr<AtlasRegion>& region, bool cloneMeshAsLinked,
                                                 bool useOriginalRegionSize, float scale) const override;

private:
    float x_ = 0, y_ = 0, rotation_ = 0, scaleX_ = 1, scaleY_ = 1;
};

class MeshAttachment : public TexturedAttachment, public std::enable_shared_from_this<MeshAttachment> {
public:
    using TexturedAttachment::TexturedAttachment;

    // The mesh whose shape a linked mesh shares; nothing for a mesh of its own.
    const std::shared_ptr<const MeshAttachment>& ParentMesh() const { return parent_; }
    void ParentMesh(std::shared_ptr<const MeshAttachment> p) { parent_ = std::move(p); }

    std::shared_ptr<Attachment> GetRemappedClone(const std::shared_ptr<AtlasRegion>& region, bool cloneMeshAsLinked,
                                                 bool useOriginalRegionSize, float scale) const override;

private:
    std::shared_ptr<const MeshAttachment> parent_;
};

// A new region attachment showing a region, at a scale and rotation.
std::shared_ptr<RegionAttachment> ToRegionAttachment(const std::shared_ptr<AtlasRegion>& region,
                                                     const std::string& attachmentName, float scale = 0.01f,
                                                     float rotation = 0);

struct SlotData {
    int index = 0;
    std::string name;
    std::string attachmentName;  // shown in the setup pose; empty for none
};

// Attachments by slot and by the name the slot's setup pose asks for.
class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    std::shared_ptr<Attachment> GetAttachment(int slotIndex, std::string_view name) const;
    void SetAttachment(int slotIndex, const std::string& name, std::shared_ptr<Attachment> attachment);
    // Every (slot, name) and its attachment.
    const std::map<std::pair<int, std::string>, std::shared_ptr<Attachment>>& Attachments() const {
        return attachments_;
    }

private:
    std::string name_;
    std::map<std::pair<int, std::string>, std::shared_ptr<Attachment>> attachments_;
};

class SkeletonData {
public:
    std::string name;

    const std::vector<SlotData>& Slots() const { return slots_; }
    const std::vector<std::shared_ptr<Skin>>& Skins() const { return skins_; }
    // The skin named "default", or nothing.
    std::shared_ptr<Skin> DefaultSkin() const { return defaultSkin_; }
    const std::vector<std::shared_ptr<Animation>>& Animations() const { return animations_; }

    // By exact name; nothing (or -1) when missing.
    const SlotData* FindSlot(std::string_view slotName) const;
    int FindSlotIndex(std::string_view slotName) const;
    std::shared_ptr<Skin> FindSkin(std::string_view skinName) const;
    std::shared_ptr<Animation> FindAnimation(std::string_view animationName) const;

    // Building (the reader and tests). A name given twice is refused (false).
    bool AddSlot(const std::string& slotName, const std::string& setupAttachment);
    bool AddSkin(std::shared_ptr<Skin> skin);
    bool AddAnimation(const std::string& animationName, float duration);

private:
    std::vector<SlotData> slots_;
    std::vector<std::shared_ptr<Skin>> skins_;
    std::shared_ptr<Skin> defaultSkin_;
    std::vector<std::shared_ptr<Animation>> animations_;
};

class SkeletonDataAsset {
public:
    std::string name;
    // World units per skeleton unit.
    float scale = 0.01f;
    // The atlases whose regions the skeleton's attachments show.
    std::vector<std::shared_ptr<AtlasAsset>> atlasAssets;

    // Never nothing: an asset without data reads as an empty skeleton
    // (logged unless quiet).
    std::shared_ptr<SkeletonData> GetSkeletonData(bool quiet = false) const;
    bool HasSkeletonData() const { return data_ != nullptr; }
    void SetSkeletonData(std::shared_ptr<SkeletonData> d) { data_ = std::move(d); }

private:
    std::shared_ptr<SkeletonData> data_;
};

// The readers of the JSON text assets; nothing (with the reason) when the
// text is malformed. A skeleton's atlas is loaded through Resources.
std::shared_ptr<SkeletonDataAsset> ParseSkeletonDataAsset(std::string_view json, const std::string& name,
                                                          std::string* error = nullptr);
std::shared_ptr<AtlasAsset> ParseAtlasAsset(std::string_view json, const std::string& name,
                                            std::string* error = nullptr);

}  // namespace engine::spine
