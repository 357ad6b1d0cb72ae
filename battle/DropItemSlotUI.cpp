/*
 * Plays one row of the loot feed through its life. Build makes the controls transparent, Create
 * remembers their colours, Begin places the row at the newest anchor and starts the fades, and
 * Close hides it. NextMove pushes it one step on, with position and scale taken from the
 * DropCoinUI feed. The fades are chained tween callbacks, so each link checks that the row still
 * exists and still shows the same gain.
 */
#include "battle/DropItemSlotUI.h"

#include <string>

#include "battle/DropCoinUI.h"
#include "data/ZQGlobal.h"
#include "data/ZQResourceManager.h"
#include "engine/ui/RectTransform.h"
#include "lib/ZQTOOL.h"

using engine::Color;
using engine::GameObject;
using ZQTOOLLIB::ZQTOOL;

// Has to run once the controls are bound and before Begin, which puts these colours back; a
// missing control leaves its colour member as it was.
void DropItemSlotUI::Create() {
    if (auto* i = m_kBkimage.Get()) m_kbkColor = i->color();
    if (auto* i = m_kItem.Get()) m_kItColor = i->color();
    if (auto* t = m_kPrice.Get()) m_kTtColor = t->color();
}

// Levels count down while anchors count up: level 8 is anchor 0, where a new row starts, and level
// 5 is anchor 3.
engine::Vector2 DropItemSlotUI::GetPos(int level) const {
    const DropCoinUI* feed = DropCoinUI::Instance();
    return feed ? feed->GetPos(MaxLevel - level) : engine::Vector2{};
}

float DropItemSlotUI::GetScale(int level) const {
    const DropCoinUI* feed = DropCoinUI::Instance();
    return feed ? feed->GetScale(MaxLevel - level) : 1.0f;
}

void DropItemSlotUI::NextMove() {
    if (!gameObject()->activeSelf()) return;
    --m_nLevel;
    // At level 0 the row has run out of anchors and stays where it is until its fade closes it.
    // From level 8 that allows seven moves, the last to level 1 at anchor 7.
    if (m_nLevel <= 0) return;
    ZQTOOL::DOScale(gameObject(), GetScale(m_nLevel), m_fScaletime);
    const engine::Vector2 to = GetPos(m_nLevel);
    ZQTOOL::DOAnchorPos(engine::RectTransform::Of(gameObject()), to.x, to.y, m_fPostime);
}

void DropItemSlotUI::Begin(ZQEnum::COIN coin, int64_t amount) {
    gameObject()->SetActive(true);
    m_nLevel = MaxLevel;
    // Raised before any fade starts, so callbacks left from the row's previous gain hold a number
    // that no longer matches.
    const uint32_t play = ++m_nPlay;
    ZQImage* bk = m_kBkimage.Get();
    ZQImage* icon = m_kItem.Get();
    ZQText* price = m_kPrice.Get();
    if (bk) bk->color(m_kbkColor);
    if (icon) icon->color(m_kItColor);
    if (price) price->color(m_kTtColor);
    if (price) price->text(std::to_string(amount));
    if (icon)
        if (auto* res = ZQResourceManager::Instance()) icon->sprite(res->GetSprite(ZQGlobal::GetCoinSpriteStr(coin)));
    engine::RectTransform::Of(gameObject())->anchoredPosition(GetPos(MaxLevel));
    transform().localScale({1, 1, 1});

    // each control fades in, then out; the background's end closes the row
    engine::Handle<DropItemSlotUI> self(this);
    auto current = [self, play] {
        DropItemSlotUI* row = self.Get();
        return row && row->m_nPlay == play ? row : nullptr;
    };
    // With the default times the row closes about 2.2 s after Begin: 0.2 s in, then 2 s out.
    if (bk)
        ZQTOOL::DOFade(bk, 1, m_fStarttime, [current, bk = engine::Handle<ZQImage>(bk)] {
            DropItemSlotUI* row = current();
            if (!row || !bk) return;
            ZQTOOL::DOFade(bk.Get(), 0, row->m_fLifetime, [current] {
                if (DropItemSlotUI* r = current()) r->Close();
            });
        });
    if (icon)
        ZQTOOL::DOFade(icon, 1, m_fStarttime, [current, icon = engine::Handle<ZQImage>(icon)] {
            if (DropItemSlotUI* row = current(); row && icon) ZQTOOL::DOFade(icon.Get(), 0, row->m_fLifetime);
        });
    if (price)
        ZQTOOL::DOFade(price, 1, m_fStarttime, [current, price = engine::Handle<ZQText>(price)] {
            if (DropItemSlotUI* row = current(); row && price) ZQTOOL::DOFade(price.Get(), 0, row->m_fLifetime);
        });
}

void DropItemSlotUI::Close() {
    gameObject()->SetActive(false);
    transform().localScale({1, 1, 1});
    if (auto* i = m_kBkimage.Get()) i->color(Color::white());
    if (auto* i = m_kItem.Get()) i->color(Color::white());
    if (auto* t = m_kPrice.Get()) t->color(Color::white());
}

DropItemSlotUI* DropItemSlotUI::Build(GameObject& root) {
    engine::RectTransform::Of(&root)->sizeDelta({300, 50});
    auto* row = root.AddComponent<DropItemSlotUI>();
    auto* bk = root.AddComponent<ZQImage>();
    // The alpha of 0 matters: Create remembers it as the starting colour, and Begin's fade to 1
    // has to rise from there.
    bk->color({0, 0, 0, 0});
    row->m_kBkimage = engine::Handle<ZQImage>(bk);
    GameObject* icon = engine::CreateUIObject("Item", &root);
    engine::RectTransform::Of(icon)->sizeDelta({44, 44});
    auto* iconImage = icon->AddComponent<ZQImage>();
    iconImage->color({1, 1, 1, 0});
    row->m_kItem = engine::Handle<ZQImage>(iconImage);
    GameObject* price = engine::CreateUIObject("Price", &root);
    engine::RectTransform::Of(price)->sizeDelta({200, 44});
    auto* text = price->AddComponent<ZQText>();
    text->color({1, 1, 1, 0});
    row->m_kPrice = engine::Handle<ZQText>(text);
    return row;
}

ENGINE_NO_METHODS(DropItemSlotUI)
