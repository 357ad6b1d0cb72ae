/*
 * Finds a walkable route by growing waves of cells from the start. Begin resets the state, sets
 * the search window and tries a straight line; only if that is blocked does it make the start node
 * and expand it. Play then runs the passes and picks the node to finish on, and Result follows the
 * parent links back from that node to fill the caller's list. They share m_kNode and the node
 * lists, so they must run in that order, and the caller's list must outlive them.
 */
#include "lib/PathFind.h"

#include <algorithm>
#include <cmath>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "lib/ZQMath.h"
#include "lib/ZQWhole.h"

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kSameEps = 0.001f;

int Whole(float v) { return ZQWhole::ToInt(std::trunc(v)); }

bool IsWholeCell(float x, float y) { return x == std::trunc(x) && y == std::trunc(y); }
}  // namespace

std::string PathFind::PATHDATA::ToString() const {
    if (!m_kParent) return engine::Format("({0},{1}) {2} {3} {4} null", mx, my, GCost, HCost, FCost);
    return engine::Format("({0},{1}) {2} {3} {4} ({5},{6})", mx, my, GCost, HCost, FCost, m_kParent->mx,
                          m_kParent->my);
}

bool PathFind::FindRoad(float sx, float sy, float ex, float ey, LPPATHFUC kfuc, std::list<Vector2>* ResultList,
                        int Maxsize, int RoundPos, const engine::GameObject* kActor,
                        const engine::GameObject* kTarget) {
    Begin(sx, sy, ex, ey, std::move(kfuc), ResultList, Maxsize, RoundPos, kActor, kTarget);
    // Begin also gives false when start and end coincide, so its result is not used; the
    // walkability test and the list are checked instead.
    if (!IsPath || !ResultList) return false;
    Play();
    return Result();
}

bool PathFind::Begin(float sx, float sy, float ex, float ey, LPPATHFUC kfuc, std::list<Vector2>* ResultList,
                     int Maxsize, int /*RoundPos*/, const engine::GameObject* /*kActor*/,
                     const engine::GameObject* /*kTarget*/) {
    m_kNode.reset();
    m_kBeginHit.reset();
    IsPath = std::move(kfuc);
    m_bResult = false;
    m_sx = sx;
    m_sy = sy;
    m_ex = ex;
    m_ey = ey;
    m_OpenList.clear();
    m_CloseList.clear();
    m_kSeen.clear();
    m_kResultList = ResultList;

    if (!IsPath || !m_kResultList) {
        engine::Log::Warning("PathFind: search refused without a walkability test or a result list");
        return false;
    }
    // The node lists are already empty here, so a following Play finds nothing and Result adds
    // nothing.
    if (ZQMath::IsEqual(m_sx, m_ex, kSameEps) && ZQMath::IsEqual(m_sy, m_ey, kSameEps)) return false;

    // A start on a blocked spot is moved to a nearby cell first, because the window and the route
    // are measured from it.
    if (!Walkable(m_sx, m_sy)) {
        Vector2 safe = GetSafePos(m_sx, m_sy);
        m_sx = safe.x;
        m_sy = safe.y;
    }

    const int half = Maxsize / 2;
    // The window is half-open and never goes below 0: with Maxsize 20 and a start at (20, 20) it
    // runs from 10 up to, but not including, 30 on both axes.
    Limit_sx = Whole(std::max(m_sx - static_cast<float>(Maxsize) * 0.5f, 0.0f));
    Limit_sy = Whole(std::max(m_sy - static_cast<float>(half), 0.0f));
    Limit_ex = Whole(std::max(m_sx + static_cast<float>(half), 0.0f));
    Limit_ey = Whole(std::max(m_sy + static_cast<float>(half), 0.0f));

    m_vEnd = Vector2(m_ex, m_ey);
    Vector2 toEnd = Vector2(m_ex, m_ey) - Vector2(m_sx, m_sy);
    float dist = toEnd.Magnitude();
    // An end too far away is replaced, for the search only, by a point on the way to it inside the
    // window: with half 10, start (20, 20) and end (60, 20) the factor is 9 / 40, giving (29, 20).
    // m_ex and m_ey keep the asked end, which Result compares against.
    if (dist > static_cast<float>(half)) {
        Vector2 aim = Vector2(m_sx, m_sy) + toEnd * (static_cast<float>(half - 1) / dist);
        m_vEnd = Vector2(std::trunc(aim.x), std::trunc(aim.y));
    }

    // A clear line needs no nodes. The end goes straight into the list, and since m_kNode is null
    // and the node lists are empty, a later Play gives false and Result adds nothing more.
    if (LineCheck(m_sx, m_sy, m_ex, m_ey)) {
        m_bResult = true;
        if (m_kResultList) m_kResultList->push_front(Vector2(m_ex, m_ey));
        return true;
    }

    auto start = std::make_shared<PATHDATA>();
    start->mx = m_sx;
    start->my = m_sy;
    m_kNode = start;
    Close(start);
    // A goal right next to the start is found here already; keep it for Play.
    m_kBeginHit = FindRoad(start);
    return true;
}

