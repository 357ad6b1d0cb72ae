/*
 * Records named events and answers dependency checks with a configured status. Both LogEvent
 * overloads end in Record, which writes to the log, then to the file if one is open, then to the
 * in-memory list. CheckDependencies copies its settings and posts the continuation to the main
 * queue, either directly or from a short-lived thread. One mutex guards the settings, file and
 * list, while the count of running checks is atomic because those threads lower it.
 */
#include "engine/Analytics.h"

#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {
namespace {

struct AnalyticsState {
    std::mutex mutex;
    DependencyStatus result = DependencyStatus::Available;
    bool worker = false;
    bool throws = false;
    std::vector<AnalyticsEvent> events;
    std::ofstream file;
};

std::atomic<int> g_pending{0};

AnalyticsState& A() {
    static AnalyticsState a;
    return a;
}

std::string ValueText(const AnalyticsValue& v) {
    struct V {
        // A parameter with a name but no value is logged as the name, an equals sign and nothing
        // after it.
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return ToText(d); }
    };
    return std::visit(V{}, v);
}

void Record(AnalyticsEvent e) {
    auto& a = A();
    std::string line = "analytics: " + e.name;
    if (!e.param.empty()) line += " " + e.param + "=" + ValueText(e.value);
    Log::Info(line);
    // Taken only after the log call, so the mutex is not held while logging. The file line and the
    // list entry are written under one lock, so both keep the same order even with several
    // threads.
    std::lock_guard lock(a.mutex);
    if (a.file.is_open()) {
        auto j = MakeObject();
        j->Set("event", e.name);
        if (!e.param.empty()) {
            struct V {
                JsonArg operator()(std::monostate) const { return nullptr; }
                JsonArg operator()(const std::string& s) const { return s; }
                JsonArg operator()(int32_t i) const { return i; }
                JsonArg operator()(int64_t i) const { return i; }
                JsonArg operator()(double d) const { return d; }
            };
            j->Set(e.param, std::visit(V{}, e.value));
        }
        a.file << j->ToJson(false) << '\n';
        // Flushed per event, so the file can be read while it is still open and holds whole lines.
        a.file.flush();
    }
    a.events.push_back(std::move(e));
}

}  // namespace

const char* ToString(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

void Analytics::CheckDependencies(std::function<void(DependencyStatus)> cont) {
    auto& a = A();
    DependencyStatus result;
    bool throws, worker;
    {
        // The settings are copied so the lock is released before anything is posted. Changing them
        // afterwards does not affect a check already started.
        std::lock_guard lock(a.mutex);
        result = a.result;
        throws = a.throws;
        worker = a.worker;
    }
    Log::Info("analytics: checking dependencies");
    // Raised on the calling thread before the worker exists, so PendingChecks cannot miss a check
    // that has just been started.
    ++g_pending;
    auto complete = [cont = std::move(cont), result, throws]() mutable {
        // a check that throws still completes, with a failure status
        DependencyStatus s = throws ? DependencyStatus::UnavailableOther : result;
        // The continuation is moved out, so this closure can be run only once. The post comes
        // before the decrement: a pending count of zero means the continuations are already
        // queued.
        Runtime::Post([cont = std::move(cont), s] { cont(s); });
        --g_pending;
    };
    // The detached thread owns its closure and uses nothing from this stack frame, so returning
    // before it finishes is fine.
    if (worker) std::thread(std::move(complete)).detach();
    else complete();
}

void Analytics::LogEvent(const std::string& name) { Record({name, {}, {}}); }

void Analytics::LogEvent(const std::string& name, const std::string& param, AnalyticsValue value) {
    Record({name, param, std::move(value)});
}

void Analytics::SetCheckResult(DependencyStatus s) {
    std::lock_guard lock(A().mutex);
    A().result = s;
}
void Analytics::SetCheckOnWorkerThread(bool on) {
    std::lock_guard lock(A().mutex);
    A().worker = on;
}
void Analytics::SetCheckThrows(bool on) {
    std::lock_guard lock(A().mutex);
    A().throws = on;
}

bool Analytics::OpenEventFile(const std::string& path) {
    std::lock_guard lock(A().mutex);
    // Opening a stream that is already open fails, so the previous file is closed first. Closing
    // one that was not open sets the fail bit, which a successful open clears again.
    A().file.close();
    A().file.open(path, std::ios::out | std::ios::trunc);
    return A().file.is_open();
}

int Analytics::PendingChecks() { return g_pending.load(); }

std::vector<AnalyticsEvent> Analytics::Events() {
    std::lock_guard lock(A().mutex);
    return A().events;
}

// Restores the check settings and empties the recorder, but leaves an open event file open and
// does not cancel checks under way.
void Analytics::Reset() {
    std::lock_guard lock(A().mutex);
    A().result = DependencyStatus::Available;
    A().worker = false;
    A().throws = false;
    A().events.clear();
}

}  // namespace engine
