// The chat log keeps the newest 100 records in arrival order.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "net/ZQChattingManager.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {
class ChatTest : public zqtest::GameFixture {};
}  // namespace

TEST_F(ChatTest, TheRecordOverTheBoundDropsTheOldest) {
    auto* chat = GameObject::Create("Chat")->AddComponent<ZQChattingManager>();
    for (int i = 1; i <= ZQChattingManager::MAXCOUNT; ++i)
        chat->AddChatt(i, i % 4, "n" + std::to_string(i), "m" + std::to_string(i), "t", i % 3);
    // Filling to exactly the bound must drop nothing, so record 1 is still in front. The assert
    // also ends the test before front() could read an empty log.
    ASSERT_EQ(chat->GetData(0).size(), 100u);
    EXPECT_EQ(chat->GetData(0).front().ID, 1);

    chat->AddChatt(101, 1, "n101", "m101", "t", 2);
    const auto& log = chat->GetData(0);
    ASSERT_EQ(log.size(), 100u);
    // Record 1 has gone, so index i holds ID i + 2: index 0 is 2, index 99 is 101.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(log[i].ID, i + 2);
        EXPECT_EQ(log[i].ChattingMsg, "m" + std::to_string(i + 2));
    }
    EXPECT_EQ(log.back().Name, "n101");
    EXPECT_EQ(log.back().Grade, 2);
}
