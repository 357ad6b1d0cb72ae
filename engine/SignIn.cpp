/*
 * Holds the state of a simulated sign-in service in one static object, where calls lock its mutex
 * just long enough to read or change it. Authenticate settles the outcome at once from the flags
 * and settings, but queues the state change and the callback through Runtime::Post, so the caller
 * sees neither before it returns. Initialize and Activate must both have run first, in either
 * order, or the result is failure. Identity getters answer only while the service is active and
 * the player authenticated.
 */
#include "engine/SignIn.h"

#include <mutex>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {
namespace {

struct SignInState {
    std::mutex mutex;
    SignInSettings settings;
    SignInConfig config;
    bool initialized = false;
    bool active = false;
    bool debugLog = false;
    bool authenticated = false;
    int interactive = 0;
};

SignInState& S() {
    static SignInState s;
    return s;
}

// Identities never go to the log in full.
std::string Short(const std::string& id) { return id.size() <= 4 ? id : id.substr(0, 4) + "..."; }

// Takes the mutex itself, and std::mutex is not recursive: a caller still holding the lock would
// deadlock. That is why callers close their locked block before calling this.
void Debug(const std::string& text) {
    bool on;
    {
        std::lock_guard lock(S().mutex);
        on = S().debugLog;
    }
    if (on) Log::Info("signin: " + text);
}

}  // namespace

// Copies the client id as it stands now, so Configure has to run before this for its id to be
// included.
SignInConfig SignInConfig::Default() {
    SignInConfig c;
    std::lock_guard lock(S().mutex);
    c.clientId = S().settings.clientId;
    return c;
}

void SignIn::Initialize(const SignInConfig& config) {
    {
        std::lock_guard lock(S().mutex);
        S().config = config;
        S().initialized = true;
    }
    Debug("initialised");
}

void SignIn::DebugLogEnabled(bool on) {
    std::lock_guard lock(S().mutex);
    S().debugLog = on;
}

void SignIn::Activate() {
    {
        std::lock_guard lock(S().mutex);
        S().active = true;
    }
    Debug("active");
}

bool SignIn::IsInitialized() {
    std::lock_guard lock(S().mutex);
    return S().initialized;
}
bool SignIn::IsActive() {
    std::lock_guard lock(S().mutex);
    return S().active;
}
bool SignIn::IsDebugLogEnabled() {
    std::lock_guard lock(S().mutex);
    return S().debugLog;
}
SignInConfig SignIn::Config() {
    std::lock_guard lock(S().mutex);
    return S().config;
}

bool SignIn::IsAuthenticated() {
    std::lock_guard lock(S().mutex);
    return S().active && S().authenticated;
}

void SignIn::Authenticate(std::function<void(bool)> cb) {
    bool ready, already, result;
    {
        std::lock_guard lock(S().mutex);
        ready = S().initialized && S().active;
        already = ready && S().authenticated;
        result = S().settings.interactiveResult;
        // Counted when asked, whatever the outcome. Two requests made before the first result is
        // delivered both count, as authenticated is still false for the second.
        if (ready && !already) ++S().interactive;
    }
    if (!ready) {
        Log::Warning("signin: sign-in requested before the service was initialised and activated");
        result = false;
    } else if (already) {
        result = true;
    } else {
        Debug("interactive sign-in");
    }
    // the state changes when the result is delivered, just before the callback
    Runtime::Post([cb = std::move(cb), result, interactive = ready && !already] {
        std::string id;
        // The result was fixed at request time, but the player id is read here, so a SetPlayer
        // call in between shows in the log line. The id is copied under the lock because Debug
        // needs the mutex free.
        if (interactive && result) {
            std::lock_guard lock(S().mutex);
            S().authenticated = true;
            id = S().settings.playerId;
        }
        if (interactive) Debug(result ? "signed in as " + Short(id) : "sign-in failed");
        if (cb) cb(result);
    });
}

std::string SignIn::PlayerId() {
    std::lock_guard lock(S().mutex);
    return S().active && S().authenticated ? S().settings.playerId : std::string();
}

std::string SignIn::DisplayName() {
    std::lock_guard lock(S().mutex);
    return S().active && S().authenticated ? S().settings.displayName : std::string();
}

// Also overwrites the live authenticated flag, ending an interactive sign-in if signedIn is false.
// Initialisation, activation and the counter are left as they are.
void SignIn::Configure(const SignInSettings& settings) {
    std::lock_guard lock(S().mutex);
    S().settings = settings;
    S().authenticated = settings.signedIn;
}

SignInSettings SignIn::Settings() {
    std::lock_guard lock(S().mutex);
    return S().settings;
}

void SignIn::SetSignedIn(bool on) {
    std::lock_guard lock(S().mutex);
    S().settings.signedIn = on;
    S().authenticated = on;
}

void SignIn::SetInteractiveResult(bool success) {
    std::lock_guard lock(S().mutex);
    S().settings.interactiveResult = success;
}

void SignIn::SetPlayer(const std::string& id, const std::string& name) {
    std::lock_guard lock(S().mutex);
    S().settings.playerId = id;
    S().settings.displayName = name;
}

int SignIn::InteractiveCount() {
    std::lock_guard lock(S().mutex);
    return S().interactive;
}

// Cleared field by field because the mutex makes the struct unassignable, so a new field needs its
// own line here. Results already posted stay queued.
void SignIn::Reset() {
    std::lock_guard lock(S().mutex);
    S().settings = SignInSettings{};
    S().config = SignInConfig{};
    S().initialized = false;
    S().active = false;
    S().debugLog = false;
    S().authenticated = false;
    S().interactive = 0;
}

}  // namespace engine
