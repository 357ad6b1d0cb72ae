#pragma once
// Local stand-in for the game-services sign-in: initialise with a client
// configuration, activate, and sign the local player in (silently or
// interactively) as a configured player, or fail. Results reach the caller
// through the main-thread queue.
#include <functional>
#include <string>

namespace engine {

struct SignInConfig {
    std::string clientId;  // the sign-in client identifier
    bool requestEmail = false;
    bool requestServerAuthCode = false;
    // The configuration with default options (the client id from the settings).
    static SignInConfig Default();
};

// What the stand-in answers: chosen by the runner's settings or by a test.
struct SignInSettings {
    bool signedIn = false;          // the local player is signed in from the start
    bool interactiveResult = true;  // what an interactive sign-in gives
    std::string playerId = "g10000000000000000001";
    std::string displayName = "Player";
    std::string clientId;
};

class SignIn {
public:
    static void Initialize(const SignInConfig& config);
    static void DebugLogEnabled(bool on);
    // Makes the service the platform's active sign-in service.
    static void Activate();

    static bool IsInitialized();
    static bool IsActive();
    static bool IsDebugLogEnabled();
    static SignInConfig Config();

    static bool IsAuthenticated();
    // Interactive sign-in; cb(success) runs once on the main-thread queue.
    // Already signed in: success without asking. Not initialised and
    // activated: failure.
    static void Authenticate(std::function<void(bool)> cb);
    // Empty while nobody is signed in.
    static std::string PlayerId();
    static std::string DisplayName();

    // Settings and test controls.
    static void Configure(const SignInSettings& settings);
    static SignInSettings Settings();
    static void SetSignedIn(bool on);
    static void SetInteractiveResult(bool success);
    static void SetPlayer(const std::string& id, const std::string& name);
    // Interactive sign-ins shown since the last reset.
    static int InteractiveCount();
    static void Reset();
};

}  // namespace engine
