#pragma once
#include <cstdint>
#include <vector>

// Grid offsets around a centre on a 64 by 64 by 64 cube, nearest first.
class ZQSphereData {
public:
    static constexpr int32_t RAIDUIS = 32;
    struct POSDATA {
        int32_t len = 0;  // x² + y² + z²
        int32_t x = 0;
        int32_t y = 0;
        int32_t z = 0;
    };

    // The table, built on first use; offsets at one distance keep the order
    // they were made in (i, then j, then k).
    static const std::vector<POSDATA>& m_Data();
    static void Create() { (void)m_Data(); }
    // A fresh table (what the first use builds).
    static std::vector<POSDATA> Build();

    // False for a number past the table; a negative one is refused (logged).
    static bool GetData(int32_t num, int32_t& x, int32_t& y, int32_t& z);
    // An entry a little before or after num (-2 to +1), held inside the table.
    static void GetRandomData(int32_t num, int32_t& x, int32_t& y, int32_t& z);
};
