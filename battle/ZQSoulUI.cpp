/*
 * Picks a companion's skin from its item record, points the camera at the texture kept for that
 * item and sets the character idle.
 */
#include "battle/ZQSoulUI.h"

#include <string>

#include "data/ZQInvenManager.h"
#include "data/ZQResourceManager.h"
#include "engine/Log.h"
#include "engine/SkeletonAnimation.h"

void ZQSoulUI::Begin(int nItem, int next) {
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    const ZQStruct::SLOTITEM* record = inven ? inven->GetItem(nItem) : nullptr;
    // Without a record the skin, camera and animation stay as they were.
    if (!record) {
        engine::Log::Warning("ZQSoulUI.Begin: no record of item " + std::to_string(nItem));
        return;
    }
    // NUsed 2 gives skin2, or skin3 when next is not 0. NUsed 7 with next gives 8, which falls
    // outside the range below.
    const int look = record->NUsed() + (next != 0 ? 1 : 0);
    std::string skin = "skin" + std::to_string(look);
    if (look < 1 || look > 7) {
        // the skin worn, or the first look before any
        auto* anim = gameObject()->GetComponentInChildren<engine::spine::SkeletonAnimation>(true);
        const auto& worn = anim && anim->skeleton() ? anim->skeleton()->Skin() : nullptr;
        skin = worn ? worn->Name() : std::string("skin1");
    }
    if (auto* cam = m_kCamera.Get())
        if (auto* res = ZQResourceManager::Instance()) cam->targetTexture(res->GetRenderTexture(record->NItem()));
    ZQMob::Create(skin, 0, 0, 0);
    SetIdle();
}

ENGINE_NO_METHODS(ZQSoulUI)
