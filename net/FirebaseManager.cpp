/*
 * Wraps the engine's analytics: Begin checks the dependencies and records success in _app, while
 * the LogEvent overloads pass events on without looking at it.
 */
#include "net/FirebaseManager.h"

#include "engine/Analytics.h"
#include "engine/Log.h"

void FirebaseManager::Begin(std::function<void()> func) {
    // func is moved into the lambda, since the answer may come after Begin has returned.
    engine::Analytics::CheckDependencies([func = std::move(func)](engine::DependencyStatus status) {
        if (status != engine::DependencyStatus::Available) {
            engine::Log::Error(std::string("Could not resolve all analytics dependencies: ") + engine::ToString(status));
        } else {
            _app = true;
        }
        // _app is already set here, so func can read the outcome.
        if (func) func();
    });
}

void FirebaseManager::LogEvent(const std::string& name) { engine::Analytics::LogEvent(name); }
void FirebaseManager::LogEvent(const std::string& name, const std::string& p, const std::string& v) {
    engine::Analytics::LogEvent(name, p, v);
}
void FirebaseManager::LogEvent(const std::string& name, const std::string& p, const char* v) {
    // Building a std::string from a null pointer is undefined, so null is sent as empty text.
    engine::Analytics::LogEvent(name, p, std::string(v ? v : ""));
}
void FirebaseManager::LogEvent(const std::string& name, const std::string& p, int32_t v) {
    engine::Analytics::LogEvent(name, p, v);
}
void FirebaseManager::LogEvent(const std::string& name, const std::string& p, int64_t v) {
    engine::Analytics::LogEvent(name, p, v);
}
void FirebaseManager::LogEvent(const std::string& name, const std::string& p, double v) {
    engine::Analytics::LogEvent(name, p, v);
}

ENGINE_NO_METHODS(FirebaseManager)
