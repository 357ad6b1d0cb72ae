/*
 * Plain record of a 3D position and a whole-number level.
 */
#pragma once
#include "engine/Math.h"

namespace ZQStruct {

class STATIONINFO {
public:
    engine::Vector3 vPos;
    int nLevel = 0;
};

}  // namespace ZQStruct
