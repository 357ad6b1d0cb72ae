#include "battle/ZQUser.h"

#include "data/ZQInvenManager.h"

void ZQUser::Create(const std::string& szskin, int id, double hp, double damage) {
    m_szDie = "DieEffect_1";
    m_szHit = "HIt_2";
    ZQAniObject::Create(szskin, id, hp, damage);
    UpdatePower();
    // a row's index comes from the server: one past the list shows no weapon
    if (const ZQInvenManager* inven = ZQInvenManager::Instance();
        inven && SelectWeapon >= 0 && static_cast<std::size_t>(SelectWeapon) < inven->Weapon.size()) {
        const auto& rec = inven->Weapon[static_cast<std::size_t>(SelectWeapon)];
        if (const ZQStruct::GITEMDATA* d = rec ? rec->ItemData() : nullptr) AttachWeapon(d->szname);
    }
    SetIdle();
}

void ZQUser::AttachWeapon(const std::string& szname) { m_szWeapon = szname; }

ENGINE_NO_METHODS(ZQUser)
