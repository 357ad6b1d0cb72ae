#pragma once
#include <array>
#include <vector>

#include "data/SLOTITEM.h"
#include "data/ZQEnum.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "lib/ZQCallbacks.h"
#include "ui/ZQManager.h"

// The one place through which balances are read and changed, and the hunt's
// statistics with the per-minute element-stone income.
class ZQCoinManager : public ZQManager<ZQCoinManager> {
    ENGINE_COMPONENT(ZQCoinManager, ZQManager<ZQCoinManager>)
public:
    static constexpr int kCoinSlots = 30;

    std::array<double, kCoinSlots> m_Coins{};
    std::array<double, kCoinSlots> m_CoinsMin{};
    int m_MobCount = 0;
    int m_MobCountMin = 0;
    std::vector<engine::Handle<engine::GameObject>> m_gCoinUI;
    int m_nEquipItem = 0;
    int m_nEquipItemCount = 0;
    int m_nEquipItemCountbyMin = 0;

    double GetCoin(ZQEnum::COIN ntype) const;
    // A payment the balance does not cover is refused with a toast, Failfunc
    // and a sound; every gain counts twice into the record's allowance.
    bool AddCoin(ZQEnum::COIN ntype, double val, CallBackFunction func = nullptr, CallBackFunction Failfunc = nullptr,
                 engine::GameObject* gMoveFrom = nullptr);
    // The mail reward of one attachment.
    void AddGoodsByItem(int item, double val, CallBackFunction func = nullptr);
    void SetCoin(ZQEnum::COIN ntype, double val, CallBackFunction func = nullptr);

    void AddCoinByMob(ZQEnum::COIN ntype, double val);
    void AddMobCount() { ++m_MobCount; }
    void AddEquipItem(int item) {
        m_nEquipItem = item;
        ++m_nEquipItemCount;
    }
    double GetCoinbyMin(ZQEnum::COIN ntype) const;
    int GetMobCountMin() const { return m_MobCountMin; }
    int GetEquipItembyMin() const { return m_nEquipItem; }
    int GetEquipItembyCount() const { return m_nEquipItemCountbyMin; }

    void Create() override;
    engine::Routine IPlayCoin();

    // Stones of each element per minute for a stage's experience income.
    static double StonesPerMinute(int mintoExp);

private:
    ZQStruct::SLOTITEM* Record(ZQEnum::COIN ntype) const;
};
