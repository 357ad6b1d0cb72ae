/*
 * Collects loot that the hero's trigger box touches. AddTo hangs the box on the hero, and each
 * contact must pass the layer and watch tests before DropItem::Close runs.
 */
#include "battle/DigItem.h"

#include "battle/DropItem.h"
#include "data/ZQResourceManager.h"
#include "engine/Camera.h"

void DigItem::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* object = other ? other->gameObject() : nullptr;
    if (!object || object->layer() != engine::LayerMask::NameToLayer("DropItem")) return;
    // The collider may sit on a child of the loot, so DropItem is looked up through the parents.
    auto* item = object->GetComponentInParent<DropItem>();
    if (!item || !item->IsWatched()) return;
    item->Close();
    if (auto* res = ZQResourceManager::Instance()) res->Play2DSound("UI_장비소환_02");
}

DigItem* DigItem::AddTo(engine::GameObject& hero) {
    auto* reach = engine::GameObject::Create("DigItem", &hero);
    auto* box = reach->AddComponent<engine::BoxCollider2D>();
    box->isTrigger(true);
    // from the ground line to well above the hero: loot in the air is reached too
    box->size({1.0f, 8.0f});
    return reach->AddComponent<DigItem>();
}

ENGINE_NO_METHODS(DigItem)
