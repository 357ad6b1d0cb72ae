// The small tween engine: start at the call, straight line, exact end, then
// the callback; destroyed targets and a stopped manager end their tweens.
#include <gtest/gtest.h>

#include "battle/ZQDoActionManager.h"
#include "engine/Runtime.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

class TweenTest : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        tweens = GameObject::Create("ZQDoActionManager")->AddComponent<ZQDoActionManager>();
        target = GameObject::Create("target");
    }
    ZQDoActionManager* tweens = nullptr;
    GameObject* target = nullptr;
};

}  // namespace

TEST_F(TweenTest, MovesInAStraightLineAndEndsExactlyWithTheCallback) {
    int done = 0;
    tweens->DOScale(target, 3.0f, 1.0f, [&] { ++done; });
    EXPECT_FLOAT_EQ(target->transform().localScale().x, 1.0f);  // first step at the call
    EXPECT_EQ(done, 0);
    Runtime::Step(15);
    EXPECT_NEAR(target->transform().localScale().y, 2.0f, 1e-4);
    Runtime::Step(15);  // elapsed equals the duration: not past it yet
    EXPECT_EQ(done, 0);
    Runtime::Step(1);
    EXPECT_EQ(target->transform().localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(done, 1);
    Runtime::Step(30);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ZeroDurationWritesTheStartThenTheEndOneFrameLater) {
    target->transform().position({1, 2, 3});
    int done = 0;
    tweens->DOMove(target, {5, 5, 5}, 0, [&] { ++done; });
    EXPECT_EQ(target->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(done, 0);
    Runtime::Step();
    EXPECT_EQ(target->transform().position(), Vector3(5, 5, 5));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, RotationDoesNotWrapAndMoveXLeavesTheOtherAxesToOthers) {
    target->transform().eulerAngles({0, 350, 0});
    tweens->DORotate(target, {0, 10, 0}, 1.0f);
    Runtime::Step(15);
    EXPECT_NEAR(target->transform().eulerAngles().y, 180.0f, 0.05f);  // down through 180, not across 0

    auto* mover = GameObject::Create("mover");
    tweens->DOLocalMoveX(mover, 10.0f, 1.0f);
    Runtime::Step(3);
    mover->transform().localPosition({mover->transform().localPosition().x, 7, 0});
    Runtime::Step(30);
    EXPECT_EQ(mover->transform().localPosition(), Vector3(10, 7, 0));
}

TEST_F(TweenTest, ADestroyedTargetOrAStoppedManagerEndsWithoutTheCallback) {
    int done = 0;
    tweens->DOScale(target, 2.0f, 0.5f, [&] { ++done; });
    Destroy(target);
    Runtime::Step(30);
    EXPECT_EQ(done, 0);

    auto* other = GameObject::Create("other");
    tweens->DOMoveX(other, 4.0f, 0.5f, [&] { ++done; });
    tweens->gameObject()->SetActive(false);
    Runtime::Step(30);
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(other->transform().position().x, 0.0f);
}
