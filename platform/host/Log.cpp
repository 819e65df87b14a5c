// The platform log: one "[level] tag: text" line to standard error (switchable) and a "log" event per call.
#include "platform/host/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/host/Recorder.h"

namespace host {

namespace {

// A function-local static is initialised on first use, so logging works even during the start-up
// of other globals. The reference lets setLogToStderr change it.
bool& stderrEnabled() {
    static bool enabled = true;
    return enabled;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warn:
            return "warn";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

}  // namespace

void log(LogLevel level, std::string_view tag, std::string_view text) {
    if (stderrEnabled()) {
        // Built whole and passed to one fwrite with its length, so the views need no terminating
        // NUL.
        std::string line = "[";
        line += levelName(level);
        line += "] ";
        line += tag;
        line += ": ";
        line += text;
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // Runs whether or not standard error is on; the event does not carry the level.
    Recorder::shared().record("log", {{"tag", std::string(tag)}, {"text", std::string(text)}});
}

void logf(std::string_view tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Formatting uses up a va_list, so the measuring pass gets a copy and the writing pass the
    // original.
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    // Empty or failed formatting leaves the text empty, and the line is still logged.
    if (length > 0) {
        // One extra byte for vsnprintf's terminator, trimmed afterwards: "ab" needs size 3, then
        // returns to 2.
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<std::size_t>(length));
    }
    va_end(args);
    log(LogLevel::Debug, tag, text);
}

void setLogToStderr(bool enabled) {
    stderrEnabled() = enabled;
}

}  // namespace host
