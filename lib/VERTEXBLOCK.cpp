/*
 * Implements the voxel's kind change, which clears the face flags, and its tests over kind and
 * flags together.
 */
#include "lib/VERTEXBLOCK.h"

namespace ZQStruct {

void VERTEXBLOCK::NBlock(uint8_t kind) {
    nBlock = kind;
    m_kFace.m_bValues = 0;
}

bool VERTEXBLOCK::IsLight() const { return nBlock != 0 && m_kFace.m_bValues != 0; }

bool VERTEXBLOCK::IsEqual(const VERTEXBLOCK& v) const {
    return nBlock == v.nBlock && m_kFace.m_bValues == v.m_kFace.m_bValues;
}

}  // namespace ZQStruct
