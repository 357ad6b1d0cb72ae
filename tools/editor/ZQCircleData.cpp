/*
 * Lists the offsets of a square grid by squared distance from its centre, so that rising numbers
 * move outward from entry 0, the centre itself. GetData reads an exact entry and GetRandomData one
 * close to it, both from one shared table built on first use.
 */
#include "tools/editor/ZQCircleData.h"

#include <algorithm>
#include <string>

#include "engine/Device.h"
#include "engine/Log.h"

std::vector<ZQCircleData::POSDATA> ZQCircleData::Build() {
    const int32_t side = 2 * RAIDUIS;
    std::vector<POSDATA> out;
    out.reserve(static_cast<std::size_t>(side * side));
    for (int32_t i = 0; i < side; ++i)
        for (int32_t j = 0; j < side; ++j) {
            // The ranges are lopsided: x runs from -RAIDUIS to RAIDUIS - 1, y from RAIDUIS down to
            // 1 - RAIDUIS.
            const int32_t x = j - RAIDUIS, y = RAIDUIS - i;
            out.push_back({x * x + y * y, x, y});
        }
    std::stable_sort(out.begin(), out.end(), [](const POSDATA& a, const POSDATA& b) { return a.len < b.len; });
    return out;
}

const std::vector<ZQCircleData::POSDATA>& ZQCircleData::m_Data() {
    static const std::vector<POSDATA> table = Build();
    return table;
}

bool ZQCircleData::GetData(int32_t num, int32_t& x, int32_t& y) {
    if (num < 0) {
        engine::Log::Warning("ZQCircleData.GetData: no entry " + std::to_string(num));
        return false;
    }
    const auto& t = m_Data();
    // Past the end, x and y keep the caller's values.
    if (static_cast<std::size_t>(num) >= t.size()) return false;
    x = t[static_cast<std::size_t>(num)].x;
    y = t[static_cast<std::size_t>(num)].y;
    return true;
}

void ZQCircleData::GetRandomData(int32_t num, int32_t& x, int32_t& y) {
    const auto& t = m_Data();
    // The sum is 64-bit so that a num near the int32 limits can't overflow before the clamp.
    const int64_t moved = static_cast<int64_t>(num) + engine::Device::RandomRange(0, 4) - 2;
    const auto at = static_cast<std::size_t>(std::clamp<int64_t>(moved, 0, static_cast<int64_t>(t.size()) - 1));
    x = t[at].x;
    y = t[at].y;
}
