#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"

// Analytics: the boot's dependency check and the game's named events.
class FirebaseManager : public engine::Component {
    ENGINE_COMPONENT(FirebaseManager, engine::Component)
public:
    // Runs the dependency check, then func on the main thread, whatever the result.
    static void Begin(std::function<void()> func);
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
    static void LogEvent(const std::string& name, const std::string& parameterName, const char* parameterValue);
    static void LogEvent(const std::string& name, const std::string& parameterName, int32_t parameterValue);
    static void LogEvent(const std::string& name, const std::string& parameterName, int64_t parameterValue);
    static void LogEvent(const std::string& name, const std::string& parameterName, double parameterValue);

    // Set once after a successful check.
    inline static bool _app = false;
};
