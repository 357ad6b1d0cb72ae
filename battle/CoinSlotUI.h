#pragma once
#include <array>
#include <memory>

#include "battle/AddCoinUI.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

// One slot of the coin-gain list: its backing fades over its lifetime, the
// icon and amount vanish at its end.
class CoinSlotUI : public engine::Component {
    ENGINE_COMPONENT(CoinSlotUI, engine::Component)
public:
    engine::Handle<engine::Image> m_kBkImage;
    engine::Handle<engine::Image> m_kCoin;
    engine::Handle<engine::Text> m_kTPrice;
    // The record shown, or nothing.
    std::shared_ptr<AddCoinUI::CData> m_kData;
    // The starting colours of backing, icon and text.
    std::array<engine::Color, 3> m_kColor{};
    float m_fLifeTime = 2;

    void Start() override;
    // Transparent, showing nothing.
    void Clear();
    bool AddCoin(const std::shared_ptr<AddCoinUI::CData>& record);
    engine::Routine IRun();

private:
    void Alphas(float bk, float coin, float text);
};
