#pragma once
// A clean engine and game state for every test: fresh data folder, the built
// assets, the game's scenes registered, statics back to their defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace zqtest {

class GameFixture : public ::testing::Test {
public:
    // The port a game root dials at its start unless the test set its own:
    // by default one this process holds bound but not listening, so no test
    // ever reaches the game's fixed port (or a player's server on it); a
    // test names its loopback server's port here. Back to the held one at
    // every set-up.
    static void UseServerPort(int port);
    static int HeldPort();

protected:
    void SetUp() override;
    void TearDown() override;

    // Boots like the app: boot scene, analytics check, then "Game". The
    // title road starts only when asked for: other tests set up the player
    // themselves and must not find the title talking to a server.
    void BootToGame(bool titleRoad = false);
    // BootToGame, then the packed sheets loaded into the tables and a new
    // player's inventory built on them, without a server.
    void BootNewPlayer();
    // Steps until pred holds; fails the test after maxFrames.
    static bool RunUntil(const std::function<bool()>& pred, int maxFrames = 3000);

    std::filesystem::path dataDir;
};

}  // namespace zqtest

#include "battle/ZQAniObject.h"

namespace zqtest {

// What an actor's skeleton wears: its skin, the clip on track 0 and whether
// it loops, and the weapon in its "weapon" slot (the picture's name without
// the atlas folder; empty when the slot is bare).
struct Worn {
    std::string skin, clip, weapon;
    bool loops = false;
};
Worn WornBy(const ZQAniObject& actor);

}  // namespace zqtest
