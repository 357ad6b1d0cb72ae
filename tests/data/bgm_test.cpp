// Background music: the switch, the playlist cycle and the stored setting.
#include <gtest/gtest.h>

#include "data/ZQBgmManager.h"
#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "lib/FileLoader.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

class BgmTest : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto* g = GameObject::Create("ZQBgmManager");
        bgm = g->AddComponent<ZQBgmManager>();
        bgm->m_gSource = Handle<AudioSource>(g->AddComponent<AudioSource>());
        for (const char* n : {"s1", "s2", "s3"})
            bgm->m_gStage.push_back(std::make_shared<AudioClip>(AudioClip{n, 2.0f}));
        bgm->m_gWar.push_back(std::make_shared<AudioClip>(AudioClip{"boss", 2.0f}));
    }
    static std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (auto& p : Audio::Plays()) out.push_back(p.clip);
        return out;
    }
    ZQBgmManager* bgm = nullptr;
};

}  // namespace

TEST_F(BgmTest, TheSwitchWaitsForCreateAndTheStoredSettingSilences) {
    bgm->m_bBgmOn(true);  // before "Create": ignored
    EXPECT_FALSE(bgm->m_bBgmOn());
    EXPECT_TRUE(Played().empty());

    FileLoader::SetInt("BGM", 0);
    bgm->Create();
    bgm->CheckBGM();
    EXPECT_FALSE(bgm->m_bBgmOn());
    bgm->PlayStage();
    Runtime::Step(90);
    EXPECT_TRUE(Played().empty());  // nothing to continue either
}

TEST_F(BgmTest, ThePlaylistCyclesAndTheSwitchRestartsTheStageSet) {
    bgm->Create();
    bgm->CheckBGM();  // no "BGM" stored: on
    ASSERT_TRUE(bgm->m_bBgmOn());
    bgm->PlayStage();
    ASSERT_EQ(Played().size(), 1u);
    Runtime::Step(30 * 7);  // each clip lasts 2 s; the routine looks every second
    auto played = Played();
    ASSERT_GE(played.size(), 3u);
    // in set order from the first pick, wrapping from the third to the first
    const std::vector<std::string> order{"s1", "s2", "s3"};
    auto at = [&](const std::string& n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    for (std::size_t i = 1; i < played.size(); ++i) EXPECT_EQ(at(played[i]), (at(played[i - 1]) + 1) % 3) << i;

    bgm->PlayBoss();
    EXPECT_EQ(Played().back(), "boss");
    bgm->m_bBgmOn(false);
    EXPECT_FALSE(bgm->m_gSource->isPlaying());
    std::size_t before = Played().size();
    Runtime::Step(90);
    EXPECT_EQ(Played().size(), before);  // off: the routine is gone
    bgm->m_bBgmOn(true);
    EXPECT_NE(Played().back(), "boss");  // a stage clip, even after a boss fight
}
