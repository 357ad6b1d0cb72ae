// Grid route search: straight lines, detours, unreachable and blocked goals,
// the search window and the ring slots around a target.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <list>
#include <set>
#include <utility>

#include "engine/GameObject.h"
#include "lib/PathFind.h"

using engine::Vector2;

namespace {

// A rectangular field of cells; a point is walkable when its cell is inside
// and not a wall.
struct Field {
    // Cells run from 0 to w - 1 and from 0 to h - 1; the upper limits are exclusive.
    int w = 12, h = 12;
    std::set<std::pair<int, int>> walls;

    bool Walk(float x, float y) const {
        // Tested before the casts, which cut toward zero: -0.5 would otherwise count as cell 0.
        if (x < 0 || y < 0) return false;
        int cx = static_cast<int>(x), cy = static_cast<int>(y);
        return cx < w && cy < h && walls.count({cx, cy}) == 0;
    }
    PathFind::LPPATHFUC Test() const {
        // The returned test holds a pointer to this field, so the field has to outlive its use,
        // and walls added later still take effect.
        return [this](float x, float y) { return Walk(x, y); };
    }
    // Both ends are included: Wall(5, 2, 9) blocks eight cells.
    void Wall(int x, int y0, int y1) {
        for (int y = y0; y <= y1; ++y) walls.insert({x, y});
    }
};

// Every step a king move onto a walkable cell.
void ExpectConnected(const std::list<Vector2>& route, const Field& f) {
    // Points into the list, whose elements stay in place during the walk; null marks the first
    // point, which has no step to check.
    const Vector2* prev = nullptr;
    for (const Vector2& p : route) {
        EXPECT_TRUE(f.Walk(p.x, p.y)) << p.x << "," << p.y;
        if (prev) {
            float dx = std::fabs(p.x - prev->x), dy = std::fabs(p.y - prev->y);
            // The sum must be above 0 so that a cell repeated twice in a row fails as well.
            EXPECT_TRUE(dx <= 1 && dy <= 1 && dx + dy > 0) << prev->x << "," << prev->y << " -> " << p.x << "," << p.y;
        }
        prev = &p;
    }
}

float Dist(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

}  // namespace

TEST(PathFind, OpenLineGivesOnlyTheEnd) {
    Field f;
    PathFind pf;
    std::list<Vector2> route;
    EXPECT_TRUE(pf.FindRoad(0.2f, 0.3f, 5, 0, f.Test(), &route, 20, 0, nullptr, nullptr));
    // A clear straight line needs no search: the list gets the goal alone, without the start, and
    // no node is left in m_kNode.
    EXPECT_EQ(route, (std::list<Vector2>{{5, 0}}));
    EXPECT_EQ(pf.m_kNode, nullptr);
}

TEST(PathFind, StartOnTheEndLeavesTheListAlone) {
    Field f;
    PathFind pf;
    std::list<Vector2> route;
    // The points differ by 0.0005 and count as the same place. Begin reports false because there
    // is nothing to search, while FindRoad reports true for the empty list and false when the list
    // already held a point.
    EXPECT_FALSE(pf.Begin(3, 3, 3.0005f, 3, f.Test(), &route, 20, 0, nullptr, nullptr));
    EXPECT_TRUE(pf.FindRoad(3, 3, 3.0005f, 3, f.Test(), &route, 20, 0, nullptr, nullptr));
    EXPECT_TRUE(route.empty());

    std::list<Vector2> held{{9, 9}};
    EXPECT_FALSE(pf.FindRoad(3, 3, 3, 3, f.Test(), &held, 20, 0, nullptr, nullptr));
    EXPECT_EQ(held, (std::list<Vector2>{{9, 9}}));
}

TEST(PathFind, DetoursAroundAWallInsideTheWindow) {
    Field f;
    // The wall spans y 2 to 9 in a field 12 high, which leaves rows 0 and 1 and rows 10 and 11
    // open.
    f.Wall(5, 2, 9);  // gaps at both ends, so equal-cost choices occur
    PathFind pf;
    std::list<Vector2> route;
    ASSERT_TRUE(pf.FindRoad(2, 5, 8, 5, f.Test(), &route, 20, 0, nullptr, nullptr));
    ASSERT_GE(route.size(), 3u);
    EXPECT_EQ(route.front(), Vector2(2, 5));
    EXPECT_EQ(route.back(), Vector2(8, 5));
    ExpectConnected(route, f);
    for (const Vector2& p : route) {
        // The lower limits belong to the window and the upper ones do not.
        EXPECT_TRUE(p.x >= pf.Limit_sx && p.x < pf.Limit_ex && p.y >= pf.Limit_sy && p.y < pf.Limit_ey);
    }

    // what the list held stays behind a new route
    std::list<Vector2> held{{-7, -7}};
    pf.FindRoad(2, 5, 8, 5, f.Test(), &held, 20, 0, nullptr, nullptr);
    // The new route is put in front of the old entries, so a caller that wants only the new one
    // has to clear the list first.
    EXPECT_EQ(held.size(), route.size() + 1);
    EXPECT_EQ(held.front(), Vector2(2, 5));
    EXPECT_EQ(held.back(), Vector2(-7, -7));
}

TEST(PathFind, UnreachableGoalLeadsToTheNearestReachedCell) {
    Field f;
    // goal (8,5) in a pocket whose only nearest outside cell is (6,5)
    for (int x = 7; x <= 9; ++x)
        for (int y = 4; y <= 6; ++y)
            if (x != 8 || y != 5) f.walls.insert({x, y});
    // The four cells two steps straight out from the goal would tie as nearest. Blocking (8,3),
    // (8,7) and (10,5) leaves (6,5) as the only possible end.
    f.walls.insert({8, 3});
    f.walls.insert({8, 7});
    f.walls.insert({10, 5});
    PathFind pf;
    std::list<Vector2> route;
    // False means that the goal was not reached; the list is filled all the same, with a route to
    // the closest cell found.
    EXPECT_FALSE(pf.FindRoad(2, 5, 8, 5, f.Test(), &route, 20, 0, nullptr, nullptr));
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(route.front(), Vector2(2, 5));
    EXPECT_EQ(route.back(), Vector2(6, 5));
    ExpectConnected(route, f);
}

TEST(PathFind, AFractionalGoalIsNeverHitAndTheFallbackEndsOnItsCell) {
    Field f;
    f.Wall(5, 2, 8);
    PathFind pf;
    std::list<Vector2> route;
    // cell (8,5) costs 0 to the goal like the start does; the start stays first
    EXPECT_FALSE(pf.FindRoad(2, 5, 8.05f, 5, f.Test(), &route, 20, 0, nullptr, nullptr));
    ASSERT_GE(route.size(), 2u);
    EXPECT_EQ(route.front(), Vector2(2, 5));
    EXPECT_EQ(route.back(), Vector2(8, 5));
    ExpectConnected(route, f);
}

TEST(PathFind, BlockedGoalIsNeverEntered) {
    Field f;
    f.walls.insert({8, 5});  // the straight samples stop short of it
    PathFind pf;
    std::list<Vector2> route;
    EXPECT_FALSE(pf.FindRoad(2, 5, 8, 5, f.Test(), &route, 20, 0, nullptr, nullptr));
    ASSERT_FALSE(route.empty());
    // The route stops on a cell directly beside the goal, at distance 1; a diagonal neighbour
    // would be 1.41 away.
    EXPECT_FLOAT_EQ(Dist(route.back(), {8, 5}), 1.0f);
    ExpectConnected(route, f);
}

TEST(PathFind, BlockedStartMovesToTheFirstFreeNeighbour) {
    Field f;
    // Open only at rows 10 and 11, so the straight line is blocked and the search has to run from
    // the replaced start.
    f.Wall(5, 0, 9);
    f.walls.insert({2, 5});
    PathFind pf;
    std::list<Vector2> route;
    EXPECT_TRUE(pf.FindRoad(2, 5, 8, 5, f.Test(), &route, 20, 0, nullptr, nullptr));
    EXPECT_EQ(route.front(), Vector2(1, 4));  // (-1,-1) is the first step tried
    EXPECT_EQ(route.back(), Vector2(8, 5));
    ExpectConnected(route, f);

    // the safe position rounds to the nearest cell first
    PathFind probe;
    // IsPath is set by hand because GetSafePos is called here without FindRoad.
    probe.IsPath = f.Test();
    EXPECT_EQ(probe.GetSafePos(2.6f, 7.2f), Vector2(3, 7));
    // (1.6, 4.6) rounds to (2,5), which is a wall, so the first neighbour (1,4) is returned.
    EXPECT_EQ(probe.GetSafePos(1.6f, 4.6f), Vector2(1, 4));
}

TEST(PathFind, WalledInStartYieldsOnlyTheStartCell) {
    Field f;
    for (int x = 1; x <= 3; ++x)
        for (int y = 4; y <= 6; ++y)
            if (x != 2 || y != 5) f.walls.insert({x, y});
    PathFind pf;
    std::list<Vector2> route;
    EXPECT_FALSE(pf.FindRoad(2, 5, 8, 5, f.Test(), &route, 20, 0, nullptr, nullptr));
    // The start is the nearest cell reached when no step is possible, so the list holds it alone
    // and the result is false.
    EXPECT_EQ(route, (std::list<Vector2>{{2, 5}}));
}

TEST(PathFind, FarEndIsApproachedWithinTheWindow) {
    Field f;
    f.w = 40;
    f.walls.insert({4, 5});  // breaks the straight line
    PathFind pf;
    std::list<Vector2> route;
    EXPECT_FALSE(pf.FindRoad(2, 5, 32, 5, f.Test(), &route, 20, 0, nullptr, nullptr));
    // The window of 20 reaches 10 cells from x = 2, up to but not including 12, so 11 is the last
    // column inside it. The goal is replaced by that point, and arriving there still returns
    // false.
    EXPECT_EQ(pf.m_vEnd, Vector2(11, 5));  // nine cells along the line
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(route.back(), Vector2(11, 5));
    ExpectConnected(route, f);
}

TEST(PathFind, WindowBounds) {
    const struct {
        float sx, sy;
        int size;
        int lsx, lsy, lex, ley;
    } cases[] = {
        {10, 10, 7, 6, 7, 13, 13},      // the x side takes a real half
        {10.5f, 10, 7, 7, 7, 13, 13},
        {3, 4, 20, 0, 0, 13, 14},        // clamped at the grid origin
    };
    // The first case gives 10 - 3.5 = 6.5, cut to 6, for the lower x, but 10 - 3 = 7 for the lower
    // y; both upper limits are 10 + 3 = 13. In the second case 10.5 - 3.5 is exactly 7. The third
    // would begin at 3 - 10 = -7 and is raised to 0.
    for (const auto& c : cases) {
        Field f;
        f.w = f.h = 40;
        PathFind pf;
        std::list<Vector2> route;
        // Begin alone sets the limits, so no search has to run.
        pf.Begin(c.sx, c.sy, 30, 30, f.Test(), &route, c.size, 0, nullptr, nullptr);
        EXPECT_EQ(pf.Limit_sx, c.lsx) << c.sx;
        EXPECT_EQ(pf.Limit_sy, c.lsy) << c.sx;
        EXPECT_EQ(pf.Limit_ex, c.lex) << c.sx;
        EXPECT_EQ(pf.Limit_ey, c.ley) << c.sx;
    }
}

TEST(PathFind, WholePointTestStillRoutesShortHops) {
    // a test that accepts only whole points fails every straight line, so
    // even a neighbouring goal has to come from the search
    auto whole = [](float x, float y) {
        return x >= 0 && y >= 0 && x < 12 && y < 12 && x == std::floor(x) && y == std::floor(y);
    };
    const struct {
        float ex, ey;
        size_t steps;
    } cases[] = {{3, 6, 2}, {3, 5, 2}, {2, 4, 2}, {6, 5, 5}};
    // The step counts include the start: one move, straight or diagonal, gives 2 points, and the
    // four moves to (6,5) give 5.
    for (const auto& c : cases) {
        PathFind pf;
        std::list<Vector2> route;
        EXPECT_TRUE(pf.FindRoad(2, 5, c.ex, c.ey, whole, &route, 20, 0, nullptr, nullptr)) << c.ex << "," << c.ey;
        EXPECT_EQ(route.size(), c.steps) << c.ex << "," << c.ey;
        EXPECT_EQ(route.front(), Vector2(2, 5));
        EXPECT_EQ(route.back(), Vector2(c.ex, c.ey));
    }
}

TEST(PathFind, RefusesMissingTestOrList) {
    Field f;
    PathFind pf;
    std::list<Vector2> route;
    // A missing test or list is refused with false, and the list is left untouched.
    EXPECT_FALSE(pf.FindRoad(2, 5, 8, 5, nullptr, &route, 20, 0, nullptr, nullptr));
    EXPECT_TRUE(route.empty());
    EXPECT_FALSE(pf.FindRoad(2, 5, 8, 5, f.Test(), nullptr, 20, 0, nullptr, nullptr));
}

TEST(PathFind, NodeText) {
    auto parent = std::make_shared<PathFind::PATHDATA>();
    parent->mx = 1;
    parent->my = 2;
    // The text is the cell, then GCost, HCost and FCost, then the parent's cell or "null". Only
    // the parent's cell is printed, not its own costs or parent.
    EXPECT_EQ(parent->ToString(), "(1,2) 0 0 0 null");
    PathFind::PATHDATA child;
    child.m_kParent = parent;
    child.mx = 2;
    child.my = 3;
    child.GCost = 14;
    child.HCost = 50;
    child.FCost = 64;
    EXPECT_EQ(child.ToString(), "(2,3) 14 50 64 (1,2)");
}

TEST(PathFind, RingSlotsAroundTheTarget) {
    // The detached objects belong to these two locals, which have to stay alive while the raw
    // pointers below are used.
    auto actorObj = engine::GameObject::CreateDetached("actor");
    auto targetObj = engine::GameObject::CreateDetached("target");
    auto* actor = actorObj.get();
    auto* target = targetObj.get();
    target->transform().position({1, 0, 0});
    actor->transform().position({1, 0, 10});  // straight +z from the target
    const struct {
        int round;
        float yaw, dist;
    } cases[] = {{0, 60, 3}, {1, 50, 4}, {2, 40, 5}, {11, -50, 5}, {12, 60, 3}};
    // The listed rounds fit a yaw of 60 - 10 * (round % 12) and a distance of 3 + round % 3. Round
    // 11 gives 60 - 110 = -50 and 3 + 2 = 5; round 12 starts again at 60 and 3.
    PathFind pf;
    for (const auto& c : cases) {
        Vector2 p = pf.TakeEndPos(c.round, actor, target);
        float rad = c.yaw * engine::kDeg2Rad;
        // Yaw is measured from +z, so sine goes to x and cosine to z, and the result's y holds the
        // world z. Round 0 gives x = 1 + 0.866 * 3 = 3.598 and y = 0.5 * 3 = 1.5.
        EXPECT_NEAR(p.x, 1 + std::sin(rad) * c.dist, 1e-4) << c.round;
        EXPECT_NEAR(p.y, std::cos(rad) * c.dist, 1e-4) << c.round;
    }
    EXPECT_EQ(pf.TakeEndPos(0, nullptr, target), Vector2());
}
