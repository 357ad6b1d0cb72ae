/*
 * Fills the shared bag by drawing from a shrinking pool, so each number below n enters exactly
 * once.
 */
#include "lib/SRandom.h"

#include <vector>

#include "lib/ZQLib.h"

std::deque<int32_t> SRandom::m_kList;

void SRandom::Create(int32_t n) {
    m_kList.clear();
    if (n <= 0) return;
    std::vector<int32_t> pool;
    pool.reserve(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i) pool.push_back(i);
    for (int32_t k = 0; k < n; ++k) {
        // The bound is the pool's current size; the index must come back below it, since it is
        // used to read and erase.
        const int32_t i = ZQLib::Random(0, static_cast<int32_t>(pool.size()));
        m_kList.push_back(pool[static_cast<std::size_t>(i)]);
        pool.erase(pool.begin() + i);
    }
}

int32_t SRandom::GetNextValue() {
    if (m_kList.empty()) return -1;
    const int32_t v = m_kList.front();
    m_kList.pop_front();
    return v;
}

int32_t SRandom::GetCount() { return static_cast<int32_t>(m_kList.size()); }
