// The sign-in stand-in and the component that starts it: results come
// through the main-thread queue exactly once.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SignIn.h"
#include "net/GoogleManager.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

class SignInTest : public zqtest::GameFixture {
protected:
    // The sign-in state is static and outlives a test, so it is cleared on both sides: settings or
    // a signed-in player would otherwise reach the next test. The base fixture is set up first and
    // torn down last.
    void SetUp() override {
        GameFixture::SetUp();
        SignIn::Reset();
    }
    void TearDown() override {
        SignIn::Reset();
        GameFixture::TearDown();
    }

    static void StartService() {
        // Adding the component is not enough: its Start runs in a frame, and that is what
        // activates the service, hence the step.
        GameObject::Create("GoogleManager")->AddComponent<GoogleManager>();
        Runtime::Step();
    }

    // Calls Authenticate and checks the result arrives once, on the main
    // thread, in the next frame.
    static std::optional<bool> AuthenticateOnce() {
        int calls = 0;
        bool result = false;
        std::thread::id where;
        SignIn::Authenticate([&](bool ok) {
            ++calls;
            result = ok;
            where = std::this_thread::get_id();
        });
        EXPECT_EQ(calls, 0) << "delivered inside the call";
        Runtime::Step();
        EXPECT_EQ(where, std::this_thread::get_id());
        // Further frames give a second delivery the chance to show up in the count.
        Runtime::Step(5);
        EXPECT_EQ(calls, 1);
        // nullopt equals neither true nor false, so a missing or doubled result also fails the
        // comparison in the calling test.
        if (calls != 1) return std::nullopt;
        return result;
    }
};

}  // namespace

TEST_F(SignInTest, GoogleManagerStartInitialisesAndActivatesWithTheDefaultConfig) {
    SignInSettings s;
    s.clientId = "client-from-settings";
    // Configuring does not activate anything; the settings have to be there before the start and
    // must survive it.
    SignIn::Configure(s);
    EXPECT_FALSE(SignIn::IsActive());

    StartService();
    EXPECT_TRUE(SignIn::IsInitialized());
    EXPECT_TRUE(SignIn::IsActive());
    EXPECT_TRUE(SignIn::IsDebugLogEnabled());
    EXPECT_EQ(SignIn::Config().clientId, "client-from-settings");
    EXPECT_TRUE(Log::Contains("signin: active"));
    EXPECT_FALSE(SignIn::IsAuthenticated());
    EXPECT_EQ(SignIn::PlayerId(), "");
    EXPECT_EQ(SignIn::DisplayName(), "");
}

TEST_F(SignInTest, AuthenticateDeliversTheConfiguredResultOnce) {
    struct Case {
        const char* name;
        bool signedIn;
        bool interactiveResult;
        bool expected;
        int interactiveShown;
    };
    // The last row has an interactive result of false and still expects success: for a player
    // already signed in that result must not be consulted, so the window count stays 0.
    const Case cases[] = {
        {"interactive success", false, true, true, 1},
        {"interactive failure", false, false, false, 1},
        {"already signed in", true, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting anew for each row keeps InteractiveCount from adding up: 1, 1, 0 and not a
        // running total.
        Runtime::Reset();
        SignIn::Reset();
        Log::Clear();
        SignInSettings s;
        s.signedIn = c.signedIn;
        s.interactiveResult = c.interactiveResult;
        s.playerId = "g4821337000111";
        s.displayName = "Hero";
        SignIn::Configure(s);
        StartService();

        EXPECT_EQ(AuthenticateOnce(), c.expected);
        EXPECT_EQ(SignIn::InteractiveCount(), c.interactiveShown);
        EXPECT_EQ(SignIn::IsAuthenticated(), c.expected);
        // The id and the name are configured from the start but readable only after a success.
        EXPECT_EQ(SignIn::PlayerId(), c.expected ? "g4821337000111" : "");
        EXPECT_EQ(SignIn::DisplayName(), c.expected ? "Hero" : "");
        EXPECT_FALSE(Log::Contains("g4821337000111"));  // the id is logged shortened only
    }
}

TEST_F(SignInTest, AuthenticateBeforeTheServiceStartsFails) {
    SignIn::SetSignedIn(true);
    // Being signed in does not help while the service is not running: the callback still comes in
    // the next frame, with false.
    EXPECT_EQ(AuthenticateOnce(), false);
    EXPECT_EQ(SignIn::InteractiveCount(), 0);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
    EXPECT_FALSE(SignIn::IsAuthenticated());

    // a missing callback is fine
    StartService();
    // Signed out again, so the call takes the interactive way, which succeeds with the settings as
    // they are after the reset.
    SignIn::SetSignedIn(false);
    SignIn::Authenticate(nullptr);
    Runtime::Step();
    EXPECT_TRUE(SignIn::IsAuthenticated());
}
