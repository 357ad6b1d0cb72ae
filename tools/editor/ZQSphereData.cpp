/*
 * Orders the cells of a cube by squared distance from the centre, so that taking entries from 0
 * upward fills a growing ball. GetData and GetRandomData read the same lazily built table, and
 * Build can also make a separate copy.
 */
#include "tools/editor/ZQSphereData.h"

#include <algorithm>
#include <string>

#include "engine/Device.h"
#include "engine/Log.h"

std::vector<ZQSphereData::POSDATA> ZQSphereData::Build() {
    const int32_t side = 2 * RAIDUIS;
    std::vector<POSDATA> out;
    out.reserve(static_cast<std::size_t>(side) * side * side);
    for (int32_t i = 0; i < side; ++i)
        for (int32_t j = 0; j < side; ++j)
            for (int32_t k = 0; k < side; ++k) {
                // x and z run from -32 to 31, y from 32 down to -31, so the cube is not symmetric
                // about the centre.
                const int32_t x = j - RAIDUIS, y = RAIDUIS - i, z = k - RAIDUIS;
                out.push_back({x * x + y * y + z * z, x, y, z});
            }
    // Many cells share a distance, and the stable sort fixes their numbers: entries 1 to 3 are (0,
    // 1, 0), (-1, 0, 0) and (0, 0, -1).
    std::stable_sort(out.begin(), out.end(), [](const POSDATA& a, const POSDATA& b) { return a.len < b.len; });
    return out;
}

const std::vector<ZQSphereData::POSDATA>& ZQSphereData::m_Data() {
    // 262144 entries: built once, on the first use
    static const std::vector<POSDATA> table = Build();
    return table;
}

bool ZQSphereData::GetData(int32_t num, int32_t& x, int32_t& y, int32_t& z) {
    if (num < 0) {
        engine::Log::Warning("ZQSphereData.GetData: no entry " + std::to_string(num));
        return false;
    }
    const auto& t = m_Data();
    // On failure x, y and z are left untouched.
    if (static_cast<std::size_t>(num) >= t.size()) return false;
    const POSDATA& e = t[static_cast<std::size_t>(num)];
    x = e.x;
    y = e.y;
    z = e.z;
    return true;
}

void ZQSphereData::GetRandomData(int32_t num, int32_t& x, int32_t& y, int32_t& z) {
    const auto& t = m_Data();
    const int64_t moved = static_cast<int64_t>(num) + engine::Device::RandomRange(0, 4) - 2;
    // Unlike GetData, this accepts a number outside the table: -5 gives entry 0, and anything far
    // past the end gives the last entry, 262143.
    const POSDATA& e = t[static_cast<std::size_t>(std::clamp<int64_t>(moved, 0, static_cast<int64_t>(t.size()) - 1))];
    x = e.x;
    y = e.y;
    z = e.z;
}
