#include "battle/SpineAttach.h"

#include "engine/Log.h"
#include "engine/Skeleton.h"

void SpineAttach::SetWeapon(engine::spine::SkeletonRenderer* renderer, const std::string& szname) {
    if (!enabled() || !renderer) return;
    atlas = atlasAsset ? atlasAsset->GetAtlas() : nullptr;
    if (!atlas) return;
    const float scale = renderer->skeletonDataAsset() ? renderer->skeletonDataAsset()->scale : 0.01f;
    engine::spine::Slot* slot = renderer->skeleton()->FindSlot(m_szSlot);
    if (!slot) {
        engine::Log::Warning("SpineAttach on " + name() + ": no slot " + m_szSlot);
        return;
    }
    const auto current = slot->Attachment();
    const auto region = atlas->FindRegion("sword/" + szname);
    if (!region) slot->Attachment(nullptr);
    else if (current && inheritProperties) slot->Attachment(current->GetRemappedClone(region, true, true, scale));
    else slot->Attachment(engine::spine::ToRegionAttachment(region, region->name, scale, 0));
}

ENGINE_NO_METHODS(SpineAttach)
