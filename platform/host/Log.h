// The platform log: levelled, tagged lines to standard error and to the event recorder.
#pragma once

#include <string_view>

namespace host {

enum class LogLevel { Debug, Info, Warn, Error };

// Writes one line under `tag`. Diagnostic only: no behaviour may depend on it.
void log(LogLevel level, std::string_view tag, std::string_view text);

// printf-style convenience at Debug level, as the app's own log call.
void logf(std::string_view tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Silences standard error output (the recorder still sees every line); for tools and tests.
void setLogToStderr(bool enabled);

}  // namespace host
