/*
 * Get masks one flag and shifts it down to 0 or 1.
 */
#include "lib/Bit.h"

#include <cstddef>

#include "data/ZQGlobal.h"

namespace ZQStruct {

uint8_t Bit::Get(int pos) const {
    if (pos < 0 || pos > 7) return 0;
    return static_cast<uint8_t>((m_bValues & ZQGlobal::BITArray[static_cast<std::size_t>(pos)]) >> pos);
}

void Bit::Set(int pos, int values) {
    if (pos < 0 || pos > 7) return;
    // Set(7, 3) shifts to 384; the mask keeps 128, flag 7.
    m_bValues = static_cast<uint8_t>(m_bValues | ((static_cast<unsigned>(values) << pos) & 0xFFu));
}

}  // namespace ZQStruct
