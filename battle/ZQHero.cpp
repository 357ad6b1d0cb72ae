#include "battle/ZQHero.h"

#include "data/ZQEnum.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"

std::string ZQHero::SelectedWeaponName() {
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    const ZQHeroManager* profile = ZQHeroManager::Instance();
    if (!inven || !profile) return {};
    const int i = profile->SelectWeapon();
    if (i < 0 || static_cast<std::size_t>(i) >= inven->Weapon.size() || !inven->Weapon[static_cast<std::size_t>(i)])
        return {};
    const ZQStruct::GITEMDATA* d = inven->Weapon[static_cast<std::size_t>(i)]->ItemData();
    return d ? d->szname : std::string();
}

void ZQHero::Create(const std::string& szskin, int id, double hp, double damage) {
    m_szDie = "DieEffect_1";
    m_szHit = "HIt_2";
    ZQAniObject::Create(szskin, id, hp, damage);
    UpdatePower();
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    if (!inven || inven->Weapon.empty()) return;
    if (const ZQHeroManager* profile = ZQHeroManager::Instance()) SetGrade(profile->Grade());
    AttachWeapon(SelectedWeaponName());
}

void ZQHero::Show(bool bflag) {
    auto* v = m_visible.Get();
    if (!v || v->activeSelf() == bflag) return;
    v->SetActive(bflag);
    if (!bflag) return;
    SetMove();
    StopAllCoroutines();
}

void ZQHero::SetGrade(int grade) { SetSkin("skin" + std::to_string(grade)); }

void ZQHero::SetSkin(const std::string& szskin) {
    ZQAniObject::SetSkin(szskin);
    AttachWeapon(SelectedWeaponName());
}

void ZQHero::AttachWeapon(const std::string& szname) {
    auto* skeleton = m_kskeletonAnimation.Get();
    auto* attach = m_WeaponAttach.Get();
    if (skeleton && attach) attach->SetWeapon(skeleton, szname);
}

void ZQHero::AddEvent(const ZQListener& action) {
    for (auto& l : UpdateDateFunc)
        if (l == action) return;
    UpdateDateFunc.push_back(action);
}

double ZQHero::GetAddGold() {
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

double ZQHero::GetAddExp() {
    const ZQHeroManager* profile = ZQHeroManager::Instance();
    if (!profile) return 100;
    return profile->GetOptionPower(static_cast<int>(ZQEnum::OPTIONPOWER::AddExp)) + 100 + profile->GetAcceryHPExp();
}

ENGINE_NO_METHODS(ZQHero)
