// Particle systems and trails as recording stand-ins: what a pooled effect's
// restart leaves on them, the module views writing through, bad values and
// a record that stays short however often an effect is reused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"
#include "engine/TrailRenderer.h"

using namespace engine;

namespace {

class ParticlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Log::Clear();
    }
    void TearDown() override { Runtime::Reset(); }
};

TEST_F(ParticlesTest, RecordsARestartAndItsSettings) {
    auto* fx = GameObject::Create("Swordslash");
    auto* ps = fx->AddComponent<ParticleSystem>();
    auto* trail = GameObject::Create("Trail", fx)->AddComponent<TrailRenderer>();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->main().simulationSpeed(), 1);

    // what a pool does when it begins a clone
    trail->Clear();
    auto trails = ps->trails();
    trails.enabled(false);
    trails.ratio(0.5f);
    ps->Clear();
    ps->Stop();
    ps->Play();
    EXPECT_EQ(ps->Calls(), (std::vector<std::string>{"Clear", "Stop", "Play"}));
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->PlayCount(), 1);
    EXPECT_FALSE(ps->trails().enabled());
    EXPECT_FLOAT_EQ(ps->trails().ratio(), 0.5f);
    EXPECT_EQ(trail->ClearCount(), 1);

    // a copy of a module writes through to its system
    auto main = ps->main();
    main.simulationSpeed(2.5f);
    EXPECT_FLOAT_EQ(ps->main().simulationSpeed(), 2.5f);
    ps->trails().enabled(true);
    EXPECT_TRUE(ps->trails().enabled());
    ps->Clear();
    EXPECT_TRUE(ps->isPlaying());  // clearing keeps it playing
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());

    // a clone carries the settings
    auto* copy = Instantiate(*fx)->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(copy->main().simulationSpeed(), 2.5f);
    EXPECT_TRUE(copy->trails().enabled());
}

TEST_F(ParticlesTest, BadValuesAreRefusedAndTheRecordStaysShort) {
    auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    ps->main().simulationSpeed(3);
    ps->main().simulationSpeed(NAN);
    ps->main().simulationSpeed(INFINITY);
    EXPECT_FLOAT_EQ(ps->main().simulationSpeed(), 3);
    EXPECT_TRUE(Log::Contains("simulationSpeed"));
    ps->trails().ratio(4);
    EXPECT_FLOAT_EQ(ps->trails().ratio(), 1);
    ps->trails().ratio(-1);
    EXPECT_FLOAT_EQ(ps->trails().ratio(), 0);
    ps->trails().ratio(NAN);
    EXPECT_FLOAT_EQ(ps->trails().ratio(), 0);

    for (int i = 0; i < 1000; ++i) {
        ps->Stop();
        ps->Play();
    }
    ps->Clear();
    EXPECT_EQ(ps->Calls().size(), ParticleSystem::kRecorded);
    EXPECT_EQ(ps->Calls().back(), "Clear");
    EXPECT_EQ(ps->Calls()[ParticleSystem::kRecorded - 2], "Play");
    EXPECT_EQ(ps->PlayCount(), 1000);
}

}  // namespace
