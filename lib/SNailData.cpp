/*
 * Walks outward from the origin, turning after each run, and stores every point stepped on.
 */
#include "lib/SNailData.h"
#include "lib/ZQWhole.h"

#include <cstddef>

void SNailData::MakeSnailData(int nCount) {
    engine::Vector2 p = engine::Vector2(0, 0) + g_Dir[0];
    AddData(p);
    p = p + g_Dir[1];
    AddData(p);
    int a = 2;
    float r = 2.0f;
    do {
        // r grows by a half per run, so the lengths go 2, 2, 3, 3, 4, 4.
        const int run = ZQWhole::ToInt(r);
        for (int i = 0; i < run; ++i) {
            p = p + g_Dir[static_cast<std::size_t>(a % 4)];
            AddData(p);
        }
        a = a % 4 + 1;
        r += 0.5f;
    } while (static_cast<long long>(m_kList.size()) < nCount);
}
