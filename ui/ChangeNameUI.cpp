#include "ui/ChangeNameUI.h"

#include "battle/ZQHero.h"
#include "engine/GameObject.h"
#include "lib/ZQLib.h"

ENGINE_NO_METHODS(ChangeNameUI)

std::string ChangeNameUI::Change(const std::string& szText) const {
    const ZQHero* hero = ZQHero::Instance();
    if (!hero) return {};
    // the hero's object carries the nickname as its name
    return ZQLib::ConvertString(szText, "@User", hero->gameObject()->name());
}
