#include "battle/ZQHero.h"

#include "data/ZQEnum.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"

void ZQHero::Show(bool bflag) {
    auto* v = m_visible.Get();
    if (!v || v->activeSelf() == bflag) return;
    v->SetActive(bflag);
}

void ZQHero::AddEvent(const ZQListener& action) {
    for (auto& l : UpdateDateFunc)
        if (l == action) return;
    UpdateDateFunc.push_back(action);
}

double ZQHero::GetAddGold() const {
    constexpr int kReliceMobGold = 5;
    const ZQHeroManager* profile = ZQHeroManager::Instance();
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    ZQStruct::SLOTITEM* friendGold = inven ? inven->GetItem(ZQEnum::ToInt(ZQEnum::GITEM::Friend3power3)) : nullptr;
    const double luk = profile ? profile->GetStats(static_cast<int>(ZQEnum::STATS::LUK)) : 0;
    const double relic = profile ? profile->GetReliceAddValue(kReliceMobGold) : 0;
    const double option = profile ? profile->GetOptionPower(static_cast<int>(ZQEnum::OPTIONPOWER::MobGold)) : 0;
    const double weapons = profile ? profile->GetWeaponAddGold() : 0;
    return luk + 100 + relic + option + (friendGold ? friendGold->EquipPower() : 0) + weapons;
}

double ZQHero::GetAddExp() const {
    const ZQHeroManager* profile = ZQHeroManager::Instance();
    if (!profile) return 100;
    return profile->GetOptionPower(static_cast<int>(ZQEnum::OPTIONPOWER::AddExp)) + 100 + profile->GetAcceryHPExp();
}

ENGINE_NO_METHODS(ZQHero)
