/*
 * Clears operator mode at start and plays the record of Item as a skill, doing nothing while
 * either manager is absent.
 */
#include "tools/GameEditTool.h"

#include "battle/ZQSkillManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Log.h"

void GameEditTool::Start() { SuperUser = false; }

void GameEditTool::Run() {
    auto* inven = ZQInvenManager::Instance();
    auto* skills = ZQSkillManager::Instance();
    if (!inven || !skills) return;
    ZQStruct::SLOTITEM* rec = inven->GetItem(Item);
    // GetItem gives a raw pointer but Play takes the list's own element, so it is matched by
    // address.
    for (const auto& r : inven->m_nInvenDB)
        if (r && r.get() == rec) {
            skills->Play(r);
            return;
        }
    engine::Log::Warning("GameEditTool: no record of item " + std::to_string(Item) + " to play");
}

ENGINE_METHODS(GameEditTool, ENGINE_METHOD(GameEditTool, Run))
