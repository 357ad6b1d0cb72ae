#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonData.h"

// Puts a weapon picture ("sword/" + name of the atlas) into one slot of a skeleton.
class SpineAttach : public engine::Component {
    ENGINE_COMPONENT(SpineAttach, engine::Component)
public:
    // Remap the slot's current attachment rather than make a new one.
    bool inheritProperties = true;
    std::shared_ptr<engine::spine::AtlasAsset> atlasAsset;
    // The slot that holds the weapon.
    std::string m_szSlot;
    std::shared_ptr<engine::spine::Atlas> atlas;

    // A name without a region in the atlas empties the slot.
    void SetWeapon(engine::spine::SkeletonRenderer* renderer, const std::string& szname);
};

// Gives a player figure (the hero, a ranking figure) its body under `parent`:
// a child "Body" with the hero's skeleton and the weapon attacher on its
// "weapon" slot, which it returns.
SpineAttach* AddHeroBody(engine::GameObject& parent);
