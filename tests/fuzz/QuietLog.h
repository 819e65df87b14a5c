// What every fuzz target that feeds bad input to a reader does first: the log lines such input is expected
// to give are neither printed nor kept, so a run's output stays readable and its memory flat.
#pragma once

#include "platform/host/Log.h"
#include "platform/host/Recorder.h"

namespace fuzzing {

// Silences the platform log for the rest of the process.
inline void quietLog() {
    host::setLogToStderr(false);
    host::Recorder::shared().setEnabled(false);
}

}  // namespace fuzzing
