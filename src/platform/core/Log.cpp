/*
 * Turns each message into a LogLine and hands it to the one current sink, which prints to stderr
 * until SetSink swaps it. LogCapture uses that swap to collect lines and puts the earlier sink
 * back when it ends. Nested captures must therefore end in reverse order of creation.
 */
#include "platform/core/Log.h"

#include <cstdio>

#include "platform/core/Object.h"

namespace Engine {
namespace {

void DefaultSink(const LogLine& line) {
    const char* level = line.Level == LogLevel::Info ? "info" : line.Level == LogLevel::Warning ? "warning" : "error";
    if (line.Context.empty()) {
        std::fprintf(stderr, "[%s] %s\n", level, line.Message.c_str());
    } else {
        std::fprintf(stderr, "[%s] %s (%s)\n", level, line.Message.c_str(), line.Context.c_str());
    }
}

// Built on first use, so logging already works while other files' static objects are being
// constructed.
LogSink& CurrentSink() {
    static LogSink sink = DefaultSink;
    return sink;
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view message, const Object* context) {
    // The context's name is copied, so a stored line stays readable after the object is gone.
    LogLine line{level, std::string(message), context ? context->Name : std::string()};
    CurrentSink()(line);
}

void Info(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Warning(std::string_view message, const Object* context) { Write(LogLevel::Warning, message, context); }
void Error(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }

LogSink SetSink(LogSink sink) {
    LogSink previous = std::move(CurrentSink());
    // An empty function is never stored, since calling it in Write would throw.
    CurrentSink() = sink ? std::move(sink) : LogSink(DefaultSink);
    return previous;
}

}  // namespace Log

LogCapture::LogCapture() {
    // The sink holds this capture's address, which is why the class can't be copied.
    _previous = Log::SetSink([this](const LogLine& line) { _lines.push_back(line); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& l : _lines) n += l.Level == level ? 1 : 0;
    return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : _lines) {
        if (l.Message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace Engine
