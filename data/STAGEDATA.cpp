/*
 * Matches a sheet's element word exactly, so a word with a stray blank around it comes out as
 * NONE.
 */
#include "data/STAGEDATA.h"

namespace ZQStruct {

ZQEnum::PROPERTYPE STAGEDATA::ToProperty(std::string_view word) {
    using ZQEnum::PROPERTYPE;
    if (word == "땅") return PROPERTYPE::LAND;
    if (word == "불") return PROPERTYPE::FIRE;
    if (word == "바람") return PROPERTYPE::WIND;
    if (word == "물") return PROPERTYPE::WATER;
    return PROPERTYPE::NONE;
}

}  // namespace ZQStruct
