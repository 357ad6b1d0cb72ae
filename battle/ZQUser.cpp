/*
 * Builds the figure through the base Create, then takes the selected weapon's name from its
 * inventory row and passes it to the attachment.
 */
#include "battle/ZQUser.h"

#include "data/ZQInvenManager.h"

void ZQUser::Create(const std::string& szskin, int id, double hp, double damage) {
    m_szDie = "DieEffect_1";
    m_szHit = "HIt_2";
    ZQAniObject::Create(szskin, id, hp, damage);
    UpdatePower();
    // A missing inventory, negative or too large index, empty slot or missing row just skips the
    // weapon.
    if (auto* inven = ZQInvenManager::Instance(); inven && SelectWeapon >= 0) {
        const auto index = static_cast<std::size_t>(SelectWeapon);
        if (index < inven->Weapon.size() && inven->Weapon[index])
            if (const auto* row = inven->Weapon[index]->ItemData()) AttachWeapon(row->szname);
    }
    SetIdle();
}

void ZQUser::AttachWeapon(const std::string& szname) {
    auto* skeleton = m_kskeletonAnimation.Get();
    auto* attach = m_WeaponAttach.Get();
    if (skeleton && attach) attach->SetWeapon(skeleton, szname);
}

ENGINE_NO_METHODS(ZQUser)