bool PathFind::Play() {
    Node node = m_kBeginHit ? m_kBeginHit : RestPlay();
    m_kBeginHit.reset();
    // m_kNode is left alone here; after a blocked search it is still the start, so Result lists
    // the start by itself.
    if (!node) return false;
    m_kNode = node;
    m_bResult = true;
    return true;
}

bool PathFind::Result() {
    if (!m_kResultList) return false;
    MakeList(m_kResultList, m_kNode);
    if (m_kResultList->empty()) return true;
    const Vector2& last = m_kResultList->back();
    return ZQMath::IsEqual(last.x, m_ex, kSameEps) && ZQMath::IsEqual(last.y, m_ey, kSameEps);
}

PathFind::Node PathFind::RestPlay(int /*Maxcnt*/) {
    for (int pass = 0; pass < kPasses; ++pass) {
        if (m_OpenList.empty()) {
            if (m_CloseList.empty()) return nullptr;
            break;
        }
        // The pass walks a sorted copy because FindRoad adds to and erases from m_OpenList. Nodes
        // made during a pass wait for the next one.
        std::vector<Node> order = m_OpenList;
        std::stable_sort(order.begin(), order.end(),
                         [](const Node& a, const Node& b) { return a->FCost < b->FCost; });
        for (const Node& node : order) {
            if (Node hit = FindRoad(node)) return hit;
        }
    }
    // Goal not reached: lead to the nearest closed cell. The start, at cost 0,
    // heads the sorted copy, so the walk begins at the second entry.
    std::vector<Node> order = m_CloseList;
    std::stable_sort(order.begin(), order.end(), [](const Node& a, const Node& b) { return a->HCost < b->HCost; });
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (order[i]->m_kParent) return order[i];
    }
    return nullptr;
}

// A node stays open after an expansion that made neighbours. When tried again in the next pass it
// normally finds them all taken, adds nothing and moves to the closed list. A cell belongs to the
// first node made on it; a cheaper way found later does not replace it.
PathFind::Node PathFind::FindRoad(const Node& kParent) {
    if (!kParent) return nullptr;
    bool added = false;
    for (int i = 0; i < DIRCOUNT; ++i) {
        int x = Whole(kParent->mx + static_cast<float>(g_kdir8Array[i][0]));
        int y = Whole(kParent->my + static_cast<float>(g_kdir8Array[i][1]));
        if (!CheckData(x, y)) continue;
        auto node = std::make_shared<PATHDATA>();
        node->m_kParent = kParent;
        node->mx = static_cast<float>(x);
        node->my = static_cast<float>(y);
        node->Dir = i;
        // Keeping the parent's heading is a little cheaper, so routes bend less.
        node->GCost = kParent->GCost + g_kdirCost[i] - (i == kParent->Dir ? 1 : 0);
        // Straight distance on the same scale of ten per cell: 3 across and 4 along gives 50.
        node->HCost = Whole(10.0f * (Vector2(node->mx, node->my) - m_vEnd).Magnitude());
        node->FCost = node->GCost + node->HCost;
        m_OpenList.push_back(node);
        m_kSeen.insert(CellKey(x, y));
        added = true;
        // The comparison is exact and nodes stand on whole cells, so only a whole-number m_vEnd
        // can be hit.
        if (node->mx == m_vEnd.x && node->my == m_vEnd.y) return node;
    }
    if (!added) {
        auto it = std::find(m_OpenList.begin(), m_OpenList.end(), kParent);
        if (it != m_OpenList.end()) m_OpenList.erase(it);
        // The start is closed by Begin without ever being open; this check keeps it from being
        // closed twice.
        if (std::find(m_CloseList.begin(), m_CloseList.end(), kParent) == m_CloseList.end()) Close(kParent);
    }
    return nullptr;
}

