/*
 * Gives the ZQSoulUI children consecutive item numbers in the order the child search returns them,
 * so reordering them changes what each shows.
 */
#include "ui/SoulUIManager.h"

#include "battle/ZQSoulUI.h"
#include "engine/GameObject.h"

void SoulUIManager::NextData(int NextLevel) {
    int i = 0;
    for (ZQSoulUI* soul : GetComponentsInChildren<ZQSoulUI>(true)) {
        soul->gameObject()->SetActive(true);
        soul->Begin(kFirstItem + i, NextLevel);
        ++i;
    }
}

ENGINE_METHODS(SoulUIManager, ENGINE_METHOD(SoulUIManager, NextData))
