#pragma once
// The process-wide shuffle bag: Create fills it with a random order of
// 0..n-1, GetNextValue draws from the front. One bag shared by every user,
// so a Create by one discards what another had not drawn yet.
#include <cstdint>
#include <deque>

class SRandom {
public:
    static std::deque<int32_t> m_kList;

    static void Create(int32_t n);
    // The next value; -1 when the bag is empty.
    static int32_t GetNextValue();
    static int32_t GetCount();
};