void PathFind::Close(const Node& node) {
    m_CloseList.push_back(node);
    // A start between cells occupies none, so its cell is not marked and may still be entered.
    if (IsWholeCell(node->mx, node->my)) m_kSeen.insert(CellKey(Whole(node->mx), Whole(node->my)));
}

bool PathFind::CheckData(int x, int y) const {
    if (x < Limit_sx || x >= Limit_ex || y < Limit_sy || y >= Limit_ey) return false;
    if (m_kSeen.count(CellKey(x, y)) != 0) return false;
    return Walkable(static_cast<float>(x), static_cast<float>(y));
}

bool PathFind::IsEndPos(int x, int y) const {
    return m_vEnd.x == static_cast<float>(x) && m_vEnd.y == static_cast<float>(y);
}

bool PathFind::LineCheck(float sx, float sy, float ex, float ey) const {
    Vector2 d = Vector2(ex, ey) - Vector2(sx, sy);
    float len = d.Magnitude();
    // A zero-length line gets a zero direction instead of a division by zero.
    Vector2 dir = len <= 0.00001f ? Vector2() : d * (1.0f / len);
    // Samples every 0.6 along the line; counted, so long lines do not drift.
    for (int k = 0;; ++k) {
        float b = 0.6f * static_cast<float>(k);
        if (!(b < len)) break;
        Vector2 p = Vector2(sx, sy) + dir * b;
        if (!Walkable(p.x, p.y)) return false;
    }
    // The samples can stop short of the end; a blocked end is no straight route.
    return len <= 0.00001f || Walkable(ex, ey);
}

void PathFind::MakeList(std::list<Vector2>* ResultList, const Node& kNode) const {
    if (!ResultList) return;
    for (const PATHDATA* n = kNode.get(); n != nullptr; n = n->m_kParent.get()) {
        ResultList->push_front(Vector2(n->mx, n->my));
    }
}

// Rounds to the nearest cell for positions from 0 up (2.6 gives 3), then tries its eight
// neighbours in table order. If none can be walked, the rounded cell comes back although it is
// blocked.
Vector2 PathFind::GetSafePos(float fx, float fy) const {
    int x = Whole(fx + 0.5f);
    int y = Whole(fy + 0.5f);
    if (Walkable(static_cast<float>(x), static_cast<float>(y))) return Vector2(static_cast<float>(x), static_cast<float>(y));
    for (const auto& step : g_kdir8Array) {
        float nx = static_cast<float>(x + step[0]);
        float ny = static_cast<float>(y + step[1]);
        if (Walkable(nx, ny)) return Vector2(nx, ny);
    }
    return Vector2(static_cast<float>(x), static_cast<float>(y));
}

// Spreads actors around a target by number: twelve angles from 60 down to -50 and distances 3 to
// 5, on the side facing the actor. For RoundPos2 = 5, r is 50, the yaw 10 and the distance 5. The
// result holds world x and z.
Vector2 PathFind::TakeEndPos(int RoundPos2, const engine::GameObject* kActor,
                             const engine::GameObject* kTarget) const {
    if (!kActor || !kTarget) {
        engine::Log::Warning("PathFind: TakeEndPos without actor or target");
        return Vector2();
    }
    Vector3 target = kTarget->transform().position();
    Vector3 forward = (kActor->transform().position() - target).Normalized();
    int r = (RoundPos2 % 12) * 10;  // same remainder as RoundPos2 * 10 % 120, without overflow
    float yaw = static_cast<float>(60 - r);
    Vector3 v = ZQMath::CalYaw(yaw, forward);
    float d = static_cast<float>(RoundPos2 % 3 + 3);
    return Vector2(target.x + v.x * d, target.z + v.z * d);
}
