/*
 * Keeps a mutex-guarded set of file and line pairs behind Held, so that a site warns once, and
 * checks counts separately.
 */
#include "lib/ZQWhole.h"

#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "engine/Format.h"
#include "engine/Log.h"

namespace {

std::mutex& Lock() {
    static std::mutex m;
    return m;
}

std::set<std::pair<std::string, int>>& Sites() {
    static std::set<std::pair<std::string, int>> s;
    return s;
}

}  // namespace

void ZQWhole::Held(double value, const char* type, const char* file, int line) {
    {
        // The lock ends with this block, so the log call runs without it.
        std::lock_guard lock(Lock());
        // Two conversions on one source line share a key and so one warning.
        if (!Sites().emplace(file, line).second) return;
    }
    engine::Log::Warning(std::string("the real ") + engine::ToText(value) + " does not fit " + type + " at " + file +
                         ":" + std::to_string(line) + "; held in range");
}

double ZQWhole::Count(double value, std::string_view slot) {
    // isfinite rejects NaN and infinity; -1 becomes 0, while 2.5 passes unrounded.
    if (std::isfinite(value) && value >= 0) return value;
    engine::Log::Warning(std::string(slot) + ": the count " + engine::ToText(value) + " is stored as 0");
    return 0;
}

std::size_t ZQWhole::Warned() {
    std::lock_guard lock(Lock());
    return Sites().size();
}

void ZQWhole::ForgetWarnings() {
    std::lock_guard lock(Lock());
    Sites().clear();
}
