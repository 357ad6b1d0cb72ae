/*
 * On each enable, numbers the tab buttons in the order they are found and presets the one matching
 * the hero's SelectSkill.
 */
#include "ui/SelectActiveUI.h"

#include "data/ZQHeroManager.h"
#include "engine/GameObject.h"
#include "ui/ButtonSeam.h"

ENGINE_NO_METHODS(SelectActiveUI)

void SelectActiveUI::OnEnable() {
    const ZQHeroManager* hero = ZQHeroManager::Instance();
    if (!hero) return;
    int number = 0;
    for (engine::Component* b : buttonseam::Find(*gameObject(), false))
        buttonseam::SetFirstSelect(*b, number++ == hero->SelectSkill);
}
