#pragma once
// The one engine log: thread-safe, with sinks for stderr, a file and a
// capture buffer that tests read.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Sinks.
    static void SetStderr(bool on);
    // Truncates the file, or appends to it.
    static bool OpenFile(const std::string& path, bool append = false);
    static void CloseFile();

    // Capture (tests): every entry since the last Clear.
    static std::vector<LogEntry> Entries();
    static bool Contains(std::string_view fragment);
    static int Count(LogLevel level);
    static void Clear();
};

}  // namespace engine
