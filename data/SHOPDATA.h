#pragma once
// One row of the shop sheet, keyed by the goods' item id. Every column is
// read as a whole number; only BuyLimit drives a rule (the limit resets).
#include "data/ZQEnum.h"

namespace ZQStruct {

class SHOPDATA {
public:
    int ID = 0;
    ZQEnum::BUYLIMIT BuyLimit = ZQEnum::BUYLIMIT::NONE;
    int DayMail = 0;
    int LifeTime = 0;  // "지속기간"
    int Item1 = 0, Item1Count = 0, Item1Text = 0, Item1Icon = 0;
    int Item2 = 0, Item2Count = 0, Item2Text = 0, Item2Icon = 0;
    int Coin1 = 0, Coin1Count = 0, Coin1Text = 0, Coin1Icon = 0;
    int Coin2 = 0, Coin2Count = 0, Coin2Text = 0, Coin2Icon = 0;
    int Coin3 = 0, Coin3Count = 0, Coin3Text = 0, Coin3Icon = 0;
};

}  // namespace ZQStruct
