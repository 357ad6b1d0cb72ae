#pragma once
// One voxel: its block kind and eight face flags (bits 0-3 the four
// "Face4" faces, bits 4-7 faces 0-3). Face setters only add bits.
#include <cstdint>

#include "lib/Bit.h"

namespace ZQStruct {

struct VERTEXBLOCK {
    uint8_t nBlock = 0;
    Bit m_kFace;

    uint8_t m_nFace4_0() const { return m_kFace.Get(0); }
    void m_nFace4_0(uint8_t v) { m_kFace.Set(0, v); }
    uint8_t m_nFace4_1() const { return m_kFace.Get(1); }
    void m_nFace4_1(uint8_t v) { m_kFace.Set(1, v); }
    uint8_t m_nFace4_2() const { return m_kFace.Get(2); }
    void m_nFace4_2(uint8_t v) { m_kFace.Set(2, v); }
    uint8_t m_nFace4_3() const { return m_kFace.Get(3); }
    void m_nFace4_3(uint8_t v) { m_kFace.Set(3, v); }
    uint8_t m_nFace0() const { return m_kFace.Get(4); }
    void m_nFace0(uint8_t v) { m_kFace.Set(4, v); }
    uint8_t m_nFace1() const { return m_kFace.Get(5); }
    void m_nFace1(uint8_t v) { m_kFace.Set(5, v); }
    uint8_t m_nFace2() const { return m_kFace.Get(6); }
    void m_nFace2(uint8_t v) { m_kFace.Set(6, v); }
    uint8_t m_nFace3() const { return m_kFace.Get(7); }
    void m_nFace3(uint8_t v) { m_kFace.Set(7, v); }

    uint8_t NBlock() const { return nBlock; }
    // A new kind starts with no faces.
    void NBlock(uint8_t kind);

    bool IsLight() const;
    bool IsEqual(const VERTEXBLOCK& v) const;
};

}  // namespace ZQStruct
