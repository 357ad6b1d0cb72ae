/*
 * Dresses and animates the hero for display on a screen. Create builds the body, shows it idling,
 * puts the selected weapon on its skeleton and switches to the run clip, while SetGrade swaps the
 * skin by number. No combat step runs here.
 */
#include "battle/ZQHeroUI.h"

#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Log.h"

using ZQEnum::AnimState;

void ZQHeroUI::Create(const std::string& szskin, int id, double hp, double damage) {
    ZQAniObject::Create(szskin, id, hp, damage);
    Show(true);
    SetAnimation(GetAniString(AnimState::idle), true);
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    if (!inven || inven->Weapon.empty()) return;
    const ZQHeroManager* profile = ZQHeroManager::Instance();
    // Without a profile the first weapon is shown; an index that is out of range or empty only
    // logs a warning, and the figure still runs.
    const int i = profile ? profile->SelectWeapon() : 0;
    if (i >= 0 && static_cast<std::size_t>(i) < inven->Weapon.size() && inven->Weapon[static_cast<std::size_t>(i)]) {
        if (const auto* row = inven->Weapon[static_cast<std::size_t>(i)]->ItemData()) AttachWeapon(row->szname);
    } else {
        engine::Log::Warning("ZQHeroUI: no weapon at " + std::to_string(i) + ", shown bare-handed");
    }
    SetAnimation(GetAniString(AnimState::run), true);
}

void ZQHeroUI::AttachWeapon(const std::string& szname) {
    auto* skeleton = m_kskeletonAnimation.Get();
    auto* attach = m_WeaponAttach.Get();
    if (!skeleton || !attach) return;
    attach->SetWeapon(skeleton, szname);
}

void ZQHeroUI::SetGrade(int grade) {
    if (grade < 1 || grade > 7) {
        engine::Log::Warning("ZQHeroUI.SetGrade: no skin for grade " + std::to_string(grade));
        return;
    }
    SetSkin("skin" + std::to_string(grade));
}

ENGINE_NO_METHODS(ZQHeroUI)
