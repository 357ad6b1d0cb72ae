#pragma once
#include <cstdint>

#include "data/ZQEnum.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "ui/ZQImage.h"
#include "ui/ZQText.h"

// One row of the loot feed: fades in, is pushed on by later gains, fades out.
class DropItemSlotUI : public engine::Component {
    ENGINE_COMPONENT(DropItemSlotUI, engine::Component)
public:
    static constexpr int MaxLevel = 8;

    engine::Handle<ZQImage> m_kBkimage;
    engine::Handle<ZQImage> m_kItem;
    engine::Handle<ZQText> m_kPrice;
    // The starting colours, remembered at Create.
    engine::Color m_kbkColor;
    engine::Color m_kItColor;
    engine::Color m_kTtColor;
    // The row stands at anchor MaxLevel - m_nLevel.
    int m_nLevel = 0;
    float m_fStarttime = 0.2f;
    float m_fLifetime = 2.0f;
    float m_fScaletime = 0.2f;
    float m_fPostime = 0.1f;

    void Create();
    void Begin(ZQEnum::COIN coin, int64_t amount);
    void NextMove();
    void Close();
    engine::Vector2 GetPos(int level) const;
    float GetScale(int level) const;

    // A row with its background, icon and amount text.
    static DropItemSlotUI* Build(engine::GameObject& root);

private:
    // Which Begin the fades belong to: an older one's callbacks do nothing.
    uint32_t m_nPlay = 0;
};
