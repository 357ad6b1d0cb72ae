#pragma once
// A placed block: item id in the low byte of nBlock, level in the high byte.
#include <cstdint>

namespace ZQStruct {

struct BlockData {
    uint16_t nBlock = 0;
    uint8_t nShape = 0;
    uint8_t nColor = 0;

    uint8_t ItemID() const { return static_cast<uint8_t>(nBlock & 0xFFu); }
    void ItemID(uint8_t id) { nBlock = static_cast<uint16_t>((nBlock & 0xFF00u) | id); }
    uint8_t Level() const { return static_cast<uint8_t>(nBlock >> 8); }
    void Level(uint8_t level) { nBlock = static_cast<uint16_t>((nBlock & 0x00FFu) | (level << 8)); }
};

}  // namespace ZQStruct
