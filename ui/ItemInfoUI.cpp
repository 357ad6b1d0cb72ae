/*
 * Fills an item panel by walking its child views and matching their names, without regard to case,
 * against fixed keys. UpdateData looks the record up once, then writes the texts through PanelText
 * and sets the images itself. Show picks the variant and the panel's visibility first, and fills
 * only a panel that is shown. Views with other names keep what they have.
 */
#include "ui/ItemInfoUI.h"

#include <cmath>
#include <string>

#include "data/SLOTITEM.h"
#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "data/ZQResourceManager.h"
#include "engine/Format.h"
#include "engine/Text.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

ENGINE_NO_METHODS(ItemInfoUI)

namespace {

using engine::EqualsIgnoreCase;

// The text a panel view of that name shows, or false when the name is not one.
bool PanelText(const std::string& name, const ZQStruct::SLOTITEM& rec, std::string& out) {
    // This may be null. The names tested before the null check need only the record, so level,
    // price and count still show without it; the rest read d and must stay below that check.
    const ZQStruct::GITEMDATA* d = rec.ItemData();
    auto is = [&](const char* n) { return EqualsIgnoreCase(name, n); };
    if (is("@use")) out = std::to_string(rec.NUsed());
    else if (is("@level")) out = "Lv." + std::to_string(rec.NLevel());
    else if (is("@price")) out = engine::ToText(rec.NPrice());
    else if (is("@Count")) out = engine::ToText(rec.NCount());
    // the count over the maximum
    else if (is("@MaxCount")) out = engine::Format("{0:#,0}/{1:#,0}", rec.NCount(), rec.MaxCount());
    else if (!d) return false;
    else if (is("@title")) out = d->m_szTitle;
    else if (is("@grade")) out = std::to_string(d->Grade);
    else if (is("@group")) out = d->szGroup;
    else if (is("@info")) out = d->szInfo;
    else if (is("@EquipPower")) out = engine::ToText(d->EquipPower);
    else if (is("@HoldPower1")) out = engine::ToText(d->HoldPower1);
    else if (is("@HoldPower2")) out = engine::ToText(d->HoldPower2);
    else if (is("@HoldPower3")) out = engine::ToText(d->HoldPower3);
    else return false;
    return true;
}

}  // namespace

void ItemInfoUI::UpdateData(int item) {
    ZQInvenManager* inven = ZQInvenManager::Instance();
    ZQStruct::SLOTITEM* rec = inven ? inven->GetItem(item) : nullptr;
    if (!rec) return;
    if (auto* used = m_gUsed.Get()) used->SetActive(rec->NUsed() > 0);

    // Inactive views are included, so the variants that are switched off get their texts too.
    for (auto* t : GetComponentsInChildren<engine::Text>(true)) {
        std::string s;
        if (PanelText(t->gameObject()->name(), *rec, s)) t->text(s);
    }

    const ZQStruct::GITEMDATA* d = rec->ItemData();
    ZQResourceManager* res = ZQResourceManager::Instance();
    for (auto* img : GetComponentsInChildren<engine::Image>(true)) {
        const std::string& name = img->gameObject()->name();
        // A filled image takes only a fill amount: the continue keeps it from the sprite and
        // colour names below.
        if (img->type() == engine::Image::Type::Filled) {
            if (EqualsIgnoreCase(name, "@Cooltime")) {
                img->fillAmount(rec->Cooltime());
            } else if (EqualsIgnoreCase(name, "@CountRate")) {
                // The division is done in double, so 30 of 120 gives 0.25.
                const double rate = rec->NCount() / static_cast<double>(rec->MaxCount());
                // no maximum: 0/0 shows empty rather than a NaN fill
                img->fillAmount(std::isnan(rate) ? 0.0f : static_cast<float>(rate));
            }
            continue;
        }
        if (EqualsIgnoreCase(name, "@item")) {
            img->sprite(res ? res->GetItemSprite(item) : nullptr);
        } else if (EqualsIgnoreCase(name, "@ColorBk")) {
            // Without item data the colour and the back image stay as they were.
            if (d) img->color(ZQGlobal::GetItemGroupColor(d->Group));
        } else if (EqualsIgnoreCase(name, "@backimage")) {
            if (d) img->sprite(res ? res->GetSprite(d->szbkimage) : nullptr);
        }
    }
}

void ItemInfoUI::Show(int nType, bool bflag, int item) {
    // Turns one variant on and the rest off; an nType outside the list, such as -1, turns them all
    // off.
    for (std::size_t i = 0; i < m_gObject.size(); ++i)
        if (auto* g = m_gObject[i].Get()) g->SetActive(static_cast<int>(i) == nType);
    gameObject()->SetActive(bflag);
    if (bflag) UpdateData(item);
}
