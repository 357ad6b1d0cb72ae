/*
 * Creates one slot per entry in the skeleton data and decides which attachment each slot shows.
 * Attachment lookups try the worn skin first and then the data's default skin, while a skin change
 * rewrites slots according to what the previous skin had put there.
 */
#include "engine/Skeleton.h"

#include "engine/Log.h"

namespace engine::spine {

// Null data is replaced by an empty set, so data_ is never null and the skeleton simply has no
// slots. Each slot keeps a pointer into the data's slot list, which must therefore not be
// reallocated later.
Skeleton::Skeleton(std::shared_ptr<SkeletonData> data) : data_(data ? std::move(data) : std::make_shared<SkeletonData>()) {
    slots_.reserve(data_->Slots().size());
    for (const auto& s : data_->Slots()) slots_.emplace_back(&s, data_);
    SetSlotsToSetupPose();
}

void Skeleton::SetSkin(std::string_view skinName) {
    auto skin = data_->FindSkin(skinName);
    if (!skin) {
        Log::Warning("Skeleton " + data_->name + ": no skin '" + std::string(skinName) + "'; the skin stays");
        return;
    }
    SetSkin(std::move(skin));
}

void Skeleton::SetSkin(std::shared_ptr<spine::Skin> skin) {
    // Wearing the same skin again leaves the slots untouched. A null skin clears skin_ but the
    // slots keep what they show.
    if (skin == skin_) return;
    if (skin) {
        if (skin_) {
            // what the old skin put in a slot, the new skin's of the same name replaces
            for (const auto& [key, old] : skin_->Attachments()) {
                auto i = static_cast<std::size_t>(key.first);
                // A slot showing something else is skipped. If the old skin's (2, "hat") is in
                // slot 2, the new skin's (2, "hat") replaces it; without such an entry the old hat
                // stays. A negative index turns huge in the cast and fails the bounds check.
                if (i < slots_.size() && slots_[i].Attachment() == old)
                    if (auto now = skin->GetAttachment(key.first, key.second)) slots_[i].Attachment(now);
            }
        } else {
            for (auto& slot : slots_) {
                const std::string& setup = slot.Data().attachmentName;
                if (setup.empty()) continue;
                if (auto a = skin->GetAttachment(slot.Data().index, setup)) slot.Attachment(a);
            }
        }
    }
    skin_ = std::move(skin);
}

void Skeleton::SetSlotsToSetupPose() {
    for (auto& slot : slots_) {
        const std::string& setup = slot.Data().attachmentName;
        slot.Attachment(setup.empty() ? nullptr : GetAttachment(slot.Data().index, setup));
    }
}

Slot* Skeleton::FindSlot(std::string_view slotName) {
    for (auto& s : slots_)
        if (s.Data().name == slotName) return &s;
    return nullptr;
}

std::shared_ptr<spine::Attachment> Skeleton::GetAttachment(int slotIndex, std::string_view attachmentName) const {
    if (skin_)
        if (auto a = skin_->GetAttachment(slotIndex, attachmentName)) return a;
    if (auto d = data_->DefaultSkin()) return d->GetAttachment(slotIndex, attachmentName);
    return nullptr;
}

}  // namespace engine::spine
