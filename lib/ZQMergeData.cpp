/*
 * Walks the list once, interpolating each closed run of zeros into m_kRetList, which ToString
 * later prints.
 */
#include "lib/ZQMergeData.h"

#include "engine/Format.h"

std::vector<double> ZQMergeData::MergeData(const std::vector<double>& list) {
    m_kList = list;
    m_kRetList = list;
    const std::size_t n = list.size();
    if (n < 2) return m_kRetList;
    // A zero at index 0 is never filled but serves as a left end: {0, 0, 4} gives {0, 2, 4}.
    std::size_t pos = 1;
    while (pos < n) {
        if (list[pos] != 0) {
            ++pos;
            continue;
        }
        std::size_t e = pos;
        while (e < n && list[e] == 0) ++e;
        if (e == n) break;  // a trailing run stays 0
        const std::size_t s = pos - 1;
        // For {2, 0, 0, 8}, s is 0, e is 3 and the gap becomes 4 and 6.
        const double span = static_cast<double>(e - s);
        for (std::size_t i = pos; i < e; ++i)
            m_kRetList[i] = list[s] + static_cast<double>(i - s) / span * (list[e] - list[s]);
        pos = e;
    }
    return m_kRetList;
}

std::string ZQMergeData::ToString() const {
    std::string out;
    for (double v : m_kRetList) {
        out += engine::ToText(v);
        out += '\n';
    }
    return out;
}
