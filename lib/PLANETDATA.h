/*
 * Plain record pairing a whole-number id with a 3D position.
 */
#pragma once
#include "engine/Math.h"

namespace ZQStruct {

class PLANETDATA {
public:
    int m_nID = 0;
    engine::Vector3 m_vPos;
};

}  // namespace ZQStruct
