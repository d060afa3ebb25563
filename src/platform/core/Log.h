#pragma once
// Engine log: info, warning and error lines with an optional context object. One process-wide
// sink; tests swap it for a capture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel Level = LogLevel::Info;
    std::string Message;
    std::string Context;  // name of the context object, empty when none was given
};

using LogSink = std::function<void(const LogLine&)>;

namespace Log {
void Info(std::string_view message, const Object* context = nullptr);
void Warning(std::string_view message, const Object* context = nullptr);
void Error(std::string_view message, const Object* context = nullptr);
void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

// Replaces the sink and returns the previous one. An empty sink restores the default (stderr).
LogSink SetSink(LogSink sink);
}  // namespace Log

// Captures every log line for its lifetime, then restores the previous sink.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    int Count(LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
    LogSink _previous;
};

}  // namespace Engine
