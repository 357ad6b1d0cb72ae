#include "battle/FriendObject.h"

#include <memory>
#include <string>
#include <vector>

#include "data/ZQInvenManager.h"
#include "data/ZQResourceManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

void FriendObject::Create(int ItemId) {
    if (ItemId == 0) return;
    engine::GameObject* dir = m_gDir.Get();
    if (dir) {
        // a copy: destroying changes the child list
        std::vector<engine::GameObject*> old;
        for (const auto& c : dir->children()) old.push_back(c.get());
        for (engine::GameObject* c : old) engine::Destroy(c);
    }
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    const ZQStruct::SLOTITEM* rec = inven ? inven->GetItem(ItemId) : nullptr;
    const ZQStruct::GITEMDATA* row = rec ? rec->ItemData() : nullptr;
    if (!row) {
        engine::Log::Warning("FriendObject: item " + std::to_string(ItemId) + " has no record to show");
        return;
    }
    ZQResourceManager* res = ZQResourceManager::Instance();
    if (!res) return;
    if (engine::SpriteRenderer* sprite = m_kSprite.Get()) sprite->sprite(res->GetSprite(row->sziconname));
    if (row->m_szParticle.empty()) return;
    engine::GameObject* particle = res->GetParticle(row->m_szParticle);
    if (!particle) return;
    if (!dir) {
        // nowhere to hold it
        engine::Destroy(particle);
        return;
    }
    particle->SetParent(dir, false);
    particle->transform().localPosition({0, 0, 0});
    particle->transform().localScale({1, 1, 1});
    particle->transform().localRotation(engine::Quaternion::identity());
}

ENGINE_NO_METHODS(FriendObject)
