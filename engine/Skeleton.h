#pragma once
// A skeleton made from its data: the skin it wears, the slots with what each
// shows now, and the colour it is tinted with.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/SkeletonData.h"

namespace engine::spine {

class Slot {
public:
    Slot(const SlotData* data, std::shared_ptr<SkeletonData> owner) : data_(data), owner_(std::move(owner)) {}
    const SlotData& Data() const { return *data_; }
    // What the slot shows; nothing for an empty slot.
    const std::shared_ptr<spine::Attachment>& Attachment() const { return attachment_; }
    void Attachment(std::shared_ptr<spine::Attachment> a) { attachment_ = std::move(a); }

private:
    const SlotData* data_;
    std::shared_ptr<SkeletonData> owner_;  // keeps data_ alive
    std::shared_ptr<spine::Attachment> attachment_;
};

class Skeleton {
public:
    // In the setup pose with the default skin's attachments (when it has one).
    explicit Skeleton(std::shared_ptr<SkeletonData> data);

    const std::shared_ptr<SkeletonData>& Data() const { return data_; }
    // The skin worn, nothing before the first.
    const std::shared_ptr<spine::Skin>& Skin() const { return skin_; }

    // Wears the skin of that name: what the slots showed from the old skin
    // is replaced by the new skin's; without an old skin each slot takes the
    // new skin's attachment for its setup name. An unknown name changes
    // nothing (logged).
    void SetSkin(std::string_view skinName);
    void SetSkin(std::shared_ptr<spine::Skin> skin);
    // Every slot back to its setup attachment, from the skin worn or else
    // the default skin.
    void SetSlotsToSetupPose();
    void SetToSetupPose() { SetSlotsToSetupPose(); }

    std::vector<Slot>& Slots() { return slots_; }
    const std::vector<Slot>& Slots() const { return slots_; }
    // By exact name; nothing when missing.
    Slot* FindSlot(std::string_view slotName);
    // The attachment of a slot's name in the skin worn, else the default skin.
    std::shared_ptr<spine::Attachment> GetAttachment(int slotIndex, std::string_view attachmentName) const;

    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }

private:
    std::shared_ptr<SkeletonData> data_;
    std::shared_ptr<spine::Skin> skin_;
    std::vector<Slot> slots_;
    Color color_ = Color::white();
};

}  // namespace engine::spine
