#pragma once
// Route search over whole-number grid cells inside a square window around the
// start. The caller decides which cells can be walked; the route comes back
// start-first in the caller's list. Meant for small windows only.
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Math.h"

namespace engine {
class GameObject;
}

class PathFind {
public:
    using LPPATHFUC = std::function<bool(float x, float y)>;

    class PATHDATA {
    public:
        std::shared_ptr<PATHDATA> m_kParent;
        float mx = 0, my = 0;
        int Dir = 0;
        int GCost = 0, HCost = 0, FCost = 0;
        std::string ToString() const;
    };
    using Node = std::shared_ptr<PATHDATA>;

    float fresult1 = 0, fresult2 = 0, fresult3 = 0;
    static constexpr int DIRCOUNT = 8;
    static constexpr int MAXNUMBER = 1000000;
    static constexpr int g_kdir8Array[DIRCOUNT][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                                      {1, 0},   {-1, 1}, {0, 1},  {1, 1}};

    engine::Vector2 m_vEnd;
    float m_sx = 0, m_sy = 0;
    float m_ex = 0, m_ey = 0;
    int Limit_sx = 0, Limit_sy = 0, Limit_ex = 0, Limit_ey = 0;
    bool m_bResult = false;
    Node m_kNode;
    std::list<engine::Vector2>* m_kResultList = nullptr;
    LPPATHFUC IsPath;
    std::vector<Node> m_OpenList;
    std::vector<Node> m_CloseList;

    // Begin, Play, Result; false when refused (no test or no list).
    // RoundPos, kActor and kTarget are carried but unused.
    bool FindRoad(float sx, float sy, float ex, float ey, LPPATHFUC kfuc, std::list<engine::Vector2>* ResultList,
                  int Maxsize, int RoundPos, const engine::GameObject* kActor, const engine::GameObject* kTarget);
    bool Begin(float sx, float sy, float ex, float ey, LPPATHFUC kfuc, std::list<engine::Vector2>* ResultList,
               int Maxsize, int RoundPos, const engine::GameObject* kActor, const engine::GameObject* kTarget);
    bool Play();
    // True when the list is empty or ends on the asked end point; false
    // without a list.
    bool Result();

    Node RestPlay(int Maxcnt = 0);
    // One expansion; the node standing on the goal when one was made.
    Node FindRoad(const Node& kParent);
    bool CheckData(int x, int y) const;
    bool IsEndPos(int x, int y) const;
    bool LineCheck(float sx, float sy, float ex, float ey) const;
    void MakeList(std::list<engine::Vector2>* ResultList, const Node& kNode) const;
    engine::Vector2 GetSafePos(float fx, float fy) const;
    engine::Vector2 TakeEndPos(int RoundPos2, const engine::GameObject* kActor,
                               const engine::GameObject* kTarget) const;
    void Reset() {}

private:
    static constexpr int kPasses = 100;
    static constexpr int g_kdirCost[DIRCOUNT] = {14, 10, 14, 10, 10, 14, 10, 14};
    static long long CellKey(int x, int y) { return (static_cast<long long>(x) << 32) ^ static_cast<unsigned>(y); }
    bool Walkable(float x, float y) const { return IsPath && IsPath(x, y); }
    void Close(const Node& node);

    // Cells already holding an open or closed node.
    std::unordered_set<long long> m_kSeen;
    // A goal hit by the first expansion inside Begin.
    Node m_kBeginHit;
};
