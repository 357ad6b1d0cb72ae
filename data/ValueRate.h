#pragma once
// One row of the gold and stat upgrade sheets.
namespace ZQStruct {

struct ValueRate {
    int minval = 0;
    double maxval = 0;
    int rate = 0;
};

}  // namespace ZQStruct
