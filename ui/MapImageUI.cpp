/*
 * Puts the running stage's picture on the image beside it each time it is enabled, choosing
 * between two names in the stage data.
 */
#include "ui/MapImageUI.h"

#include "battle/GamePlay.h"
#include "data/ZQResourceManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

void MapImageUI::UpdateData() {
    auto* resources = ZQResourceManager::Instance();
    const GamePlay* page = GamePlay::Instance();
    if (!resources || !page) return;
    const std::string& name = Gagebar ? page->m_kStageData.szIconGageBar : page->m_kStageData.szIconTresure;
    // Without a name the image keeps its sprite.
    if (name.empty()) return;
    if (auto* image = GetComponent<engine::Image>()) image->sprite(resources->GetSprite(name));
}

ENGINE_NO_METHODS(MapImageUI)
