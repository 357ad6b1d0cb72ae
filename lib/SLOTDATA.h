/*
 * Plain record of three whole numbers, zero until set.
 */
#pragma once
namespace ZQStruct {

class SLOTDATA {
public:
    int m_nSlot = 0;
    int m_HP = 0;
    int m_nBlockCount = 0;
};

}  // namespace ZQStruct
