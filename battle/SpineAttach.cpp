/*
 * Swaps the weapon picture in a skeleton's slot and builds the hero body that has one. AddHeroBody
 * sets the atlas asset and slot name that SetWeapon reads; without an atlas SetWeapon changes
 * nothing.
 */
#include "battle/SpineAttach.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Skeleton.h"

void SpineAttach::SetWeapon(engine::spine::SkeletonRenderer* renderer, const std::string& szname) {
    if (!enabled() || !renderer) return;
    atlas = atlasAsset ? atlasAsset->GetAtlas() : nullptr;
    if (!atlas) return;
    // The attachment is built at the skeleton data's own import scale, so the picture matches the
    // body's size.
    const float scale = renderer->skeletonDataAsset() ? renderer->skeletonDataAsset()->scale : 0.01f;
    engine::spine::Slot* slot = renderer->skeleton()->FindSlot(m_szSlot);
    if (!slot) {
        engine::Log::Warning("SpineAttach on " + name() + ": no slot " + m_szSlot);
        return;
    }
    // Read before the slot changes, as it is the pattern for the remap. An empty slot has none and
    // gets a new region attachment instead.
    const auto current = slot->Attachment();
    const auto region = atlas->FindRegion("sword/" + szname);
    if (!region) slot->Attachment(nullptr);
    else if (current && inheritProperties) slot->Attachment(current->GetRemappedClone(region, true, true, scale));
    else slot->Attachment(engine::spine::ToRegionAttachment(region, region->name, scale, 0));
}

SpineAttach* AddHeroBody(engine::GameObject& parent) {
    auto* body = engine::GameObject::Create("Body", &parent);
    engine::spine::SkeletonAnimation::AddToGameObject(
        body, engine::Resources::Load<engine::spine::SkeletonDataAsset>("Spine/Hero"));
    auto* attach = body->AddComponent<SpineAttach>();
    attach->atlasAsset = engine::Resources::Load<engine::spine::AtlasAsset>("Spine/Hero_Atlas");
    attach->m_szSlot = "weapon";
    return attach;
}

ENGINE_NO_METHODS(SpineAttach)
