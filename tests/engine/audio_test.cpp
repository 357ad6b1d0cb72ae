// Audio sources on the virtual clock: a clip plays for its length in real
// time whatever the game's time scale, one-shots overlap, a disabled source
// falls silent, and the null mixer records every play.
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        // Runtime and Audio are reached through static calls and so shared between tests. Both are
        // reset before the source is made, and plays are counted from zero.
        Audio::Reset();
        obj = GameObject::Create("Sound");
        src = obj->AddComponent<AudioSource>();
    }
    void TearDown() override {
        Runtime::Reset();
        Audio::Reset();
    }
    static std::shared_ptr<AudioClip> Clip(const char* name, float length) {
        return std::make_shared<AudioClip>(AudioClip{name, length});
    }
    GameObject* obj = nullptr;
    AudioSource* src = nullptr;
};

TEST_F(AudioTest, IsPlayingFollowsTheClipInRealTime) {
    src->clip = Clip("bgm", 1.0f);
    Time::timeScale(0);  // a paused game still hears its music end
    Runtime::Step(1);
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    // The checks bracket the end of a one-second clip: still playing after 29 steps, over after
    // 31. The same numbers must hold at time scale 4.
    Runtime::Step(29);
    EXPECT_TRUE(src->isPlaying());
    Runtime::Step(2);
    EXPECT_FALSE(src->isPlaying());

    Time::timeScale(4);
    Runtime::Step(1);
    src->Play();
    Runtime::Step(29);
    EXPECT_TRUE(src->isPlaying());
    Runtime::Step(2);
    EXPECT_FALSE(src->isPlaying());

    // a loop plays until stopped
    src->loop = true;
    src->Play();
    // 300 steps is many times the clip's length, so only looping can keep the source playing.
    Runtime::Step(300);
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());

    // playing again starts from the beginning
    src->loop = false;
    src->Play();
    Runtime::Step(20);
    src->Play();
    // 40 steps in all would outlast the clip. It still plays because the second Play started it
    // over, leaving it 20 steps in.
    Runtime::Step(20);
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndTheMixerRecordsEachPlay) {
    src->volume = 0.5f;
    auto click = Clip("UI_일반버튼클릭", 0.2f);
    Runtime::Step(3);
    src->PlayOneShot(click);
    // The argument scales the source's own volume: 0.5 * 0.5 is recorded as 0.25.
    src->PlayOneShot(click, 0.5f);
    src->PlayOneShot(nullptr);
    EXPECT_TRUE(src->isPlaying());
    Runtime::Step(5);
    EXPECT_TRUE(src->isPlaying());
    Runtime::Step(2);
    EXPECT_FALSE(src->isPlaying());

    src->clip = Clip("bgm", 5);
    src->loop = true;
    src->Play();
    src->PlayOneShot(click);
    src->Stop();  // silences the one-shot too
    EXPECT_FALSE(src->isPlaying());

    auto plays = Audio::Plays();
    // The four records are two clicks, the music and the click that Stop cut off. The null
    // one-shot leaves none, and stopping does not remove a record.
    ASSERT_EQ(plays.size(), 4u);
    EXPECT_EQ(plays[0].clip, "UI_일반버튼클릭");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.25f);
    EXPECT_TRUE(plays[0].oneShot);
    EXPECT_DOUBLE_EQ(plays[0].at, 3 * Time::kFrame);
    EXPECT_EQ(plays[2].clip, "bgm");
    EXPECT_FALSE(plays[2].oneShot);
    EXPECT_TRUE(plays[2].loop);
}

TEST_F(AudioTest, ADisabledSourceStopsAndRefusesToPlay) {
    src->clip = Clip("bgm", 10);
    src->Play();
    src->enabled(false);
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    src->PlayOneShot(Clip("hit", 1));
    EXPECT_FALSE(src->isPlaying());
    src->enabled(true);

    src->Play();
    obj->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    EXPECT_FALSE(src->isPlaying());
    obj->SetActive(true);
    src->clip = nullptr;
    src->Play();
    // Two calls count: the first Play and the one after enabling again. Those refused while
    // disabled or inactive, and the one without a clip, leave no record.
    EXPECT_EQ(Audio::Plays().size(), 2u);
}

}  // namespace
