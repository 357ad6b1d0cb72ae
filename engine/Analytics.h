#pragma once
// Local stand-in for the analytics service: a dependency check and named
// events with at most one named parameter. Events go to the engine log, to
// an optional JSON-lines file and to a recorder that tests read.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };
const char* ToString(DependencyStatus s);

using AnalyticsValue = std::variant<std::monostate, std::string, int32_t, int64_t, double>;

struct AnalyticsEvent {
    std::string name;
    std::string param;  // empty: no parameter
    AnalyticsValue value;
};

class Analytics {
public:
    // The check completes off the calling thread's stack; the continuation is
    // handed to the main-thread queue and runs exactly once.
    static void CheckDependencies(std::function<void(DependencyStatus)> cont);
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& param, AnalyticsValue value);

    // Settings and test controls.
    static void SetCheckResult(DependencyStatus s);
    static void SetCheckOnWorkerThread(bool on);  // default: posted directly
    static void SetCheckThrows(bool on);
    static bool OpenEventFile(const std::string& path);
    static std::vector<AnalyticsEvent> Events();
    // Checks started whose completion has not reached the main queue yet.
    static int PendingChecks();
    static void Reset();
};

}  // namespace engine
