// Square spiral order, and the small voxel and block records.
#include <gtest/gtest.h>

#include <vector>

#include "lib/BlockData.h"
#include "lib/MAPBLOCK.h"
#include "lib/PLANETDATA.h"
#include "lib/QUESTDATA.h"
#include "lib/SLOTDATA.h"
#include "lib/SNailData.h"
#include "lib/STATIONINFO.h"
#include "lib/VERTEXBLOCK.h"
#include "lib/ZQLib.h"

using engine::Vector2;

TEST(Spiral, FirstTwoRingsInOrder) {
    const std::vector<Vector2> expected{{1, 0},  {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1},
                                        {1, 1},  {2, 1},  {2, 0},  {2, -1},  {2, -2}, {1, -2}, {0, -2},
                                        {-1, -2}, {-2, -2}, {-2, -1}, {-2, 0}, {-2, 1}, {-2, 2}, {-1, 2},
                                        {0, 2},  {1, 2},  {2, 2},  {3, 2}};
    std::vector<Vector2> got = ZQLib::MakeSnailData(25);
    EXPECT_EQ(got, expected);
}

TEST(Spiral, StopsOnlyAfterAWholeRun) {
    const struct {
        int n;
        size_t size;
    } cases[] = {{-5, 4}, {0, 4}, {1, 4}, {4, 4}, {5, 6}, {7, 9}, {9, 9}, {10, 12}, {13, 16}};
    for (const auto& c : cases) EXPECT_EQ(ZQLib::MakeSnailData(c.n).size(), c.size) << c.n;
    // eight asked: the run that completes the first ring also steps out to (2,1)
    std::vector<Vector2> ring = ZQLib::MakeSnailData(8);
    ASSERT_EQ(ring.size(), 9u);
    EXPECT_EQ(ring[7], Vector2(1, 1));
    EXPECT_EQ(ring[8], Vector2(2, 1));

    // the object form appends to what it holds; the library form starts afresh
    SNailData data;
    data.AddData({9, 9});
    data.MakeSnailData(1);
    ASSERT_EQ(data.m_kList.size(), 5u);
    EXPECT_EQ(data.m_kList[0], Vector2(9, 9));
    EXPECT_EQ(data.m_kList[1], Vector2(1, 0));
}

TEST(SpareRecords, FaceBitsOnlyAdd) {
    ZQStruct::VERTEXBLOCK v;
    v.NBlock(3);
    EXPECT_FALSE(v.IsLight());
    v.m_nFace2(1);
    EXPECT_EQ(v.m_nFace2(), 1);
    EXPECT_EQ(v.m_kFace.m_bValues, 0x40);
    EXPECT_TRUE(v.IsLight());
    v.m_nFace2(0);  // writing 0 clears nothing
    EXPECT_TRUE(v.IsLight());
    v.m_nFace4_2(3);  // a value above 1 spills into the next face
    EXPECT_EQ(v.m_nFace4_2(), 1);
    EXPECT_EQ(v.m_nFace4_3(), 1);

    ZQStruct::VERTEXBLOCK w;
    w.NBlock(3);
    EXPECT_FALSE(v.IsEqual(w));
    v.NBlock(3);  // a new kind clears every face
    EXPECT_FALSE(v.IsLight());
    EXPECT_TRUE(v.IsEqual(w));

    ZQStruct::VERTEXBLOCK empty;  // faces without a kind give no light
    empty.m_nFace0(1);
    EXPECT_FALSE(empty.IsLight());

    ZQStruct::Bit b;
    b.Set(8, 1);
    b.Set(-1, 1);
    EXPECT_EQ(b.m_bValues, 0);
    EXPECT_EQ(b.Get(9), 0);
    b.Set(7, 3);  // cut to eight bits
    EXPECT_EQ(b.m_bValues, 0x80);
    EXPECT_EQ(b.Get(7), 1);
    static_assert(sizeof(ZQStruct::VERTEXBLOCK) == 2);
}

TEST(SpareRecords, BlockBytesAndDefaults) {
    ZQStruct::BlockData d;
    d.nBlock = 0x0205;
    EXPECT_EQ(d.ItemID(), 5);
    EXPECT_EQ(d.Level(), 2);
    d.Level(0xAB);
    d.ItemID(0xCD);
    EXPECT_EQ(d.nBlock, 0xABCD);

    ZQStruct::MAPBLOCK m(1, -2, 3, 7);
    EXPECT_EQ(m.y, -2);
    EXPECT_EQ(m.nblock, 7);
    ZQStruct::SLOTDATA slot;
    ZQStruct::PLANETDATA planet;
    ZQStruct::QUESTDATA quest;
    ZQStruct::STATIONINFO station;
    EXPECT_EQ(slot.m_HP + planet.m_nID + quest.m_nRewardEnd + station.nLevel, 0);
    EXPECT_TRUE(quest.m_szGoogleID.empty());
    EXPECT_EQ(planet.m_vPos, engine::Vector3());
}
