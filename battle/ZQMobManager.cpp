#include "battle/ZQMobManager.h"

#include "engine/Format.h"

int ZQMobManager::GetMobCount() const {
    int n = 0;
    for (const auto& h : m_kMoblist)
        if (const ZQObject* mob = h.Get(); mob && !mob->m_bDieFlag) ++n;
    return n;
}

float ZQMobManager::GetMobRate() const {
    // Nothing listed (before the first line-up, or a blank stage) reads as
    // "nobody lost": 0/0 would give a gauge no number and, as 0, a kill
    // that never happened to the tutorial.
    if (m_kMoblist.empty()) return 1.0f;
    return static_cast<float>(GetMobCount()) / static_cast<float>(m_kMoblist.size());
}

std::string ZQMobManager::MobCountString() const {
    return engine::Format("{0}/{1}", GetMobCount(), static_cast<int>(m_kMoblist.size()));
}

std::string ZQMobManager::MobCountString2() const {
    const int listed = static_cast<int>(m_kMoblist.size());
    return engine::Format("{0}/{1}", listed - GetMobCount(), listed);
}

ENGINE_NO_METHODS(ZQMobManager)
