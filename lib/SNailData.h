#pragma once
// Square spiral of grid points around the origin (the origin itself left
// out), ring after ring, for laying things out around a centre.
#include <array>
#include <vector>

#include "engine/Math.h"

class SNailData {
public:
    std::array<engine::Vector2, 4> g_Dir{engine::Vector2(1, 0), engine::Vector2(0, -1), engine::Vector2(-1, 0),
                                         engine::Vector2(0, 1)};
    std::vector<engine::Vector2> m_kList;

    void AddData(engine::Vector2 v) { m_kList.push_back(v); }
    // Appends whole runs until at least nCount points are held (never fewer
    // than four), so the list may end a little past nCount.
    void MakeSnailData(int nCount);
};
