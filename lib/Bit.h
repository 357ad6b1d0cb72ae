#pragma once
// Eight yes/no flags in one byte. Set only ever adds flags.
#include <cstdint>

namespace ZQStruct {

struct Bit {
    uint8_t m_bValues = 0;

    // 0 or 1; 0 for a position outside 0..7.
    uint8_t Get(int pos) const;
    // ORs `values` in at `pos` (a value above 1 spills into higher flags);
    // a position outside 0..7 changes nothing.
    void Set(int pos, int values);
};

}  // namespace ZQStruct
