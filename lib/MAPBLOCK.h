#pragma once
// One block of a map at a whole-number position.
namespace ZQStruct {

struct MAPBLOCK {
    int x = 0, y = 0, z = 0;
    int nblock = 0;

    MAPBLOCK() = default;
    MAPBLOCK(int tx, int ty, int tz, int n) : x(tx), y(ty), z(tz), nblock(n) {}
};

}  // namespace ZQStruct
