/*
 * Shows one coin gain and fades it by age. Start saves the graphics' colours and launches IRun,
 * which blanks the slot and then, while a record from AddCoin is held, recomputes the alphas every
 * frame.
 */
#include "battle/CoinSlotUI.h"

#include <algorithm>
#include <string>

#include "data/ZQGlobal.h"
#include "data/ZQResourceManager.h"
#include "engine/Runtime.h"

void CoinSlotUI::Start() {
    // The colours are read before IRun starts, because its Clear writes alpha 0 into the same
    // graphics.
    if (auto* i = m_kBkImage.Get()) m_kColor[0] = i->color();
    if (auto* i = m_kCoin.Get()) m_kColor[1] = i->color();
    if (auto* t = m_kTPrice.Get()) m_kColor[2] = t->color();
    StartCoroutine("IRun");
}

void CoinSlotUI::Alphas(float bk, float coin, float text) {
    auto with = [](engine::Color c, float a) { return engine::Color{c.r, c.g, c.b, a}; };
    if (auto* i = m_kBkImage.Get()) i->color(with(m_kColor[0], bk));
    if (auto* i = m_kCoin.Get()) i->color(with(m_kColor[1], coin));
    if (auto* t = m_kTPrice.Get()) t->color(with(m_kColor[2], text));
}

void CoinSlotUI::Clear() {
    Alphas(0, 0, 0);
    m_kData.reset();
}

bool CoinSlotUI::AddCoin(const std::shared_ptr<AddCoinUI::CData>& record) {
    m_kData = record;
    if (!record) return true;
    if (auto* t = m_kTPrice.Get()) t->text(std::to_string(record->val));
    if (auto* i = m_kCoin.Get())
        if (auto* res = ZQResourceManager::Instance()) i->sprite(res->GetSprite(ZQGlobal::GetCoinSpriteStr(record->coin)));
    return true;
}

engine::Routine CoinSlotUI::IRun() {
    Clear();
    for (;;) {
        if (m_kData) {
            // Age counts from the record's own start time, not from AddCoin. At 0.5 s of a 2 s
            // life t is 0.25: the backing has alpha 0.75, icon and text 1. Past t = 1 all three
            // are 0.
            const float t = (engine::Time::time() - m_kData->fStarttime) / m_fLifeTime;
            const float shown = t <= 1 ? 1.0f : 0.0f;
            Alphas(std::clamp(1 - t, 0.0f, 1.0f), shown, shown);
        }
        co_await engine::NextFrame{};
    }
}

ENGINE_METHODS(CoinSlotUI, ENGINE_METHOD(CoinSlotUI, IRun))
