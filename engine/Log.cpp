/*
 * Sends each log line to a capture buffer and, when switched on, to stderr and a file. The level
 * helpers all go through Write, and one mutex guards the buffer, the stderr switch and the file
 * together. That mutex is not recursive, so code holding it must not log.
 */
#include "engine/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogEntry> entries;
    bool toStderr = false;
    std::ofstream file;
};

// Built on first use, so logging also works from the constructors of other static objects.
LogState& State() {
    static LogState s;
    return s;
}

const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

// Bound the capture buffer so a long headless run does not grow without end.
constexpr std::size_t kMaxEntries = 200000;

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // At 200000 entries the oldest 100000 go at once, which keeps the costly front erase rare; the
    // queries then see only what is left.
    if (s.entries.size() >= kMaxEntries) s.entries.erase(s.entries.begin(), s.entries.begin() + kMaxEntries / 2);
    s.entries.push_back({level, std::string(text)});
    if (s.toStderr) {
        // The precision argument is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
    if (s.file.is_open()) {
        s.file << '[' << LevelName(level) << "] " << text << '\n';
        s.file.flush();
    }
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::SetStderr(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

bool Log::OpenFile(const std::string& path, bool append) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Opening a stream that is already open fails, so the old file is closed first; if the new
    // path then fails, no file sink remains.
    s.file.close();
    s.file.open(path, std::ios::out | (append ? std::ios::app : std::ios::trunc));
    return s.file.is_open();
}

void Log::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.file.close();
}

std::vector<LogEntry> Log::Entries() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.entries;
}

bool Log::Contains(std::string_view fragment) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    for (const auto& e : s.entries)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

int Log::Count(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int n = 0;
    for (const auto& e : s.entries) n += e.level == level;
    return n;
}

// Empties the capture buffer only; the stderr switch and the open file stay as they are.
void Log::Clear() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.entries.clear();
}

}  // namespace engine
