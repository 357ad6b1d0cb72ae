/*
 * Changes what a companion row displays: the old particle is removed, the icon is set from the
 * item's table row, and the particle that row names, if there is one, is hung under m_gDir.
 */
#include "battle/FriendObject.h"

#include <string>
#include <vector>

#include "data/ZQArrayManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQResourceManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

using engine::GameObject;

void FriendObject::Create(int nItem) {
    if (nItem == 0) return;
    GameObject* dir = m_gDir.Get();
    if (dir) {
        // destruction waits for the frame's end: take them out of the holder now
        std::vector<GameObject*> old;
        // Collected first, because taking a child out of the holder changes the list being walked.
        for (const auto& child : dir->children()) old.push_back(child.get());
        for (GameObject* child : old) {
            child->SetParent(nullptr, false);
            engine::Destroy(child);
        }
    }
    const ZQArrayManager* tables = ZQArrayManager::Instance();
    const ZQStruct::GITEMDATA* row = tables ? tables->GetItemData(nItem) : nullptr;
    // The holder is already empty here, so an unknown item keeps the old icon but loses its
    // particle.
    if (!row) {
        engine::Log::Warning("FriendObject.Create: no item " + std::to_string(nItem));
        return;
    }
    auto* res = ZQResourceManager::Instance();
    if (!res) return;
    if (auto* sprite = m_kSprite.Get()) sprite->sprite(res->GetSprite(row->sziconname));
    GameObject* particle = row->m_szParticle.empty() ? nullptr : res->GetParticle(row->m_szParticle);
    if (!particle) return;
    // With no holder to own it, the new particle is destroyed instead of being left loose in the
    // scene.
    if (!dir) {
        engine::Destroy(particle);
        return;
    }
    particle->SetParent(dir, false);
    particle->transform().localPosition({0, 0, 0});
    particle->transform().localScale({1, 1, 1});
    particle->transform().localRotation(engine::Quaternion::identity());
}

ENGINE_NO_METHODS(FriendObject)
